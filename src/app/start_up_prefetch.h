#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

#include <future>
#include <utility>
#include <vector>

// What the first frame needs and no widget has to do, done on a thread of
// its own while the main thread builds the window: the first frame's
// pictures are decoded (the table's above all) and the GBK converter opened.
// The converter keeps what it loaded for every thread; the pictures are
// handed to the picture cache, where each control finds its own when first
// shown. The font database is left to the window: its first label needs it
// at once, so filling it here would only make the window wait for it.
class StartUpPrefetch {
public:
    explicit StartUpPrefetch(QStringList pictures);
    // Waits for the thread: nothing it touches may go away under it.
    ~StartUpPrefetch();

    StartUpPrefetch(const StartUpPrefetch&) = delete;
    StartUpPrefetch& operator=(const StartUpPrefetch&) = delete;

    // On the main thread, before the window is shown: waits for the pictures
    // and puts them in the cache. A picture that did not decode is left to
    // its control, which then decodes it itself.
    void HandOverPictures();

private:
    using Decoded = std::vector<std::pair<QString, QImage>>;
    std::future<Decoded> m_decoded;
};
