/*
 * Runs the HTTPS server inside the test process and checks how it rations connections, threads and
 * request bytes. Each test builds a Serving with the limits under study, then reaches it through
 * an HTTP client that keeps its connection, through bare sockets that stay silent or send without
 * end, or through both. Outcomes are read from replies, from sockets being closed and from the
 * server's counts of connections. The server works concurrently with the test, so conditions that
 * may lag are polled up to a shared patience.
 */
#include "servers/accounts/HttpsServer.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <future>

#include "tests/support/ScratchFolder.h"

namespace qv::accounts {
namespace {

using namespace std::chrono_literals;

/// Long enough for anything that is not stuck.
constexpr auto kPatience = 20s;

/// A server in this process that answers every servlet with its name.
class Serving {
public:
    // Port 0 lets the system pick a free port, so the clients have to ask the server which one it
    // got.
    explicit Serving(const HttpsServer::Limits& limits)
        : certificate_(Certificate::inFolder(folder_.path(), {})),
          server_(
              certificate_, "127.0.0.1", 0, [](const Request& request) { return Response{.body = request.servlet}; },
              limits) {}

    /// A client that keeps its connection between requests.
    std::unique_ptr<httplib::SSLClient> client() const {
        auto client = std::make_unique<httplib::SSLClient>("127.0.0.1", server_.port());
        // The server's own certificate serves as the client's authority, so verification can stay
        // on without a certificate from outside.
        client->set_ca_cert_path(certificate_.certificateFile.c_str());
        client->enable_server_certificate_verification(true);
        client->set_keep_alive(true);
        client->set_read_timeout(10);
        return client;
    }

    static httplib::Result post(httplib::SSLClient& client, const std::string& servlet) {
        return client.Post(("/Quorvane/" + servlet).c_str(), "a=1", "application/x-www-form-urlencoded");
    }

    /// A plain connection that says nothing.
    int connectSilently() const {
        const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(static_cast<std::uint16_t>(server_.port()))};
        inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
        EXPECT_EQ(connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        return socket;
    }

    bool waitForConnections(int count) const {
        return waitUntil([&] { return server_.connectionsTaken() >= count; });
    }

    static bool waitUntil(const std::function<bool()>& condition) {
        for (auto end = std::chrono::steady_clock::now() + kPatience; std::chrono::steady_clock::now() < end;) {
            if (condition()) return true;
            std::this_thread::sleep_for(1ms);
        }
        // One last look, since the condition may have come true during the final sleep.
        return condition();
    }

    const HttpsServer& server() const { return server_; }

private:
    // The order matters: the certificate is made in the folder and the server is built from the
    // certificate. Destruction runs the other way, so the server is gone before its folder.
    ScratchFolder folder_;
    Certificate certificate_;
    HttpsServer server_;
};

/// True when the other side closes the connection before the patience runs out.
bool closedByTheServer(int socket) {
    const timeval wait{.tv_sec = std::chrono::seconds(kPatience).count()};
    setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    char byte = 0;
    // Zero means an orderly close by the peer. A timeout, which the option above makes possible,
    // or a reset gives -1 and counts as not closed.
    const bool closed = recv(socket, &byte, 1, 0) == 0;
    close(socket);
    return closed;
}

/// How many bytes of `head` repeated the server takes over TLS before it stops reading, up to `most`.
std::size_t bytesTakenOfEndlessHead(int socket, const std::string& head, std::size_t most) {
    // Writing to a connection that the server has closed raises SIGPIPE, which would end the whole
    // test process. Ignored, it turns into a failed SSL_write, which ends the loop below.
    std::signal(SIGPIPE, SIG_IGN);
    const std::unique_ptr<SSL_CTX, void (*)(SSL_CTX*)> context(SSL_CTX_new(TLS_client_method()), SSL_CTX_free);
    const std::unique_ptr<SSL, void (*)(SSL*)> tls(SSL_new(context.get()), SSL_free);
    SSL_set_fd(tls.get(), socket);
    std::size_t sent = 0;
    if (SSL_connect(tls.get()) == 1) {
        // There is no blank line after these headers, so whatever follows still belongs to the
        // head of the request.
        const std::string start = "POST /Quorvane/Servlet HTTP/1.1\r\nHost: localhost\r\n";
        SSL_write(tls.get(), start.data(), static_cast<int>(start.size()));
        while (sent < most && SSL_write(tls.get(), head.data(), static_cast<int>(head.size())) > 0) sent += head.size();
    }
    // SSL_set_fd leaves the descriptor with the caller, so freeing the TLS objects would not close
    // it.
    close(socket);
    return sent;
}

TEST(HttpsServer, AClientKeepsItsConnectionUpToTheLimitOfRequests) {
    struct Case {
        int requestsPerConnection;
        int expectedConnections;
    };
    // Five requests each: a limit of 100 needs one connection, a limit of 2 splits them 2 + 2 + 1
    // over three, and a limit of 1 takes five.
    for (const Case& test : {Case{100, 1}, Case{2, 3}, Case{1, 5}}) {
        const Serving serving({.requestsPerConnection = test.requestsPerConnection});
        const auto client = serving.client();
        for (int request = 0; request < 5; ++request) {
            const httplib::Result result = Serving::post(*client, "Servlet" + std::to_string(request));
            ASSERT_TRUE(result) << httplib::to_string(result.error());
            EXPECT_EQ(result->body, "Servlet" + std::to_string(request));
        }
        EXPECT_EQ(serving.server().connectionsTaken(), test.expectedConnections) << test.requestsPerConnection;
    }
}

TEST(HttpsServer, ClosesAConnectionThatIsSilent) {
    const Serving serving({.idleSeconds = 1});
    EXPECT_TRUE(closedByTheServer(serving.connectSilently())) << "before its greeting";

    const auto client = serving.client();
    ASSERT_TRUE(Serving::post(*client, "First"));
    // The client is still alive and keeps its connection, so the count falls to zero by the
    // server's doing.
    EXPECT_TRUE(Serving::waitUntil([&] { return serving.server().connectionsOpen() == 0; })) << "after a request";
    EXPECT_EQ(serving.server().connectionsTaken(), 2);
}

TEST(HttpsServer, TurnsAwayConnectionsPastTheLimitAndTakesThemAgainOnceOthersClose) {
    // The idle time of 60 s exceeds the patience of 20 s, so the silent connections hold their
    // places for as long as the test needs them.
    const Serving serving({.threads = 8, .connections = 3, .idleSeconds = 60});
    std::vector<int> silent;
    for (int i = 0; i < 3; ++i) silent.push_back(serving.connectSilently());
    // connect() can succeed before the server has accepted the connection. Without this wait the
    // client below might take one of the three places itself.
    ASSERT_TRUE(serving.waitForConnections(3));

    const auto turnedAway = serving.client();
    EXPECT_FALSE(Serving::post(*turnedAway, "Refused")) << "one more than the limit, with threads to spare";

    for (int socket : silent) close(socket);
    bool served = false;
    // The server notices the closed sockets in its own time, so early attempts may still be turned
    // away. Each attempt uses a new client and thus a new connection.
    for (auto end = std::chrono::steady_clock::now() + kPatience; !served && std::chrono::steady_clock::now() < end;) {
        served = static_cast<bool>(Serving::post(*serving.client(), "Again"));
    }
    EXPECT_TRUE(served);
}

TEST(HttpsServer, WhileConnectionsWaitForAThreadARepliedOneLetsItsThreadGo) {
    const Serving serving({.threads = 1, .connections = 8, .idleSeconds = 60});
    const auto first = serving.client();
    const httplib::Result alone = Serving::post(*first, "Alone");
    ASSERT_TRUE(alone);
    EXPECT_NE(alone->get_header_value("Connection"), "close");

    // Post blocks until it is answered, and the only thread is still held by the first connection,
    // so this request needs a thread of its own in the test.
    auto waiting = std::async(std::launch::async, [&] { return Serving::post(*serving.client(), "Waiting"); });
    // The second connection has to be taken before the next request goes out, or the server would
    // see nobody waiting and have no cause to close the first.
    ASSERT_TRUE(serving.waitForConnections(2));
    const httplib::Result crowded = Serving::post(*first, "Crowded");
    ASSERT_TRUE(crowded);
    EXPECT_EQ(crowded->get_header_value("Connection"), "close");
    ASSERT_EQ(waiting.wait_for(kPatience), std::future_status::ready) << "it would wait for the idle time of 60 s";
    EXPECT_TRUE(waiting.get());
}

TEST(HttpsServer, StopsReadingARequestWhoseHeadNeverEnds) {
    // The library keeps all of a line, and any number of lines, before it looks at their length.
    const Serving serving({});
    // Bytes that merely sit in socket buffers count as sent too, so the bound is loose: under 16
    // MiB of the 64 MiB on offer.
    constexpr std::size_t kMost = 64 << 20;
    std::string manyLines;
    while (manyLines.size() < (64 << 10)) manyLines += "X-Filler: a\r\n";
    // The first block has no line break, so its repetitions form a single endless line. The second
    // ends on a line break and gives endless short headers.
    for (const std::string& head : {std::string(64 << 10, 'a'), manyLines}) {
        EXPECT_LT(bytesTakenOfEndlessHead(serving.connectSilently(), head, kMost), kMost / 4) << head.substr(0, 10);
    }
    EXPECT_TRUE(Serving::post(*serving.client(), "Afterwards")) << "the server is still at work";
}

}  // namespace
}  // namespace qv::accounts
