#pragma once

#include "platform/url_fetcher.h"

#include <memory>

class QNetworkAccessManager;

// Fetches files over Qt Network, taking what arrives as it arrives.
class NetworkUrlFetcher : public UrlFetcher {
public:
    NetworkUrlFetcher();
    ~NetworkUrlFetcher() override;

    std::unique_ptr<UrlFetch> Fetch(const QString& url, qint64 maxBytes, Done done) override;

private:
    // Made with the first fetch.
    std::unique_ptr<QNetworkAccessManager> m_network;
};
