#include "app/after_first_paint.h"
#include "app/first_paint_exit.h"
#include "app/start_up_prefetch.h"
#include "app/table_client.h"
#include "core/start_up.h"
#include "platform/camera.h"
#include "platform/camera_factory.h"
#include "platform/handler_guard.h"
#include "platform/instance_lock.h"
#include "platform/late_audio_device.h"
#include "platform/late_game_socket.h"
#include "platform/late_lobby_link.h"
#include "platform/multimedia_module.h"
#include "platform/network_module.h"
#include "platform/notice.h"
#include "platform/offline_peer_link.h"
#include "platform/process_exit.h"
#include "platform/qt_prop_plugin_loader.h"
#include "platform/qt_video_component.h"
#include "platform/real_clock.h"
#include "platform/screen_info.h"
#include "platform/url_opener.h"
#include "platform/video_input.h"
#include "platform/web_engine_views.h"
#include "protocol/gbk_codec.h"
#include "protocol/launch_line.h"
#include "ui/fonts.h"
#include "ui/main_form.h"
#include "ui/picture_resources.h"

#include <QApplication>
#include <QStringList>

#include <memory>
#include <variant>

namespace {

// The lobby hands the launch line over as the program's arguments; blanks
// inside it separate arguments, so they are joined back together.
QString LaunchLine(const QStringList& arguments)
{
    return arguments.mid(1).join(QLatin1Char(' '));
}

// The test-pattern camera shows the player's name; a line that names no
// player leaves it blank.
QString PlayerName(const QString& launchLine)
{
    const LaunchLineResult parsed = ParseLaunchLine(launchLine);
    const auto* settings = std::get_if<LaunchSettings>(&parsed);
    return settings ? settings->LoginName : QString();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Qt Network is loaded on a worker while the window is built; the game
    // socket and the lobby's window link are made with the table's start.
    NetworkModule network(QCoreApplication::applicationDirPath());
    network.LoadInBackground();
    // Every window's Chinese in the SC glyph forms, whatever the locale.
    QApplication::setFont(WindowFont());

    RealClock clock;
    InstanceLock instance;
    ImmediateExit exit(instance);
    MessageBoxNotice notice;
    PrimaryScreenInfo screen;
    // Started before anything else is built, as the window is built meanwhile.
    StartUpPrefetch prefetch(MainForm::FirstFramePictures(StartUp::SmallTableFor(screen.ScreenSize())));
    LateLobbyLink lobbyLink([&network] { return network.CreateLobbyLink(); });
    // Sound and the camera: loaded from beside the program when first needed.
    MultimediaModule multimedia(QCoreApplication::applicationDirPath());
    // The table hands peer names over as its GBK bytes; the relay's are UTF-8.
    const NetworkModule::WireName toWire = [](const QByteArray& tableName) { return gbk::decode(tableName).toUtf8(); };
    QtVideoComponent video(
        clock,
        [&clock, &multimedia, name = PlayerName(LaunchLine(app.arguments()))] {
            return MakeCamera(clock, name, [&clock, &multimedia] { return multimedia.CreateVideoInput(clock); });
        },
        [&clock, &network, &toWire]() -> std::unique_ptr<PeerLink> {
            if (std::unique_ptr<PeerLink> link = network.CreatePeerLink(clock, toWire))
                return link;
            return std::make_unique<OfflinePeerLink>(toWire);
        });
    ResourcePictureLoader pictures;
    LateGameSocket socket([&network] { return network.CreateGameSocket(); });
    // Made after the first frame (below); the start-up music begins then.
    LateAudioDevice audio([&multimedia] { return multimedia.CreateAudioDevice(); });
    QtPropPluginLoader propPlugins(QCoreApplication::applicationDirPath());
    WebEngineViews webViews(QCoreApplication::applicationDirPath());
    DesktopUrlOpener urlOpener;

    TableClient client(PlatformServices{clock, exit, notice, screen, instance, lobbyLink, video, pictures, socket,
                                        audio, propPlugins, webViews, QCoreApplication::applicationDirPath(),
                                        urlOpener, network});
    MainForm& form = client.form();
    ExitAtFirstPaintIfAsked(form);
    // What the first frame does not need comes after it: the window's icon,
    // its hand pointers and the sound output.
    AfterFirstPaint(form, [&form] {
        form.SetFormIcon();
        form.SetHandCursors();
    });
    AfterFirstPaint(form, [&clock, &audio] { RunGuarded(clock.handlerGuard(), [&audio] { audio.Load(); }); });
    prefetch.HandOverPictures();
    if (!client.Form_Load(LaunchLine(app.arguments())))
        return 0;
    return app.exec();
}
