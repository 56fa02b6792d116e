#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// One file on its way from a URL. Dropping it cancels it: its callback is
// not called any more.
class UrlFetch {
public:
    virtual ~UrlFetch() = default;
};

// Fetches files by their URL (http, https, file).
class UrlFetcher {
public:
    // The whole file, or nothing when it cannot be had or is longer than
    // the limit (found out before all of it is in memory).
    using Done = std::function<void(const std::optional<QByteArray>& bytes)>;

    virtual ~UrlFetcher() = default;
    // done is called once, later, from the event loop; nothing when the
    // fetch cannot start.
    virtual std::unique_ptr<UrlFetch> Fetch(const QString& url, qint64 maxBytes, Done done) = 0;
};
