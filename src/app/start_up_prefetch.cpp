/*
 * Decodes the given pictures with std::async on a separate thread. HandOverPictures, on the main
 * thread, blocks on that result and puts each decoded picture into QPixmapCache under its source
 * name.
 */
#include "app/start_up_prefetch.h"

#include "protocol/gbk_codec.h"
#include "ui/picture_decoding.h"

#include <QPixmap>
#include <QPixmapCache>

#include <exception>

StartUpPrefetch::StartUpPrefetch(QStringList pictures)
{
    m_decoded = std::async(std::launch::async, [pictures = std::move(pictures)] {
        Decoded decoded;
        // Whatever fails here is only done again, later, where it is needed.
        try {
            for (const QString& source : pictures)
                decoded.emplace_back(source, DecodeImage(source));
            gbk::available();
        } catch (const std::exception&) {
        }
        return decoded;
    });
}

StartUpPrefetch::~StartUpPrefetch()
{
    if (m_decoded.valid())
        m_decoded.wait();
}

void StartUpPrefetch::HandOverPictures()
{
    // get() leaves the future invalid, so a second call does nothing.
    if (!m_decoded.valid())
        return;
    for (const auto& [source, picture] : m_decoded.get()) {
        if (!picture.isNull())
            QPixmapCache::insert(source, QPixmap::fromImage(picture));
    }
}
