#pragma once

#include "table/seams/seat_players.h"
#include "table/seams/seat_slots.h"

#include <QHash>
#include <QObject>
#include <QPoint>

#include <array>
#include <cstdint>
#include <functional>

class HandlerGuard;
class Information;
class MainForm;
class PictureLoader;
class PropPluginSeam;
class SeatVideoSeam;
class ToolbarHovers;
struct ScreenScale;
struct SessionState;
struct SocialState;

// What the table's hover handling reads and moves.
struct TableHoverParts {
    MainForm& form;
    Information& information;
    SocialState& social;
    const SessionState& session;
    std::array<SeatRecord, 4>& custom;
    const std::array<PlayerDetail, 4>& Detail;
    const bool& spectatorMode;
    const ScreenScale& scale;
    PropPluginSeam& props;
    const SeatVideoSeam& video;
    ToolbarHovers& toolbar;
    PictureLoader& pictures;
    HandlerGuard& guard;
};

// The pointer over the table: a player's information beside the avatar, the
// doubling tooltips, the bank button's hover picture and click, the plug-in's
// enlarged seat video, and the bare table, which puts every hover back.
class TableHover : public QObject {
public:
    static constexpr int BankPicture = 450;
    static constexpr int BankHoverPicture = 451;
    static constexpr int PaoAcceptPicture = 889;
    static constexpr int PaoDeclinePicture = 890;

    explicit TableHover(const TableHoverParts& parts);

    // The popup of relative seat 0..3; also the seat's money, level and name
    // labels and the plug-in ask for it.
    void Tou_MouseMove(int16_t seat);
    void imgBeishu_MouseMove();
    void Imgwealth_MouseMove();
    void Bank_MouseMove();
    void imgLocation_MouseMove();
    void Bank_Click();
    // The pointer at pos on seat 1..3's video picture, or on the own camera.
    void vshow_MouseMove(int seat, QPoint pos);
    void Proponeself_MouseMove(QPoint pos);
    // The pointer at pos on the bare table.
    void Pic1_MouseMove(QPoint pos);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PlaceInformation(int16_t seat);
    void LowerRaisedHandTile(QPoint pos);
    void BankBackToNormal();
    void AskEnlargedVideo(int16_t seat);
    void TakeEnlargedVideoAway();
    // Each watched control's move, with the pointer in its own pixels.
    void Follow(QWidget& control, std::function<void(QPoint)> onMove);

    TableHoverParts m_parts;
    QHash<const QObject*, std::function<void(QPoint)>> m_moves;
};
