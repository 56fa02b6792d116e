#include "anigif/uc_ani_gif.h"

#include "anigif/gif_limits.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace {

// The reply keeps no more than this unread; we take it as it arrives.
constexpr qint64 ReplyBufferBytes = 64 * 1024;

quint16 wordAt(const QByteArray& bytes, int offset)
{
    return static_cast<quint16>(static_cast<quint8>(bytes[offset]) | (static_cast<quint8>(bytes[offset + 1]) << 8));
}

} // namespace

void ucAniGIF::LoadAnimatedGIF_Remote(const QString& url)
{
    if (url.isEmpty())
        return;
    cancelRemote();
    if (!m_network)
        m_network = new QNetworkAccessManager(this);
    QNetworkRequest request{QUrl(url)};
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferNetwork);
    m_remoteReply = m_network->get(request);
    if (!m_remoteReply) {
        emit RemoteLoadFailure();
        return;
    }
    m_remoteReply->setReadBufferSize(ReplyBufferBytes);
    connect(m_remoteReply, &QNetworkReply::readyRead, this, &ucAniGIF::remoteDataArrived);
    connect(m_remoteReply, &QNetworkReply::finished, this, &ucAniGIF::remoteFinished);
}

void ucAniGIF::remoteDataArrived()
{
    if (!m_remoteReply)
        return;
    const QVariant announced = m_remoteReply->header(QNetworkRequest::ContentLengthHeader);
    if (announced.isValid() && announced.toLongLong() > GifLimits::MaxRemoteBytes) {
        failRemote();
        return;
    }
    m_remoteBytes += m_remoteReply->read(GifLimits::MaxRemoteBytes + 1 - m_remoteBytes.size());
    if (m_remoteBytes.size() > GifLimits::MaxRemoteBytes)
        failRemote();
}

void ucAniGIF::remoteFinished()
{
    if (!m_remoteReply)
        return;
    if (m_remoteReply->error() != QNetworkReply::NoError) {
        failRemote();
        return;
    }
    remoteDataArrived();
    if (!m_remoteReply)
        return;
    const QByteArray download = m_remoteBytes;
    cancelRemote();

    if (download.size() <= RemoteHeaderBytes) {
        emit RemoteLoadFailure();
        return;
    }
    const QByteArray signature = download.left(6).toLower();
    if (signature != "gif89a" && signature != "gif87a") {
        emit RemoteLoadFailure();
        return;
    }
    bool cancel = false;
    emit RemoteLoadComplete(wordAt(download, 6), wordAt(download, 8), &cancel);
    if (cancel)
        return;
    m_resourceId = 0;
    m_gifBytes = download;
    loadedWithResize(LoadGIFBuffer());
}

void ucAniGIF::failRemote()
{
    cancelRemote();
    emit RemoteLoadFailure();
}

void ucAniGIF::cancelRemote()
{
    m_remoteBytes = QByteArray();
    if (!m_remoteReply)
        return;
    QNetworkReply* reply = m_remoteReply;
    m_remoteReply = nullptr;
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
}
