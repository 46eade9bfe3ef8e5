#include "servers/accounts/HttpsServer.h"

#include <httplib.h>

#include "engine/core/Log.h"
#include "engine/core/Text.h"

namespace qv::accounts {
namespace {

constexpr std::string_view kBasePath = "/Quorvane/";
constexpr std::string_view kCookiePrefix = "session=";
constexpr std::size_t kLargestForm = 4096;
/// Most of them only wait for a slow line.
constexpr std::size_t kThreadCount = 64;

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

}  // namespace

class HttpsServer::Listener : public httplib::SSLServer {
public:
    Listener(const Certificate& certificate, HttpsServer::Handler handler)
        : SSLServer(certificate.certificateFile.c_str(), certificate.keyFile.c_str()) {
        if (!SSLServer::is_valid()) throw Error("cannot use the certificate {}", certificate.certificateFile.string());
        SSL_CTX_set_min_proto_version(ssl_context(), TLS1_2_VERSION);
        new_task_queue = [] { return new httplib::ThreadPool(kThreadCount); };
        // An idle connection that is kept alive would hold on to its thread.
        set_keep_alive_max_count(1);
        set_tcp_nodelay(true);
        set_socket_options(allowQuickRestart);
        set_payload_max_length(kLargestForm);
        set_pre_routing_handler(refuseUnboundedBody);
        Post(fmt::format(R"({}(\w{{1,40}}))", kBasePath),
             [handler = std::move(handler)](const httplib::Request& request, httplib::Response& response) {
                 send(handler(toRequest(request)), response);
             });
    }

    int bind(const std::string& host, int port) {
        const int bound = port == 0 ? bind_to_any_port(host) : bind_to_port(host, port) ? port : -1;
        if (bound < 0)
            throw Error("cannot listen on {}:{}: the port is in use, or the address is not ours", host, port);
        // The library's backlog of 5 would make a burst of players wait for seconds.
        ::listen(svr_sock_, SOMAXCONN);
        return bound;
    }
};

HttpsServer::HttpsServer(const Certificate& certificate, const std::string& host, int port, Handler handler)
    : listener_(std::make_unique<Listener>(certificate, std::move(handler))),
      port_(listener_->bind(host, port)),
      thread_([this] { listener_->listen_after_bind(); }) {
    // Until it runs, it would not hear a request to stop.
    while (!listener_->is_running()) std::this_thread::yield();
}

HttpsServer::~HttpsServer() {
    listener_->stop();
    thread_.join();
}

}  // namespace qv::accounts
