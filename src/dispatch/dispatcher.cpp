#include "dispatch/dispatcher.h"

#include "core/link_state.h"

#include <QLoggingCategory>

namespace {

// Every frame from the server, a line each: a run by hand that wants the talk
// switches it on (QT_LOGGING_RULES="mahjong.frames.info=true"); a game's
// worth of it would bury the rest of the log.
Q_LOGGING_CATEGORY(lcServerFrames, "mahjong.frames", QtWarningMsg)

} // namespace

Dispatcher::Dispatcher(const DispatcherParts& parts)
    : m_parts(parts)
{
}

void Dispatcher::DispatchServerMessage(CommandInfo& info)
{
    LinkState& link = m_parts.link;
    // The reconnect result is the one frame whose stamp belongs to the old
    // session; every other frame, known or not, sets it.
    if (link.Msg[FrameCommandLow] != CmdReconnectResult) {
        link.SessionStamp[0] = link.Msg[FrameStamp];
        link.SessionStamp[1] = link.Msg[FrameStamp + 1];
    }

    qCInfo(lcServerFrames, "frame from the server: command %d, seat %d, values %d %d %d %d", info.cmd, info.Seat,
           info.value[0], info.value[1], info.value[2], info.value[3]);

    switch (info.cmd) {
    case CmdSeatName:
        SeatName();
        return;
    case CmdHandStart:
        HandStart(info);
        return;
    case CmdPlayerJoin:
        PlayerJoin(info);
        return;
    case CmdRoundSetup:
        RoundSetup(info);
        return;
    case CmdLogin:
        LoginResult();
        return;
    case CmdReconnectResult:
        ReconnectResult();
        return;
    case CmdDeal:
        Deal(info);
        return;
    case CmdDiscard:
        Discard(info);
        return;
    case CmdDrawTile:
        DrawTile(info);
        return;
    case CmdOfferOperations:
        OfferOperations(info);
        return;
    case CmdOperation:
        SeatOperation(info);
        return;
    case CmdWildTile:
        AnnounceWildTile(info);
        return;
    case CmdRevealTiles:
        RevealTiles(info);
        return;
    case CmdChat:
        // Shown by the frame reader already.
        return;
    case CmdPaoChoice:
        PaoPrompt();
        return;
    case CmdPlayerLeave:
        PlayerLeave();
        return;
    case CmdSessionEnd:
        SessionEnd();
        return;
    case CmdTableReset:
        PlayerReady(info);
        return;
    case CmdHandResult:
        HandResult(info);
        return;
    case CmdContinue:
        ContinueNotice(info);
        return;
    case CmdScoreDetail:
        ScoreDetail(info);
        return;
    case CmdCoinDelta:
        CoinDelta();
        return;
    case CmdCoinDeltaByName:
        CoinDeltaByName();
        return;
    case CmdPropRelay:
    case CmdPropCommand:
        PropRelay();
        return;
    case CmdPropResult:
        PropResult();
        return;
    case CmdTableSnapshot:
        TableSnapshotFrame(info);
        return;
    default:
        break;
    }
    PassToPropPlugin();
}
