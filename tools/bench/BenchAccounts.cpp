/*
 * Starts an account server on a loopback port and loads it from one thread per client. Each thread
 * registers a user, meets the others and the main thread at a barrier, then sends its requests one
 * after another through a single curl handle. Latencies and counts stay local to a thread until it
 * merges them under a mutex. The main thread joins the threads before it reads the totals and
 * turns them into figures.
 */
#include <curl/curl.h>

#include <barrier>
#include <csignal>
#include <mutex>
#include <thread>

#include "engine/core/Text.h"
#include "tools/bench/Bench.h"
#include "tools/drive/Process.h"

namespace qv {
namespace {

/// Registering is not what is measured, so hashing is made cheap.
constexpr const char* kPasswordMegabytes = "1";
constexpr const char* kVersion = "1.1.1351";

/// One player's connections, with their own cache of connections and of TLS sessions, as the game has.
class Client {
public:
    Client(std::string base, std::string certificate) : base_(std::move(base)), certificate_(std::move(certificate)) {
        curl_ = curl_easy_init();
        if (!curl_) throw Error("no curl handle");
    }
    // The handle is released in the destructor, so a copy would release it twice.
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;
    ~Client() { curl_easy_cleanup(curl_); }

    /// The status, or 0 when no answer came.
    long post(const std::string& servlet, const std::string& form) {
        std::string body;
        const std::string url = base_ + servlet;
        curl_easy_setopt(curl_, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl_, CURLOPT_CAINFO, certificate_.c_str());
        curl_easy_setopt(curl_, CURLOPT_COPYPOSTFIELDS, form.c_str());
        // Setting this switches on the handle's cookie engine, so cookies from one answer go out
        // with its later requests.
        curl_easy_setopt(curl_, CURLOPT_COOKIEFILE, "");
        curl_easy_setopt(curl_, CURLOPT_TIMEOUT, 30L);
        // Without this libcurl may use signals for its timeouts, which does not work with many
        // threads.
        curl_easy_setopt(curl_, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl_, CURLOPT_WRITEDATA, &body);
        // With no write function libcurl would print answers to standard output. The plus makes
        // the lambda a plain function pointer, as the variadic call needs; returning less than
        // count would abort the transfer.
        curl_easy_setopt(
            curl_, CURLOPT_WRITEFUNCTION, +[](char* data, size_t, size_t count, void* sink) {
                static_cast<std::string*>(sink)->append(data, count);
                return count;
            });
        if (curl_easy_perform(curl_) != CURLE_OK) return 0;
        long status = 0;
        curl_easy_getinfo(curl_, CURLINFO_RESPONSE_CODE, &status);
        // Counts only the connections this transfer had to open, 0 when a kept one served it,
        // hence the sum.
        long opened = 0;
        curl_easy_getinfo(curl_, CURLINFO_NUM_CONNECTS, &opened);
        connectionsOpened += static_cast<int>(opened);
        return status;
    }

    /// By the requests so far; a kept connection serves the next one without a handshake.
    int connectionsOpened = 0;

private:
    CURL* curl_ = nullptr;
    std::string base_;
    std::string certificate_;
};

}  // namespace

/// Many players at once, each with a session, asking what a menu asks; none of these requests hashes a password.
Bench::Json Bench::accounts() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    const std::string folder = (dataFolder_ / "accounts").string();
    std::filesystem::create_directories(folder);
    Process server("quorvane-accounts",
                   {"--data-dir", folder, "--listen", "127.0.0.1:0", "--password-cost", kPasswordMegabytes},
                   dataFolder_ / "accounts.log");
    const std::string base = fmt::format("https://{}/Quorvane/", server.awaitListening());
    const std::string certificate = folder + "/certificate.pem";

    std::mutex lock;
    std::vector<double> latencies;
    int failures = 0;
    int connections = 0;
    // The extra place is the main thread's: no client starts asking before it has arrived too.
    std::barrier ready(options_.clients + 1);
    std::vector<std::jthread> clients;
    for (int index = 0; index < options_.clients; ++index) {
        clients.emplace_back([&, index] {
            Client client(base, certificate);
            const std::string id = fmt::format("bench{}", index);
            const std::string build = fmt::format("version={}&platform=1&store=0", kVersion);
            const bool entered =
                client.post("RegisterServlet", fmt::format("userId={0}&regUserId={0}&password=secret{0}&name=Bench{0}"
                                                           "&language=English&{1}",
                                                           id, build)) == 200;
            const std::vector<std::pair<std::string, std::string>> asks = {
                {"CheckUserStateServlet",
                 fmt::format("userId={}&shots=120&reloadCount=4&throwerCount=1&{}", id, build)},
                {"CheckUserServlet", fmt::format("userId={}&{}", id, build)},
                {"RankingListServlet", build},
            };
            std::vector<double> mine;
            // A failed registration counts as one failure, but the client still goes on to the
            // barrier, or the others would wait there without end.
            int failed = entered ? 0 : 1;
            ready.arrive_and_wait();
            // Connections opened for registering are left out of the figure.
            const int openedBefore = client.connectionsOpened;
            for (int request = 0; request < options_.requests; ++request) {
                // The requests take turns: with 40, the first kind is sent 14 times and the others
                // 13 times each.
                const auto& [servlet, form] = asks[request % asks.size()];
                const auto begun = Clock::now();
                if (client.post(servlet, form) != 200) ++failed;
                mine.push_back(millisecondsSince(begun));
            }
            const std::scoped_lock guard(lock);
            latencies.insert(latencies.end(), mine.begin(), mine.end());
            failures += failed;
            connections += client.connectionsOpened - openedBefore;
        });
    }
    const auto begun = Clock::now();
    ready.arrive_and_wait();
    // Destroying the threads joins them, so the totals below can be read without the lock.
    clients.clear();
    const double seconds = millisecondsSince(begun) / 1000;
    server.finish(SIGTERM);
    curl_global_cleanup();

    return {{"clients", options_.clients},
            {"requests", latencies.size()},
            {"failures", failures},
            {"connectionsOpened", connections},
            {"p99Ms", std::round(percentile(latencies, 0.99) * 100) / 100},
            {"medianMs", std::round(percentile(latencies, 0.5) * 100) / 100},
            {"requestsPerSecond", std::round(double(latencies.size()) / seconds)}};
}

}  // namespace qv
