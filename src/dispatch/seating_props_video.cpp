/*
 * Connects the table to the prop plugin and the seat video panels. StartPropPluginIfAllowed checks
 * a byte of the current frame in m_parts.link.Msg and the launch switch before it starts the
 * plugin. The Report functions register seats through TellPropPlugin and then set each seat's
 * video recording state. ResetRemoteVideoPanels clears seats 1 to 3, and StartOwnSeatVideo starts
 * the local camera, all through the shared m_parts.
 */
#include "dispatch/dispatcher.h"

#include "core/link_state.h"
#include "core/seams/prop_plugin_seam.h"
#include "core/seams/seat_video_seam.h"
#include "core/session_state.h"
#include "protocol/frame_reader.h"
#include "protocol/launch_line.h"
#include "protocol/tiles.h"
#include "table/seat_record.h"
#include "ui/main_form.h"
#include "ui/picture_control.h"
#include "ui/screen_scale.h"
#include "video/video_state.h"

namespace {

constexpr int PropsAllowedByte = 255;
constexpr uint8_t PropsAllowed = 0;
constexpr int PropSwitchOn = 1;
constexpr int16_t NotLoaded = 0;
constexpr int16_t LargeScreenMode = 1;
constexpr int16_t SmallScreenMode = 2;
constexpr int16_t SeatVideoKind = 2;

} // namespace

void Dispatcher::StartPropPluginIfAllowed()
{
    const LaunchSettings& launch = m_parts.launch;
    PropPluginSeam& props = m_parts.props;
    // Both must hold: the frame byte at offset 255 equals 0 and the launch switch is 1; otherwise
    // the plugin is refused outright.
    const bool allowed = FrameReader(m_parts.link.Msg).byte(PropsAllowedByte) == PropsAllowed
                         && launch.Prop_swicth == PropSwitchOn;
    if (!allowed) {
        props.RefusePropPlugin();
        return;
    }
    // A plugin in any state other than not-loaded is left alone, so a repeat call does not
    // initialise it twice.
    if (props.Prop_GameDllState() != NotLoaded)
        return;
    m_parts.form.toolbar.Bank->show();
    props.InitPropPlugin(m_parts.session.LoggedIn, launch.LoginName, launch.LoginKey,
                         m_parts.scale.small() ? SmallScreenMode : LargeScreenMode,
                         static_cast<int16_t>(launch.PropOption.toShort()));
}

void Dispatcher::ResetRemoteVideoPanels()
{
    if (m_parts.props.HasPropPlugin()) {
        // Only remote seats 1 to 3 are reset; the own seat 0 keeps its recording state and panels.
        for (int16_t seat = 1; seat < 4; ++seat)
            m_parts.props.rec_state(SeatVideoKind, true, seat);
    }
    VideoState& video = m_parts.video;
    VideoPanels& panels = m_parts.form.video;
    for (int j = 1; j < 4; ++j) {
        video.VideoClosed[j] = false;
        video.VideoShown[j] = false;
        panels.PicLocal[j]->hide();
        panels.ImgShow[j]->hide();
        panels.ImgKuang[j]->hide();
        panels.vshow[j]->hide();
        // The zoom windows come with the peer video; none can be open yet.
    }
}

bool Dispatcher::TellPropPlugin(int k, uint8_t seatBit)
{
    const PlayerDetail& detail = m_parts.table.Detail[k];
    PropPluginSeam& props = m_parts.props;
    const bool accepted = props.SetUserinfo(detail.username, m_parts.table.custom[k].Name, seatBit,
                                            static_cast<int16_t>(k), detail.Credit != 0, detail.Sex, detail.ShowId,
                                            detail.FaceId);
    // A refused seat shuts the plugin down and marks it refused; the portrait below is hidden and
    // disabled whether or not the seat was accepted.
    if (!accepted) {
        props.ExitPropPlugin(0);
        props.RefusePropPlugin();
    }
    PictureControl& portrait = *m_parts.form.seats.Tou[k];
    portrait.hide();
    portrait.setEnabled(false);
    return accepted;
}

void Dispatcher::ReportOwnSeatToPropPlugin()
{
    if (!m_parts.props.HasPropPlugin() || m_parts.table.Detail[0].ucoin <= 0)
        return;
    TellPropPlugin(0, m_parts.table.custom[0].Seat);
}

void Dispatcher::ReportSeatToPropPlugin(int k)
{
    PropPluginSeam& props = m_parts.props;
    if (!props.HasPropPlugin() || m_parts.table.Detail[k].ucoin <= 0)
        return;
    const uint8_t recorded = m_parts.table.custom[k].Seat;
    // A seat whose recorded bit is 0 falls back to IndexToBit(k).
    TellPropPlugin(k, recorded != 0 ? recorded : IndexToBit(static_cast<uint8_t>(k)));
    // With the own camera on, seat 0 is marked as not recording and returns here; seat 0 without a
    // camera falls through to the recording call below.
    if (k == 0 && m_parts.seatVideo.OwnCameraOn()) {
        props.rec_state(SeatVideoKind, false, 0);
        return;
    }
    if (k != 0) {
        m_parts.video.VideoShown[k] = false;
        m_parts.form.video.vshow[k]->hide();
        m_parts.form.video.ImgKuang[k]->hide();
    }
    props.rec_state(SeatVideoKind, true, static_cast<int16_t>(k));
}

void Dispatcher::StartOwnSeatVideo()
{
    SeatVideoSeam& video = m_parts.seatVideo;
    video.StartLocalVideo();
    video.ShowOwnVideo(video.OwnCameraOn(), 0);
}
