/*
 * Fetches a GIF by URL through the fetcher and checks the download's length and signature. It then
 * offers the GIF's screen size to RemoteLoadComplete handlers and loads the bytes unless a handler
 * cancels. Only one fetch is held at a time: a new request or the destructor drops the previous
 * one.
 */
#include "anigif/uc_ani_gif.h"

#include "anigif/gif_limits.h"
#include "platform/url_fetcher.h"

namespace {

quint16 wordAt(const QByteArray& bytes, int offset)
{
    // Reads a little-endian 16-bit word.
    return static_cast<quint16>(static_cast<quint8>(bytes[offset]) | (static_cast<quint8>(bytes[offset + 1]) << 8));
}

} // namespace

void ucAniGIF::LoadAnimatedGIF_Remote(const QString& url)
{
    if (url.isEmpty())
        return;
    cancelRemote();
    if (m_fetcher) {
        m_remoteFetch = m_fetcher->Fetch(url, GifLimits::MaxRemoteBytes,
                                         [this](const std::optional<QByteArray>& download) { remoteFinished(download); });
    }
    if (!m_remoteFetch)
        emit RemoteLoadFailure();
}

void ucAniGIF::remoteFinished(const std::optional<QByteArray>& download)
{
    // The fetch is over; it goes once its callback has returned.
    std::unique_ptr<UrlFetch> finished = std::move(m_remoteFetch);
    // A failed fetch, or a download of 14 bytes or fewer, cannot hold a full header.
    if (!download || download->size() <= RemoteHeaderBytes) {
        emit RemoteLoadFailure();
        return;
    }
    // The signature is compared case-insensitively.
    const QByteArray signature = download->left(6).toLower();
    if (signature != "gif89a" && signature != "gif87a") {
        emit RemoteLoadFailure();
        return;
    }
    bool cancel = false;
    // Offsets 6 and 8 hold the GIF header's logical screen width and height.
    emit RemoteLoadComplete(wordAt(*download, 6), wordAt(*download, 8), &cancel);
    if (cancel)
        return;
    m_resourceId = 0;
    m_gifBytes = *download;
    loadedWithResize(LoadGIFBuffer());
}

void ucAniGIF::cancelRemote()
{
    m_remoteFetch.reset();
}
