#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "servers/accounts/Certificate.h"
#include "servers/accounts/Request.h"

namespace qv::accounts {

/// Serves form posts under "/Quorvane/" over TLS, on threads of its own, from construction to destruction.
class HttpsServer {
public:
    using Handler = std::function<Response(const Request&)>;

    /// Port 0 picks a free one. A port that is taken, or an unusable certificate, is an `Error`.
    HttpsServer(const Certificate& certificate, const std::string& host, int port, Handler handler);
    /// Lets the requests under way finish.
    ~HttpsServer();

    int port() const { return port_; }

private:
    class Listener;

    std::unique_ptr<Listener> listener_;
    int port_;
    std::thread thread_;
};

}  // namespace qv::accounts
