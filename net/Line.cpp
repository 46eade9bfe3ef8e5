/*
 * Runs a connection on a detached thread that calls several addresses and keeps the first to open.
 * Thread and `Line` meet in `Shared`, under one mutex: the thread polls the socket and fills
 * `unread`, and the public calls use the socket only while `isOpen()`. A single deadline decides
 * how long the thread goes on: `receive` pushes it out and `close` pulls it in. The loop also
 * stops when no link is left or too much lies unread.
 */
#include "net/Line.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

#include "net/wire/Socket.h"

namespace qv::net {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr auto kPollEvery = 10ms;
constexpr auto kFarewellTime = 5s;
constexpr auto kFarewellTimeAtExit = 500ms;
/// A game that has hung must not stay in its room, least of all as the master.
constexpr auto kLongestNeglect = 120s;
// 16 << 20 is 16,777,216 bytes. Reaching it ends the line; `receive` sets the count back to 0.
constexpr std::size_t kMostUnreadBytes = 16 << 20;

}  // namespace

/// Belongs to the thread as much as to the line: a name look-up cannot be interrupted, so the thread may outlive it.
struct Line::Shared {
    explicit Shared(std::size_t links) : socket(Socket::outgoing(static_cast<int>(links))) {}

    void run(const std::vector<std::string>& addresses) {
        // Names are looked up before the lock is taken, so a slow look-up does not hold up calls
        // on the line.
        std::vector<std::optional<Address>> resolved;
        for (const std::string& text : addresses) resolved.push_back(Address::resolve(text));

        std::unique_lock lock(mutex);
        for (std::size_t i = 0; i < addresses.size(); ++i) {
            // A name that did not resolve is skipped. If none did, `links` stays empty, the loop
            // never runs and the line ends at once.
            if (resolved[i]) links[socket.open(*resolved[i])] = addresses[i];
        }
        while (!links.empty() && Clock::now() < deadline && unreadBytes < kMostUnreadBytes) {
            for (LinkEvent& event : socket.poll()) handle(event);
            // Released during the wait, so that `send`, `receive` and `close` can get in.
            lock.unlock();
            socket.wait(kPollEvery);
            lock.lock();
        }
        for (const auto& [link, text] : links) socket.abort(link);
        ended = true;
        endedChanged.notify_all();
    }

    void handle(LinkEvent& event) {
        // Drops late events of links already given up. If links 1 and 2 open in the same poll, the
        // event of 1 removes 2, and that of 2 is then ignored here.
        if (!links.contains(event.link)) return;
        switch (event.kind) {
            case LinkEvent::Kind::Opened: keepOnly(event.link); break;
            case LinkEvent::Kind::Closed: links.erase(event.link); break;
            case LinkEvent::Kind::Received:
                unreadBytes += event.bytes.size();
                unread.push_back(std::move(event.bytes));
                break;
        }
    }

    void keepOnly(LinkId winner) {
        chosen = winner;
        // Saved before `links` is rebuilt below from the winner alone.
        address = links[winner];
        for (const auto& [link, text] : links) {
            if (link != winner) socket.abort(link);
        }
        links = {{winner, address}};
    }

    // `chosen` stays set after its link closes, and `links` can still hold entries after the
    // thread has ended, so all four conditions are needed.
    bool isOpen() const { return chosen && !links.empty() && !closing && !ended; }

    std::mutex mutex;
    std::condition_variable endedChanged;
    Socket socket;
    std::map<LinkId, std::string> links;
    std::optional<LinkId> chosen;
    std::string address;
    std::vector<Bytes> unread;
    std::size_t unreadBytes = 0;
    Clock::time_point deadline = Clock::now() + kLongestNeglect;
    bool closing = false;
    bool ended = false;
};

Line::Line(std::vector<std::string> addresses) : shared_(std::make_shared<Shared>(addresses.size())) {
    // The thread holds its own reference to `Shared` and nothing of the `Line`, which may be
    // destroyed first.
    std::thread([shared = shared_, addresses = std::move(addresses)] { shared->run(addresses); }).detach();
}

Line::~Line() {
    close();
    std::unique_lock lock(shared_->mutex);
    // A line that nobody answered is not waited for. Otherwise this waits at most 500 ms, while
    // the thread may use the rest of its five seconds for the farewell.
    if (shared_->chosen) shared_->endedChanged.wait_for(lock, kFarewellTimeAtExit, [this] { return shared_->ended; });
}

void Line::send(const Packet& packet) {
    const std::lock_guard lock(shared_->mutex);
    if (shared_->isOpen()) shared_->socket.send(*shared_->chosen, packet);
}

void Line::flush() {
    const std::lock_guard lock(shared_->mutex);
    if (shared_->isOpen()) shared_->socket.flush();
}

std::vector<Bytes> Line::receive() {
    const std::lock_guard lock(shared_->mutex);
    // Each call grants another 120 seconds, but not after `close`, or reading on would prolong the
    // farewell. What arrived before the end can still be fetched after it.
    if (!shared_->closing) shared_->deadline = Clock::now() + kLongestNeglect;
    shared_->unreadBytes = 0;
    return std::exchange(shared_->unread, {});
}

void Line::close() {
    const std::lock_guard lock(shared_->mutex);
    // A second call, such as the destructor's, must not restart the farewell time.
    if (shared_->closing) return;
    // An unopened line ends at the thread's next check; an open one gets five seconds more to send
    // what is queued.
    shared_->deadline = Clock::now();
    if (shared_->isOpen()) {
        shared_->socket.closeWhenSent(*shared_->chosen);
        shared_->deadline += kFarewellTime;
    }
    // Set last, because `isOpen()` is false from here on.
    shared_->closing = true;
}

bool Line::ended() const {
    const std::lock_guard lock(shared_->mutex);
    return shared_->ended;
}

std::string Line::address() const {
    const std::lock_guard lock(shared_->mutex);
    return shared_->address;
}

int Line::roundTrip() const {
    const std::lock_guard lock(shared_->mutex);
    return shared_->isOpen() ? shared_->socket.roundTrip(*shared_->chosen) : 0;
}

}  // namespace qv::net
