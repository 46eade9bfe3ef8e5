#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "servers/accounts/Certificate.h"
#include "servers/accounts/Request.h"

namespace qv::accounts {

/// Serves form posts under "/Quorvane/" over TLS, on threads of its own, from construction to destruction. A client
/// may keep its connection for further requests, so that it pays for one handshake and not one a request.
class HttpsServer {
public:
    using Handler = std::function<Response(const Request&)>;

    struct Limits {
        /// Connections served at once, each on a thread of its own while it is open.
        int threads = 128;
        /// Connections open at once, served or waiting for a thread. One more is turned away at its greeting, before
        /// any cryptography.
        int connections = 512;
        /// A connection that has sent nothing for this long is closed, and so is one whose request comes this slowly.
        int idleSeconds = 5;
        /// Then the connection is closed, and the client opens another.
        int requestsPerConnection = 100;
    };

    /// Port 0 picks a free one. A port that is taken, or an unusable certificate, is an `Error`.
    HttpsServer(const Certificate& certificate, const std::string& host, int port, Handler handler,
                const Limits& limits);
    HttpsServer(const Certificate& certificate, const std::string& host, int port, Handler handler)
        : HttpsServer(certificate, host, port, std::move(handler), Limits{}) {}
    /// Lets the requests under way finish.
    ~HttpsServer();

    int port() const { return port_; }
    /// Connections taken since it started, those turned away too.
    int connectionsTaken() const;
    /// Those that are open now, served or waiting.
    int connectionsOpen() const;

private:
    class Listener;

    std::unique_ptr<Listener> listener_;
    int port_;
    std::thread thread_;
};

}  // namespace qv::accounts
