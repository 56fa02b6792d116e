/*
 * A gtest fixture that loads the props plug-in from MJ_PROGRAM_DIR into a 1024×768 table widget
 * and seats a table of four. Start calls Initdll and Seat calls SetUserinfo; StartAtFullTable does
 * both for all four seats. Fetch drains outgoing items the way the client polls: CheckSendBuff
 * once, then that many GetSendBuff calls. ServerFrame, Relay and Rewards build incoming frames in
 * the big-endian layout the plug-in reads. Bank and UseButton find the bank's widgets by object
 * name.
 */
#pragma once

#include "platform/prop_plugin.h"
#include "platform/qt_prop_plugin_loader.h"
#include "doubles/qt_printers.h"

#include <QByteArray>
#include <QImage>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

// Our props plug-in as the program loads it, from the build's program folder,
// started at a table of four: 张三 (own seat, seat bit 2), 李四 (relative
// seat 1, bit 4), 王五 (seat 2, bit 8) and 赵六 (seat 3, bit 1).
struct FetchedItem {
    // -1 is what GetSendBuff writes when nothing waits. The tests see 0 for a chat text, 1 for a
    // label and 2 for a frame to the server.
    int16_t kind = -1;
    QString text;
    QByteArray frame;
    PropPlugin::Geometry geometry;
    PropPlugin::Style style;
    QImage picture;
};

// The screen modes go to Initdll; the prop ids go into frames and into the bank's object names
// ("use_1_…", "count_1").
constexpr int16_t LargeScreen = 1;
constexpr int16_t SmallScreen = 2;
constexpr int16_t Flowers = 1;
constexpr int16_t Egg = 2;
constexpr int16_t Applause = 3;

class PluginWorld : public ::testing::Test {
public:
    void SetUp() override
    {
        table.resize(1024, 768);
        plugin = loader.CreatePropPlugin();
        ASSERT_TRUE(plugin) << "build the prop-plugin target first";
    }

    void Start(int16_t screenMode = LargeScreen)
    {
        // Passes the table as parent widget and the chosen screen mode; all later calls rely on
        // this returning true.
        ASSERT_TRUE(plugin->Initdll(QStringLiteral("张三"), QStringLiteral("key"), QStringLiteral("DLL"), &table,
                                    QStringLiteral("newcbp"), plugin.get(), PropPlugin::Omitted{}, screenMode, 0));
    }

    void Seat(int16_t seat, uint8_t seatBit, const QString& name)
    {
        // The name's UTF-8 bytes go in as the second argument, so a name with an embedded NUL
        // keeps it there too.
        EXPECT_TRUE(plugin->SetUserinfo(name, name.toUtf8(), seatBit, seat, true, 1, QString(), QString()));
    }

    void StartAtFullTable(int16_t screenMode = LargeScreen)
    {
        Start(screenMode);
        // Relative seat 0 is the own seat, with seat bit 2; seat bits and relative seats differ,
        // which is why results and labels are checked by relative seat.
        Seat(0, 2, QStringLiteral("张三"));
        Seat(1, 4, QStringLiteral("李四"));
        Seat(2, 8, QStringLiteral("王五"));
        Seat(3, 1, QStringLiteral("赵六"));
    }

    // Everything waiting, as the client's polling takes it.
    std::vector<FetchedItem> Fetch()
    {
        std::vector<FetchedItem> items;
        // The count is read once before fetching, so items queued while fetching are left for the
        // next Fetch.
        const int32_t count = plugin->CheckSendBuff();
        for (int32_t i = 0; i < count; ++i) {
            FetchedItem item;
            plugin->GetSendBuff(item.picture, item.text, item.frame, item.kind, item.geometry, item.style);
            items.push_back(item);
        }
        return items;
    }

    // A server frame of this command with the four value words.
    static PropPlugin::MessageFrame ServerFrame(uint16_t command, std::array<uint16_t, 4> values)
    {
        PropPlugin::MessageFrame frame{};
        // The command is a big-endian word in bytes 2–3, and each value word sits at 8 + 2i.
        // Command 44 gives bytes 0 and 44, and value 0x0104 gives bytes 0x01 and 0x04.
        frame[2] = static_cast<uint8_t>(command >> 8);
        frame[3] = static_cast<uint8_t>(command);
        for (int i = 0; i < 4; ++i) {
            frame[8 + 2 * i] = static_cast<uint8_t>(values[i] >> 8);
            frame[9 + 2 * i] = static_cast<uint8_t>(values[i]);
        }
        return frame;
    }

    static PropPlugin::MessageFrame Relay(uint16_t prop, uint16_t targetBit, uint16_t userBit)
    {
        // The first value word 1 marks a prop use; FramesThatAreNoPropUseOrRewardChangeNothing
        // shows a 2 there is ignored.
        return ServerFrame(44, {1, prop, targetBit, userBit});
    }

    struct Reward {
        int32_t coins = 0;
        uint16_t prop = 0;
        uint16_t count = 0;
    };
    // Command 46 with the rewards of seat bits 1, 2, 4 and 8.
    static PropPlugin::MessageFrame Rewards(const std::array<Reward, 4>& rewards)
    {
        // The first value word 1 marks the hand's rewards. Four 8-byte records follow from byte
        // 16, holding 32-bit coins, the prop and the count, all big-endian. Seat bit 2 (i = 1)
        // starts at byte 24, and -5 coins go in as FF FF FF FB.
        PropPlugin::MessageFrame frame = ServerFrame(46, {1, 0, 0, 0});
        for (int i = 0; i < 4; ++i) {
            const int at = 16 + 8 * i;
            const auto coins = static_cast<uint32_t>(rewards[i].coins);
            for (int b = 0; b < 4; ++b)
                frame[at + b] = static_cast<uint8_t>(coins >> (24 - 8 * b));
            frame[at + 4] = static_cast<uint8_t>(rewards[i].prop >> 8);
            frame[at + 5] = static_cast<uint8_t>(rewards[i].prop);
            frame[at + 6] = static_cast<uint8_t>(rewards[i].count >> 8);
            frame[at + 7] = static_cast<uint8_t>(rewards[i].count);
        }
        return frame;
    }

    void Receive(PropPlugin::MessageFrame frame) { plugin->Rec_MSG(frame); }

    // The search is by object name among all of the table's children, so this is null until the
    // bank has been shown.
    QWidget* Bank() const { return table.findChild<QWidget*>(QStringLiteral("bank")); }
    QPushButton* UseButton(int16_t prop, int seat) const
    {
        QWidget* bank = Bank();
        // UseButton(Flowers, 1) looks for "use_1_1", the flowers button for relative seat 1.
        return bank ? bank->findChild<QPushButton*>(QStringLiteral("use_%1_%2").arg(prop).arg(seat)) : nullptr;
    }

    // The main window; the plug-in goes first, as when the program closes.
    QWidget table;
    QtPropPluginLoader loader{QStringLiteral(MJ_PROGRAM_DIR)};
    // Members are destroyed in reverse order, so the handle is released before the table it was
    // given as parent.
    PropPluginHandle plugin;
};
