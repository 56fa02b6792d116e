#include "app/start_up_prefetch.h"

#include "protocol/gbk_codec.h"
#include "ui/picture_decoding.h"

#include <QFontDatabase>
#include <QPixmap>
#include <QPixmapCache>

#include <exception>
#include <utility>

StartUpPrefetch::StartUpPrefetch(QString tablePicture)
    : m_tablePicture(std::move(tablePicture))
{
    // The font database first: the window's first label waits for it.
    m_decoded = std::async(std::launch::async, [source = m_tablePicture]() -> QImage {
        // Whatever fails here is only done again, later, where it is needed.
        try {
            QFontDatabase::families();
            QImage picture = DecodeImage(source);
            gbk::available();
            return picture;
        } catch (const std::exception&) {
            return {};
        }
    });
}

StartUpPrefetch::~StartUpPrefetch()
{
    if (m_decoded.valid())
        m_decoded.wait();
}

void StartUpPrefetch::HandOverTablePicture()
{
    if (!m_decoded.valid())
        return;
    const QImage picture = m_decoded.get();
    if (!picture.isNull())
        QPixmapCache::insert(m_tablePicture, QPixmap::fromImage(picture));
}
