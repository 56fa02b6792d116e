/*
 * Checks the coin change frames. CmdCoinDelta changes the own seat's coins, and CmdCoinDeltaByName
 * changes the seat whose account name equals the frame's. Each result is shown in that seat's Cash
 * label as the count followed by a unit suffix.
 */
#include "dispatch_world.h"

#include "ui/main_form.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

// Sign in byte 16, magnitude in bytes 17..24 least significant first, and for
// command 92 the account name from byte 25.
Frame CoinFrame(int command, int sign, uint64_t magnitude, const QByteArray& name = {})
{
    Frame frame = ServerFrame(command, {{16, sign}});
    // For 0x010203040506, bytes 17 to 24 hold 06 05 04 03 02 01 00 00.
    for (int i = 0; i < 8; ++i)
        frame[17 + i] = static_cast<uint8_t>(magnitude >> (8 * i));
    PutBytes(frame, 25, name);
    return frame;
}

TEST(CoinChanges, OwnCoinsChangeButNeverGoBelowZero)
{
    // Sign 0 adds, while 1 and 255 both subtract. 1000 − 5000 shows 0. 0x010203040506 is
    // 1108152157446, past 32 bits, and is shown whole.
    const struct {
        double before;
        int sign;
        uint64_t magnitude;
        const char* shown;
    } cases[] = {
        {1000, 0, 16, "1016金币"},
        {1000, 1, 16, "984金币"},
        {1000, 255, 16, "984金币"},
        {1000, 1, 5000, "0金币"},
        {0, 0, 0x010203040506ULL, "1108152157446金币"},
    };
    for (const auto& c : cases) {
        DispatchWorld w;
        w.state.table.Detail[0].ucoin = c.before;
        w.Receive(CoinFrame(CmdCoinDelta, c.sign, c.magnitude));
        EXPECT_EQ(w.form.seats.Cash[0]->text(), QString::fromUtf8(c.shown)) << c.before << " " << c.magnitude;
    }
}

TEST(CoinChanges, ANamedPlayersChangeReachesOnlyTheSeatWithThatAccount)
{
    // Seventeen bytes long, so a match here shows that names are compared past 16 bytes.
    const QByteArray longName(17, 'n');
    const struct {
        QByteArray name;
        int changedSeat;  // -1 nobody
    } cases[] = {
        {"top", 2},
        {"me", -1},  // the own seat changes only through command 91
        {"nobody", -1},
        {longName, 3},
        {"\xB2\xE2\xCA\xD4", 1},  // GBK double-byte characters
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        DispatchWorld w;
        const QByteArray accounts[] = {"me", "\xB2\xE2\xCA\xD4", "top", longName};
        for (int k = 0; k < 4; ++k) {
            w.state.table.Detail[k].AccountName = accounts[k];
            w.state.table.Detail[k].ucoin = 100;
            w.form.seats.Cash[k]->setText(QStringLiteral("100金币"));
        }
        // Adds 25 to the matching seat's 100, giving 125; the other seats keep their text.
        w.Receive(CoinFrame(CmdCoinDeltaByName, 0, 25, c.name));
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(w.form.seats.Cash[k]->text(), k == c.changedSeat ? QStringLiteral("125金币") : QStringLiteral("100金币"))
                << k;
    }

    // A name of 16 characters is not the 17-character account.
    DispatchWorld shorter;
    shorter.state.table.Detail[3].AccountName = longName;
    shorter.Receive(CoinFrame(CmdCoinDeltaByName, 0, 25, longName.left(16)));
    // A 16-byte prefix does not match, so seat 3's coins stay at 0.
    EXPECT_EQ(shorter.state.table.Detail[3].ucoin, 0);
}

} // namespace
