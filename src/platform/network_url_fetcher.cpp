/*
 * Downloads a URL through a QNetworkAccessManager made on the first fetch and wraps each reply in
 * a NetworkUrlFetch that enforces a byte limit. Data is read into m_bytes as readyRead fires; the
 * fetch fails as soon as the announced or received size passes maxBytes. On finished it calls Done
 * once, with the bytes or with nullopt. Destroying or ending the fetch disconnects, aborts and
 * deletes the reply later.
 */
#include "platform/network_url_fetcher.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QUrl>

#include <utility>

namespace {

// The reply keeps no more than this unread; we take it as it arrives.
constexpr qint64 ReplyBufferBytes = 64 * 1024;

class NetworkUrlFetch : public UrlFetch {
public:
    NetworkUrlFetch(QNetworkReply* reply, qint64 maxBytes, UrlFetcher::Done done)
        : m_reply(reply)
        , m_maxBytes(maxBytes)
        , m_done(std::move(done))
    {
        m_reply->setReadBufferSize(ReplyBufferBytes);
        // The reply is the context object, so disconnecting it in drop cuts both lambdas that
        // capture this.
        QObject::connect(m_reply, &QNetworkReply::readyRead, m_reply, [this] { dataArrived(); });
        QObject::connect(m_reply, &QNetworkReply::finished, m_reply, [this] { finished(); });
    }

    ~NetworkUrlFetch() override { drop(); }

private:
    // True while the download is still within bounds.
    bool dataArrived()
    {
        const QVariant announced = m_reply->header(QNetworkRequest::ContentLengthHeader);
        // A Content-Length over the limit ends the fetch before any body is read.
        if (announced.isValid() && announced.toLongLong() > m_maxBytes)
            return fail();
        // Reading at most one byte past what is left lets an overflow show: with maxBytes 10 and 7
        // held, up to 4 are read, and 11 bytes means too many.
        m_bytes += m_reply->read(m_maxBytes + 1 - m_bytes.size());
        if (m_bytes.size() > m_maxBytes)
            return fail();
        return true;
    }

    void finished()
    {
        // m_reply is a QPointer, so it is null after drop or once the reply is deleted, and a late
        // finished does nothing.
        if (!m_reply)
            return;
        if (m_reply->error() != QNetworkReply::NoError) {
            fail();
            return;
        }
        // The last bytes may still sit in the reply's buffer, so they are read and checked once
        // more; a failure there has already called Done.
        if (!dataArrived())
            return;
        QByteArray bytes = std::exchange(m_bytes, {});
        // The reply is detached before the callback, so nothing touches it if the callback
        // destroys this fetch.
        drop();
        // The last thing done: the callback may drop this fetch.
        std::exchange(m_done, nullptr)(std::optional<QByteArray>(std::move(bytes)));
    }

    bool fail()
    {
        drop();
        // Done is cleared before it is called, so it cannot be called a second time.
        if (m_done)
            std::exchange(m_done, nullptr)(std::nullopt);
        return false;
    }

    void drop()
    {
        m_bytes = QByteArray();
        if (!m_reply)
            return;
        QNetworkReply* reply = m_reply;
        m_reply = nullptr;
        reply->disconnect();
        reply->abort();
        reply->deleteLater();
    }

    QPointer<QNetworkReply> m_reply;
    qint64 m_maxBytes;
    UrlFetcher::Done m_done;
    QByteArray m_bytes;
};

} // namespace

NetworkUrlFetcher::NetworkUrlFetcher() = default;

NetworkUrlFetcher::~NetworkUrlFetcher() = default;

std::unique_ptr<UrlFetch> NetworkUrlFetcher::Fetch(const QString& url, qint64 maxBytes, Done done)
{
    if (!m_network)
        m_network = std::make_unique<QNetworkAccessManager>();
    QNetworkRequest request{QUrl(url)};
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferNetwork);
    QNetworkReply* reply = m_network->get(request);
    if (!reply)
        return nullptr;
    return std::make_unique<NetworkUrlFetch>(reply, maxBytes, std::move(done));
}
