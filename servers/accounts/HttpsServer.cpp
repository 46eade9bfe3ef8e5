#include "servers/accounts/HttpsServer.h"

#include <httplib.h>

#include <sys/socket.h>

#include <atomic>

#include "engine/core/Log.h"
#include "engine/core/Text.h"

namespace qv::accounts {
namespace {

constexpr std::string_view kBasePath = "/Quorvane/";
constexpr std::string_view kCookiePrefix = "session=";
constexpr std::size_t kLargestForm = 4096;
/// They turn connections away past the limit; waiting for a greeting is all that they do.
constexpr std::size_t kTurningAwayThreads = 2;

/// A request's line, its headers and its form come well within this. The library keeps all of a line, and any number
/// of lines, before it looks at their length, so it is bounded here, as TLS records arrive.
constexpr std::size_t kLargestRequest = 64 * 1024;

/// Set on a thread while it runs a connection that is to be turned away.
thread_local bool turningAway = false;
/// What the connection of this thread has sent since its last request began.
thread_local std::size_t bytesOfRequest = 0;

/// Ends the reading of a connection whose request outgrows `kLargestRequest`.
void countRecord(int isSent, int, int contentType, const void* header, std::size_t length, SSL* tls, void*) {
    constexpr std::size_t kHeaderBytes = 5;
    if (isSent || contentType != SSL3_RT_HEADER || length < kHeaderBytes) return;
    const auto* bytes = static_cast<const unsigned char*>(header);
    bytesOfRequest += kHeaderBytes + (std::size_t{bytes[3]} << 8 | bytes[4]);
    if (bytesOfRequest <= kLargestRequest) return;
    // Its end is a reset: a client that is still sending would otherwise wait long for its bytes to be refused.
    const int socket = SSL_get_fd(tls);
    const linger abrupt{.l_onoff = 1, .l_linger = 0};
    setsockopt(socket, SOL_SOCKET, SO_LINGER, &abrupt, sizeof abrupt);
    ::shutdown(socket, SHUT_RDWR);
}

int refuseTurnedAway(SSL*, int* alert, void*) {
    if (!turningAway) return SSL_CLIENT_HELLO_SUCCESS;
    *alert = SSL_AD_INTERNAL_ERROR;
    return SSL_CLIENT_HELLO_ERROR;
}

std::string sessionCookie(const httplib::Request& request) {
    for (const std::string& entry : split(request.get_header_value("Cookie"), ';')) {
        const std::string_view cookie = trimmed(entry);
        if (cookie.starts_with(kCookiePrefix)) return std::string(cookie.substr(kCookiePrefix.size()));
    }
    return {};
}

Request toRequest(const httplib::Request& source) {
    Request request{.servlet = source.matches[1], .cookie = sessionCookie(source), .callerAddress = source.remote_addr};
    for (const auto& [name, value] : source.params) request.form.add(name, value);
    return request;
}

void send(const Response& response, httplib::Response& target) {
    target.status = static_cast<int>(response.status);
    target.set_content(response.body, "application/json; charset=utf-8");
    if (response.cookie.empty()) return;
    target.set_header("Set-Cookie",
                      fmt::format("{}{}; Path={}; Secure; HttpOnly", kCookiePrefix, response.cookie, kBasePath));
}

/// The library's payload limit holds only for a plain body whose length is stated.
httplib::Server::HandlerResponse refuseUnboundedBody(const httplib::Request& request, httplib::Response& response) {
    // The head has been read; what follows belongs to this request's form or to the next request.
    bytesOfRequest = 0;
    const bool isBounded = request.has_header("Content-Length") && !request.has_header("Transfer-Encoding") &&
                           !request.has_header("Content-Encoding");
    if (isBounded || request.method == "GET") return httplib::Server::HandlerResponse::Unhandled;
    send(Response::refusing({Status::LengthRequired, "the form must be plain and state its length"}), response);
    return httplib::Server::HandlerResponse::Handled;
}

/// The library's own choice would let a second server share the port unnoticed.
void allowQuickRestart(socket_t socket) {
    const int yes = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
}

/// What connections are open, and how many have been taken.
struct Census {
    std::atomic<int> open = 0;
    std::atomic<int> taken = 0;
};

/// Runs each connection on a thread of a pool, and those past the limit on threads that only turn them away.
class Connections : public httplib::TaskQueue {
public:
    Connections(const HttpsServer::Limits& limits, Census& census)
        : limits_(limits), census_(census), serving_(limits.threads), turningAway_(kTurningAwayThreads) {}

    void enqueue(std::function<void()> connection) override {
        ++census_.taken;
        const bool isOverLimit = census_.open.fetch_add(1) >= limits_.connections;
        (isOverLimit ? turningAway_ : serving_).enqueue([this, isOverLimit, connection = std::move(connection)] {
            turningAway = isOverLimit;
            bytesOfRequest = 0;
            connection();
            turningAway = false;
            --census_.open;
        });
    }

    void shutdown() override {
        serving_.shutdown();
        turningAway_.shutdown();
    }

private:
    const HttpsServer::Limits limits_;
    Census& census_;
    httplib::ThreadPool serving_;
    httplib::ThreadPool turningAway_;
};

}  // namespace

class HttpsServer::Listener : public httplib::SSLServer {
public:
    Listener(const Certificate& certificate, HttpsServer::Handler handler, const Limits& limits)
        : SSLServer(certificate.certificateFile.c_str(), certificate.keyFile.c_str()) {
        if (!SSLServer::is_valid()) throw Error("cannot use the certificate {}", certificate.certificateFile.string());
        SSL_CTX_set_min_proto_version(ssl_context(), TLS1_2_VERSION);
        SSL_CTX_set_client_hello_cb(ssl_context(), refuseTurnedAway, nullptr);
        SSL_CTX_set_msg_callback(ssl_context(), countRecord);
        new_task_queue = [this, limits] { return new Connections(limits, census); };
        set_keep_alive_max_count(limits.requestsPerConnection);
        set_keep_alive_timeout(limits.idleSeconds);
        set_read_timeout(limits.idleSeconds);
        set_write_timeout(limits.idleSeconds);
        set_tcp_nodelay(true);
        set_socket_options(allowQuickRestart);
        set_payload_max_length(kLargestForm);
        set_pre_routing_handler(refuseUnboundedBody);
        Post(fmt::format(R"({}(\w{{1,40}}))", kBasePath),
             [this, handler = std::move(handler), threads = limits.threads](const httplib::Request& request,
                                                                            httplib::Response& response) {
                 send(handler(toRequest(request)), response);
                 // An idle connection holds its thread: while others wait for one, each reply lets its thread go.
                 if (census.open > threads) response.set_header("Connection", "close");
             });
    }

    Census census;

    int bind(const std::string& host, int port) {
        const int bound = port == 0 ? bind_to_any_port(host) : bind_to_port(host, port) ? port : -1;
        if (bound < 0)
            throw Error("cannot listen on {}:{}: the port is in use, or the address is not ours", host, port);
        // The library's backlog of 5 would make a burst of players wait for seconds.
        ::listen(svr_sock_, SOMAXCONN);
        return bound;
    }
};

HttpsServer::HttpsServer(const Certificate& certificate, const std::string& host, int port, Handler handler,
                         const Limits& limits)
    : listener_(std::make_unique<Listener>(certificate, std::move(handler), limits)),
      port_(listener_->bind(host, port)),
      thread_([this] { listener_->listen_after_bind(); }) {
    // Until it runs, it would not hear a request to stop.
    while (!listener_->is_running()) std::this_thread::yield();
}

int HttpsServer::connectionsTaken() const {
    return listener_->census.taken;
}

int HttpsServer::connectionsOpen() const {
    return listener_->census.open;
}

HttpsServer::~HttpsServer() {
    listener_->stop();
    thread_.join();
}

}  // namespace qv::accounts
