#pragma once

#include <QImage>
#include <QString>

#include <future>

// What the first frame needs and no widget has to do, done on a thread of
// its own while the main thread builds the window: the table picture (by far
// the largest picture of the first frame) is decoded, the font database
// filled and the GBK converter opened. The font database and the converter
// keep what they loaded for every thread; the picture is handed to the
// picture cache, where the table finds it when first shown.
class StartUpPrefetch {
public:
    explicit StartUpPrefetch(QString tablePicture);
    // Waits for the thread: nothing it touches may go away under it.
    ~StartUpPrefetch();

    StartUpPrefetch(const StartUpPrefetch&) = delete;
    StartUpPrefetch& operator=(const StartUpPrefetch&) = delete;

    // On the main thread, before the table is shown: waits for the picture
    // and puts it in the cache. A picture that did not decode is left to the
    // table, which then decodes it itself.
    void HandOverTablePicture();

private:
    QString m_tablePicture;
    std::future<QImage> m_decoded;
};
