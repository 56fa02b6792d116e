#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

class UrlOpener;
struct ToolbarControls;
struct VideoState;

// The photo album: a "photo" folder beside the program holding each photo,
// the stored frame of one seat, as a .bmp file named after the moment.
class VideoPhotos {
public:
    struct Parts {
        const VideoState& state;
        ToolbarControls& toolbar;
        UrlOpener& opener;
        QString programFolder;
        // The local date and time a photo is named after.
        std::function<QDateTime()> now;
    };
    explicit VideoPhotos(Parts parts);

    // Creates the album folder if missing and opens it on the desktop.
    void OpenAlbum();
    // Saves seat 0..3's last frame and says in the system messages whether it
    // was saved. Returns the file written, empty when none was.
    QString TakePhoto(int seat);
    void ShowPhotoSaved();

    QString AlbumFolder() const;

private:
    void ReportFailure(const char* text);

    Parts m_parts;
};
