/*
 * Takes a client from a server's greeting into a lobby and on towards a room. A first greeting
 * either enters the lobby on the same line or, when wanted regions live elsewhere, replaces the
 * line with one that calls their servers; the next greeting then enters the lobby with the
 * redirections kept in `followed_`. Joining or creating a room moves `state_` on before the answer
 * comes, so a second request is turned down meanwhile. Password checks leave the state alone and
 * are matched to their verdicts by order.
 */
#include <algorithm>
#include <set>

#include "net/Client.h"
#include "net/Line.h"
#include "net/wire/Sealing.h"

namespace qv::net {
namespace {

std::string clipped(const std::string& name) {
    return name.substr(0, limits::kNameBytes);
}

/// The regions that would do, the preferred one first.
std::vector<Region> wantedRegions(const Settings& settings) {
    // The preferred region can appear twice, at the front and again from the loop. That does no
    // harm: `chooseServer` collects addresses in a set, and `enterLobby` stops at the first match.
    std::vector<Region> regions;
    if (settings.preferredRegion != Region::none) regions.push_back(settings.preferredRegion);
    // A fixed region counts only if one is named; with `Region::none` the list falls through to
    // all regions.
    if (settings.hosting == Hosting::FixedRegion && !regions.empty()) return regions;
    for (int number = 0; const std::optional<Region> region = regionByNumber(number); ++number) {
        if (region != Region::none) regions.push_back(*region);
    }
    return regions;
}

// A region without a redirection is served by the name server itself. The result refers into
// `elsewhere` or `settings`, so it must not outlive them.
const std::string& serverOf(Region region, const std::vector<Redirection>& elsewhere, const Settings& settings) {
    const auto found = std::ranges::find(elsewhere, region, &Redirection::region);
    return found != elsewhere.end() ? found->address : settings.nameServer;
}

}  // namespace

void Client::handle(Greeting& message) {
    expect(ClientState::Connecting);
    greeting_ = std::move(message);
    // Redirections already followed mean that this server was chosen by the race, so it is not
    // asked to choose again.
    if (followed_) {
        enterLobby(*followed_);
    } else {
        chooseServer(greeting_.elsewhere);
    }
}

/// The servers of all wanted regions are called at once: the first to answer has the lowest ping.
void Client::chooseServer(const std::vector<Redirection>& elsewhere) {
    std::set<std::string> servers;
    for (const Region region : wantedRegions(settings)) servers.insert(serverOf(region, elsewhere, settings));
    // Regions that share an address collapse to one entry. If only the name server is left, the
    // present line will do and no second call is made.
    if (servers == std::set{settings.nameServer}) {
        enterLobby(elsewhere);
        return;
    }
    // Copied, because the next greeting overwrites `greeting_`, where the list came from.
    followed_ = elsewhere;
    hangUp();
    line_ = std::make_unique<Line>(std::vector(servers.begin(), servers.end()));
}

void Client::enterLobby(const std::vector<Redirection>& elsewhere) {
    const std::vector<Region> wanted = wantedRegions(settings);
    // Finds the first wanted region that the connected server has, so the preferred one wins if it
    // is there. The comparison is between texts, which works because the line reports the address
    // exactly as it was given.
    const auto served = std::ranges::find_if(
        wanted, [&](Region region) { return serverOf(region, elsewhere, settings) == line_->address(); });
    region_ = served != wanted.end() ? *served : wanted.front();
    state_ = ClientState::JoiningLobby;
    transmit(JoinLobby{clipped(settings.applicationId), clipped(version_), region_});
}

void Client::handle(RoomList& message) {
    // Removals go first, so a room named in both lists ends up listed.
    for (const std::string& name : message.removed) {
        std::erase_if(rooms_, [&](const RoomListing& room) { return room.name == name; });
    }
    for (RoomListing& room : message.changed) {
        const auto known = std::ranges::find(rooms_, room.name, &RoomListing::name);
        (known != rooms_.end() ? *known : rooms_.emplace_back()) = std::move(room);
    }
    // The first list completes the joining, so `rooms_` is already filled when `lobbyJoined` is
    // emitted.
    if (state_ == ClientState::JoiningLobby) {
        state_ = ClientState::InLobby;
        lobbyJoined.emit();
    }
    // The state is read again because a `lobbyJoined` handler may already have asked for a room. A
    // list that arrives while joining a room still updates `rooms_`, but silently.
    if (state_ == ClientState::InLobby) roomListChanged.emit();
}

// Empty bytes stand for no password. The seal uses the key and challenge of the latest greeting,
// so it must be made after that greeting.
Bytes Client::sealed(const std::string& password) const {
    return password.empty() ? Bytes() : sealPassword(clipped(password), greeting_.publicKey, greeting_.challenge);
}

bool Client::createRoom(const NewRoom& room) {
    const Bytes password = sealed(room.password);
    // The last test catches a password that came out of sealing empty: without it, a room meant to
    // be locked would be created open.
    if (state_ != ClientState::InLobby || room.name.empty() || password.empty() != room.password.empty()) return false;
    state_ = ClientState::JoiningRoom;
    // A password travels only sealed: the server lists a marker in its place.
    Table properties = room.properties;
    properties.erase(kPasswordKey);
    transmit(CreateRoom{clipped(room.name), clipped(playerName), playerProperties_, password, std::move(properties),
                        room.listedKeys});
    return true;
}

bool Client::joinRoom(const std::string& name, const std::string& password) {
    if (state_ != ClientState::InLobby) return false;
    state_ = ClientState::JoiningRoom;
    transmit(JoinRoom{clipped(name), clipped(playerName), playerProperties_, sealed(password)});
    return true;
}

void Client::handle(RoomRefused& message) {
    expect(ClientState::JoiningRoom);
    // Back in the lobby before the signal, so a handler can try another room at once.
    state_ = ClientState::InLobby;
    roomRefused.emit(message.reason);
}

void Client::checkPassword(const std::string& room, const std::string& password, Owner owner,
                           std::function<void(bool)> answer) {
    // Outside the lobby the question is dropped and `answer` is not called.
    if (state_ != ClientState::InLobby) return;
    // A verdict is matched to its question by position alone, so each question sent must add
    // exactly one entry, in sending order.
    passwordAnswers_.emplace_back(
        [owner = std::move(owner), answer = std::move(answer)](bool correct) { owner.run([&] { answer(correct); }); });
    transmit(CheckPassword{clipped(room), sealed(password)});
}

void Client::handle(PasswordVerdict& message) {
    if (passwordAnswers_.empty()) throw ProtocolError("an answer without a question");
    // Taken off the queue before it runs, so an answer that asks the next question finds the queue
    // in order.
    const std::function<void(bool)> answer = std::move(passwordAnswers_.front());
    passwordAnswers_.pop_front();
    answer(message.correct);
}

}  // namespace qv::net
