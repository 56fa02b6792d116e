#pragma once

// Runs the proxy handshake on the bytes gathered in the link's ProxyRing.
class ProxyReplySink {
public:
    virtual ~ProxyReplySink() = default;
    virtual void HandleProxyReply() = 0;
};
