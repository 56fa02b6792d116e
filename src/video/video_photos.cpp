/*
 * Keeps the photo album in a "photo" folder under the program folder, opens it through the URL
 * opener, and saves a seat's last stored frame there as a .bmp file named from the injected clock.
 * Every outcome goes to the toolbar's system messages; failures also go to the warning log.
 */
#include "video/video_photos.h"

#include "platform/url_opener.h"
#include "ui/toolbar_controls.h"
#include "video/video_state.h"

#include <QDir>
#include <QFile>
#include <QUrl>
#include <QtGlobal>

namespace {

const char* const PhotoSaved = "照相成功,照片保存在本机相册中。";
const char* const NoFrameYet = "还没有视频画面,未能拍照。";
const char* const PhotoNotSaved = "照片未能保存,请检查相册文件夹。";
const char* const AlbumNotCreated = "相册文件夹无法建立。";
// However many photos one second brings, the search for a free name ends.
constexpr int MostPhotosOneSecond = 1000;

} // namespace

VideoPhotos::VideoPhotos(Parts parts)
    : m_parts(std::move(parts))
{
}

QString VideoPhotos::AlbumFolder() const
{
    return QDir(m_parts.programFolder).filePath(QStringLiteral("photo"));
}

void VideoPhotos::OpenAlbum()
{
    const QString folder = AlbumFolder();
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder)) {
        ReportFailure(AlbumNotCreated);
        return;
    }
    m_parts.opener.OpenUrl(QUrl::fromLocalFile(folder));
}

QString VideoPhotos::TakePhoto(int seat)
{
    if (seat < 0 || seat > 3)
        return {};
    const QByteArray& frame = m_parts.state.VideoFrame[static_cast<std::size_t>(seat)];
    // An empty frame means nothing was captured or received for that seat yet.
    if (frame.isEmpty()) {
        ReportFailure(NoFrameYet);
        return {};
    }
    const QDir album(AlbumFolder());
    if (!album.mkpath(QStringLiteral("."))) {
        ReportFailure(PhotoNotSaved);
        return {};
    }
    // Zero-padded, so that no two moments share a name; a photo taken in
    // the same second gets the next free number and never replaces one.
    const QString stem = m_parts.now().toString(QStringLiteral("yyyyMMddHHmmss"));
    for (int number = 1; number <= MostPhotosOneSecond; ++number) {
        // Names run stem, stem-2, stem-3 and so on, up to MostPhotosOneSecond.
        const QString name = number == 1 ? stem : QStringLiteral("%1-%2").arg(stem).arg(number);
        const QString path = album.filePath(name + QStringLiteral(".bmp"));
        QFile file(path);
        // NewOnly refuses an existing file: an existing name moves on to the next number, while
        // any other open failure ends the search.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (file.exists())
                continue;
            break;
        }
        const bool written = file.write(frame) == frame.size() && file.flush();
        file.close();
        // A short write, a failed flush or a close error removes the partial file and reports
        // failure.
        if (!written || file.error() != QFileDevice::NoError) {
            file.remove();
            break;
        }
        ShowPhotoSaved();
        return path;
    }
    ReportFailure(PhotoNotSaved);
    return {};
}

void VideoPhotos::ShowPhotoSaved()
{
    m_parts.toolbar.AddSystemMessage(QString::fromUtf8(PhotoSaved));
}

void VideoPhotos::ReportFailure(const char* text)
{
    qWarning("photo: %s", text);
    m_parts.toolbar.AddSystemMessage(QString::fromUtf8(text));
}
