/*
 * Runs the room server as a child process, fills it with simulated players and measures how long
 * it takes to relay their states, and what processor time, memory and traffic that costs. Rooms
 * are dealt out to a fixed set of worker threads, which step them in rounds. The main thread moves
 * a shared phase from setting up to done, and the workers act on it. Each state carries its time
 * of sending, which a receiver in this same process subtracts from its own clock. Workers merge
 * their samples at the end, and the main thread reads them after joining.
 */
#include "tools/bench/RoomsLoad.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "engine/core/Random.h"
#include "net/wire/Messages.h"
#include "net/wire/Socket.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// 66,666 microseconds, so each player sends about 15 states a second.
constexpr auto kStreamInterval = std::chrono::microseconds(1'000'000 / 15);
/// As long as a player's state in a match.
constexpr std::size_t kStateBytes = 17;
constexpr int kWorkers = 10;
constexpr auto kLongestSetUp = 60s;

/// The room server in a process of its own, so that its core and its memory can be told apart from the players'.
class ServerProcess {
public:
    explicit ServerProcess(const std::string& program) {
        // mkdtemp writes the chosen name over the X's, so the text has to be a writable string.
        std::string folder = (fs::temp_directory_path() / "quorvane-bench-rooms-XXXXXX").string();
        if (!mkdtemp(folder.data())) throw std::runtime_error("cannot make a folder for the room server");
        folder_ = folder;
        int output[2];
        if (pipe(output) != 0) throw std::runtime_error("cannot start the room server");
        pid_ = fork();
        if (pid_ == 0) {
            dup2(output[1], STDOUT_FILENO);
            close(output[0]);
            close(output[1]);
            execl(program.c_str(), program.c_str(), "--data-dir", folder_.c_str(), "--listen", "127.0.0.1:0",
                  static_cast<char*>(nullptr));
            // Reached only when execl fails. It leaves without running the parent's exit handlers
            // in the copy, and the parent then reads the end of the pipe instead of an address.
            _exit(127);
        }
        // While the parent held this end open, its read below would not see the end of the pipe if
        // the child died.
        close(output[1]);
        std::string line;
        char byte = 0;
        while (read(output[0], &byte, 1) == 1 && byte != '\n') line += byte;
        close(output[0]);
        const std::string prefix = "listening on ";
        if (!line.starts_with(prefix)) throw std::runtime_error("the room server " + program + " did not start");
        address_ = line.substr(prefix.size());
    }

    // Waits for the process to end before removing the folder it works in. The error code keeps
    // remove_all from throwing out of a destructor.
    ~ServerProcess() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    const std::string& address() const { return address_; }

    /// Seconds of processor time so far.
    double processorSeconds() const {
        std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
        std::string text((std::istreambuf_iterator<char>(stat)), {});
        // The fields after the program's name, which is in brackets and may hold spaces.
        std::istringstream fields(text.substr(text.rfind(')') + 2));
        std::string field;
        double ticks = 0;
        // The first field after the bracket is number 3; numbers 14 and 15 are the ticks spent in
        // user and in kernel mode. At 100 ticks a second, 250 and 50 make 3 seconds.
        for (int number = 3; number <= 15 && fields >> field; ++number) {
            if (number >= 14) ticks += std::stod(field);
        }
        return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
    }

    double peakMegabytes() const {
        std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
        for (std::string line; std::getline(status, line);) {
            // The kernel gives the peak in kilobytes: 20480 becomes 20.
            if (line.starts_with("VmHWM:")) return std::stod(line.substr(6)) / 1024;
        }
        return 0;
    }

private:
    fs::path folder_;
    pid_t pid_ = -1;
    std::string address_;
};

// Players are seated in the first phase, stream from the second on, and have their delays recorded
// only in the third. The last one ends the workers' loops; a worker that fails sets it too.
enum class Phase { SettingUp, WarmingUp, Measuring, Done };

// One instance serves all threads. The address is set before the rooms and workers exist and only
// read after that; the other two change while threads run, so they are atomic.
struct Shared {
    net::Address server;
    std::atomic<Phase> phase = Phase::SettingUp;
    std::atomic<int> seated = 0;
};

/// One room of players, who share a socket: each of them is a link of its own to the server.
class RoomOfPlayers {
public:
    RoomOfPlayers(int number, int players, Shared& shared, std::uint64_t seed)
        : name_("room " + std::to_string(number)), socket_(net::Socket::outgoing(players)), shared_(shared) {
        Random random(seed);
        const Clock::time_point start = Clock::now();
        for (int index = 0; index < players; ++index) {
            Player& player = players_[socket_.open(shared.server)];
            player.creator = index == 0;
            // Spreads the players' first sends over one interval, so that they do not all fall on
            // the same moment.
            player.nextSend = start + std::chrono::microseconds(random.integer(0, kStreamInterval.count()));
        }
    }

    // Takes no lock, so only one thread at a time may step a room. The flush comes last, after the
    // replies and the states of this round.
    void step(std::vector<double>& delays) {
        for (net::LinkEvent& event : socket_.poll()) {
            if (event.kind == net::LinkEvent::Kind::Received) receive(event.link, event.bytes, delays);
            if (event.kind == net::LinkEvent::Kind::Closed)
                throw std::runtime_error("the room server dropped a player");
        }
        if (shared_.phase.load() != Phase::SettingUp) stream();
        socket_.flush();
    }

    std::size_t bytesReceived() const { return socket_.bytesReceived(); }

private:
    struct Player {
        bool creator = false;
        // Set while a request to create or join is out, so that further room lists do not repeat
        // it; a refusal clears it, and the next list leads to another try.
        bool joining = false;
        // 0 until the player has entered the room, which also keeps it from streaming.
        net::ViewId view = 0;
        Clock::time_point nextSend;
        std::uint8_t step = 0;
    };

    void send(net::LinkId link, const net::ClientMessage& message) { socket_.send(link, net::packForServer(message)); }

    // Takes a player through its entry: a greeting is answered with the lobby, a room list with
    // creating or joining, and entering counts the player as seated. Guests wait until a list
    // names their room, since the creator has to make it first. An unknown link throws.
    void receive(net::LinkId link, const net::Bytes& bytes, std::vector<double>& delays) {
        Player& player = players_.at(link);
        net::ServerMessage message = net::unpackFromServer(bytes);
        if (std::holds_alternative<net::Greeting>(message)) {
            send(link, net::JoinLobby{"bench", "1.0", net::Region::eu});
        } else if (const auto* list = std::get_if<net::RoomList>(&message); list && !player.view) {
            const bool listed =
                std::ranges::any_of(list->changed, [&](const auto& room) { return room.name == name_; });
            if (player.creator && !player.joining) {
                player.joining = true;
                send(link, net::CreateRoom{.room = name_, .playerName = "host"});
            } else if (listed && !player.joining) {
                player.joining = true;
                send(link, net::JoinRoom{.room = name_, .playerName = "guest"});
            }
        } else if (std::holds_alternative<net::RoomRefused>(message)) {
            player.joining = false;
        } else if (const auto* entered = std::get_if<net::RoomEntered>(&message)) {
            // Were there 1000 views to an owner, player 3 would get view 3001.
            player.view = entered->you * net::kViewsPerOwner + 1;
            ++shared_.seated;
        } else if (const auto* states = std::get_if<net::States>(&message)) {
            if (shared_.phase.load() != Phase::Measuring) return;
            const auto now = Clock::now().time_since_epoch();
            for (const net::StateRecord& record : states->records) {
                std::int64_t sent = 0;
                // Too short to hold the 8 bytes of the stamp.
                if (record.state.size() < sizeof sent) continue;
                std::memcpy(&sent, record.state.data(), sizeof sent);
                // Sender and receiver read the same steady clock, so the difference is the true
                // delay; a stamp 2,500,000 ns old gives 2.5 ms.
                delays.push_back(std::chrono::duration<double, std::milli>(now - Clock::duration(sent)).count());
            }
        }
    }

    /// Every state differs from the last, as a running player's does.
    void stream() {
        const Clock::time_point now = Clock::now();
        for (auto& [link, player] : players_) {
            if (!player.view || now < player.nextSend) continue;
            // Counts on from the planned time and not from now, so a late round does not lower the
            // rate: a player who is behind sends one state a round until it has caught up.
            player.nextSend += kStreamInterval;
            net::Bytes state(kStateBytes, ++player.step);
            // Read anew for each player, so that time spent on the earlier ones in this loop does
            // not count as delay. It overwrites the first 8 of the 17 bytes; the rest keep the
            // step number.
            const std::int64_t stamp = Clock::now().time_since_epoch().count();
            std::memcpy(state.data(), &stamp, sizeof stamp);
            send(link, net::States{.settled = false, .records = {{player.view, std::move(state)}}});
        }
    }

    std::string name_;
    net::Socket socket_;
    Shared& shared_;
    std::map<net::LinkId, Player> players_;
};

std::string besideThisProgram(const std::string& name) {
    return (fs::read_symlink("/proc/self/exe").parent_path() / name).string();
}

// Reorders the caller's samples, which does not change a later call's result. The rank is rounded
// down: for 200 samples and a share of 0.99 it is 197, counted from 0. No samples give 0.
double percentile(std::vector<double>& samples, double share) {
    if (samples.empty()) return 0;
    const auto rank = static_cast<std::size_t>(share * static_cast<double>(samples.size() - 1));
    std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(rank), samples.end());
    return samples[rank];
}

}  // namespace

nlohmann::json benchRooms(const RoomsLoadOptions& options) {
    // Declared before the rooms, so it is destroyed after them, and the server is stopped on an
    // exception too.
    const ServerProcess server(options.server.empty() ? besideThisProgram("quorvane-rooms") : options.server);
    Shared shared;
    shared.server = net::Address::resolve(server.address()).value();

    std::vector<std::unique_ptr<RoomOfPlayers>> rooms;
    for (int number = 0; number < options.rooms; ++number) {
        rooms.push_back(std::make_unique<RoomOfPlayers>(number, options.playersPerRoom, shared, number + 1));
    }
    const int players = options.rooms * options.playersPerRoom;

    std::mutex merging;
    std::vector<double> delays;
    // Each entry is written only by the worker that owns the room and read after the workers are
    // joined, so no lock is needed.
    std::vector<std::size_t> bytesAtStart(rooms.size()), bytesAtEnd(rooms.size());
    std::exception_ptr failure;
    {
        std::vector<std::jthread> workers;
        for (int worker = 0; worker < kWorkers; ++worker) {
            workers.emplace_back([&, worker] {
                std::vector<double> own;
                Phase seen = Phase::SettingUp;
                try {
                    while (seen != Phase::Done) {
                        const Phase phase = shared.phase.load();
                        // Deals the rooms out in strides, so no two workers touch the same one: of
                        // 25 rooms, worker 3 has 3, 13 and 23.
                        for (std::size_t room = worker; room < rooms.size(); room += kWorkers) {
                            // The phase is read once a round, so the count is taken just once, in
                            // the round where the change is noticed and before that round's step.
                            if (phase != seen && phase == Phase::Measuring)
                                bytesAtStart[room] = rooms[room]->bytesReceived();
                            if (phase != seen && phase == Phase::Done) bytesAtEnd[room] = rooms[room]->bytesReceived();
                            rooms[room]->step(own);
                        }
                        seen = phase;
                        // Keeps the thread from spinning. A state that arrives during the pause
                        // waits for the next round, and that wait is part of its measured delay.
                        std::this_thread::sleep_for(500us);
                    }
                } catch (...) {
                    // Ending the phase stops the other workers and the wait for seats; the main
                    // thread rethrows the exception after joining them.
                    const std::lock_guard lock(merging);
                    failure = std::current_exception();
                    shared.phase = Phase::Done;
                }
                const std::lock_guard lock(merging);
                delays.insert(delays.end(), own.begin(), own.end());
            });
        }

        const Clock::time_point setUpEnds = Clock::now() + kLongestSetUp;
        // Ends when everyone is seated, when a worker has failed, or when the time for setting up
        // is over.
        while (shared.seated < players && shared.phase != Phase::Done && Clock::now() < setUpEnds) {
            std::this_thread::sleep_for(10ms);
        }
        if (shared.seated == players) {
            shared.phase = Phase::WarmingUp;
            std::this_thread::sleep_for(std::chrono::duration<double>(options.warmUp));
        }
        const double processorAtStart = server.processorSeconds();
        const Clock::time_point measuringSince = Clock::now();
        if (shared.seated == players && shared.phase != Phase::Done) {
            shared.phase = Phase::Measuring;
            std::this_thread::sleep_for(std::chrono::duration<double>(options.seconds));
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - measuringSince).count();
        // Processor seconds per real second: 3 in a measurement of 10 s are 0.3 of a core. It is
        // read before the phase ends, while the players are still streaming.
        const double cores = (server.processorSeconds() - processorAtStart) / seconds;
        shared.phase = Phase::Done;
        // Joins the workers; only then are the failure, the delays and the byte counts complete.
        workers.clear();
        // Goes before the check of the seats, so that the cause is reported rather than the
        // missing players it may have led to.
        if (failure) std::rethrow_exception(failure);
        if (shared.seated < players) {
            throw std::runtime_error(
                fmt::format("only {} of {} players found their rooms", shared.seated.load(), players));
        }

        std::size_t received = 0;
        for (std::size_t room = 0; room < rooms.size(); ++room) received += bytesAtEnd[room] - bytesAtStart[room];
        // 3,000,000 bytes for 100 players in 10 s make 3000 each a second.
        const double perPlayer = static_cast<double>(received) / players / seconds;
        return {
            {"scenario", "rooms"},
            {"players", players},
            {"rooms", options.rooms},
            {"seconds", seconds},
            {"serverCores", cores},
            {"serverPeakMegabytes", server.peakMegabytes()},
            {"relayedStates", delays.size()},
            {"relayDelayMedianMs", percentile(delays, 0.5)},
            {"relayDelayP99Ms", percentile(delays, 0.99)},
            {"downBytesPerSecondPerPlayer", perPlayer},
        };
    }
}

}  // namespace qv
