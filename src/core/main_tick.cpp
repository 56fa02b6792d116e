#include "core/main_tick.h"

#include "core/client_seams.h"
#include "core/frame_transport.h"
#include "platform/game_socket.h"
#include "core/link_state.h"
#include "core/lobby_contract.h"
#include "ui/main_form.h"
#include "ui/picture_resources.h"
#include "core/session_state.h"
#include "core/tick_state.h"
#include "platform/process_exit.h"
#include "platform/timer.h"
#include "core/seams/prop_plugin_seam.h"
#include "video/video_state.h"

namespace {

// The chat button's pictures: normal and highlighted.
constexpr int ChatButton = 1;
constexpr int ChatButtonNormal = 2;
constexpr int ChatButtonHighlighted = 3;

constexpr int16_t LinkStateKind = 3;

} // namespace

MainTick::MainTick(Parts parts)
    : m(parts)
{
}

void MainTick::TimerBong_Timer()
{
    m.TimerBong.setEnabled(false);

    m.transport.RaiseTickCounters();
    ++m.tick.LoginTicks;
    ++m.tick.BlinkTicks;
    ++m.tick.WatchTicks;
    ++m.tick.BubbleTicks;

    if (m.tick.LoginTicks >= LoginEveryTicks && m.tick.ConnectPending)
        LoginJob();
    if (m.tick.LoginTicks >= LoginEveryTicks)
        m.tick.LoginTicks = 0;

    m.transport.SendPumpJob();
    m.transport.ReceiveJob();

    if (m.tick.BlinkTicks >= BlinkEveryTicks && m.tick.BlinkOn)
        BlinkJob();
    if (m.tick.BlinkTicks >= BlinkEveryTicks)
        m.tick.BlinkTicks = 0;

    m.jobs.RunCountdowns();

    if (m.tick.WatchTicks >= WatchEveryTicks && m.tick.ConnectionWatch)
        ConnectionWatch();
    if (m.tick.WatchTicks >= WatchEveryTicks)
        m.tick.WatchTicks = 0;

    if (m.tick.BubbleTicks >= BubbleTicksShown && m.tick.BubbleShown)
        BubbleTimeout();
    if (m.tick.BubbleTicks >= BubbleTicksShown)
        m.tick.BubbleTicks = 0;

    if (m.jobs.PollPropPlugin())
        DelayedOwnVideo();

    m.TimerBong.setEnabled(true);
}

void MainTick::LoginJob()
{
    // The lobby learns every 200 ms that the client is still connecting.
    m.lobby.PostToLobby(LobbyMsgConnect);
    if (m.socket.State() != GameSocket::StateConnected)
        return;
    m.tick.LoginPending = true;
    m.socket.SendData(QByteArray(reinterpret_cast<const char*>(m.link.LoginFrame.data()), FrameSize));
    m.tick.ConnectionWatch = true;
    m.tick.WatchTicks = 0;
    m.tick.ConnectPending = false;
    m.tick.LoginTicks = 0;
    if (m.props.Prop_GameDllState() > 0)
        m.props.rec_state(LinkStateKind, true);
}

void MainTick::BlinkJob()
{
    auto tile = [this](int index) -> PictureControl* {
        if (index < 0 || index >= MainForm::TileCount)
            return nullptr;
        return m.form.MJ_Image[index];
    };
    if (m.tick.BlinkCount > 0) {
        --m.tick.BlinkCount;
        if (PictureControl* last = tile(m.tick.LastDiscardImage))
            last->setVisible(!last->isVisible());
        // A discard that stopped blinking is never left hidden.
        if (m.tick.BlinkImage != m.tick.LastDiscardImage) {
            if (PictureControl* previous = tile(m.tick.BlinkImage))
                previous->setVisible(true);
        }
        m.tick.BlinkImage = m.tick.LastDiscardImage;
    } else if (PictureControl* last = tile(m.tick.LastDiscardImage)) {
        last->setVisible(true);
    }

    PictureControl& chatButton = *m.form.AnNiu[ChatButton];
    if (m.tick.ChatBlink > 0) {
        --m.tick.ChatBlink;
        const int entry = m.tick.ChatBlink % 2 == 0 ? ChatButtonHighlighted : ChatButtonNormal;
        m.pictures.LoadGifResource(m.pictureIds.ButtonPicIds[entry], chatButton);
    } else {
        m.pictures.LoadGifResource(m.pictureIds.ButtonPicIds[ChatButtonNormal], chatButton);
    }
    m.tick.BlinkTicks = 0;
}

void MainTick::ConnectionWatch()
{
    if (m.socket.State() != GameSocket::StateConnected) {
        if (m.props.Prop_GameDllState() > 0)
            m.props.rec_state(LinkStateKind, false);
        if (!m.lobby.FindLobbyWindow()) {
            m.exit.EndProgram();
            return;
        }
        if (m.session.g_bCanRecon) {
            m.session.LoggedIn = false;
            m.tick.ConnectionWatch = false;
            m.tick.WatchTicks = 0;
            m.reconnect.LoadReconnectDialog();
        }
    }
    m.tick.WatchTicks = 0;
}

void MainTick::BubbleTimeout()
{
    if (m.tick.BubbleSeat >= 0 && m.tick.BubbleSeat < static_cast<int>(m.form.Speak.size()))
        m.form.Speak[m.tick.BubbleSeat]->hide();
    m.form.Words->hide();
    m.tick.BubbleTicks = 0;
    m.tick.BubbleShown = false;
}

void MainTick::DelayedOwnVideo()
{
    if (!m.video.ShowVideoPending)
        return;
    if (++m.video.ShowVideoTicks >= OwnVideoDelayTicks) {
        m.video.ShowVideoPending = false;
        m.video.ShowVideoTicks = 0;
        m.ownVideo.ShowOwnVideo(m.video.OwnCameraOn, 0);
    }
}
