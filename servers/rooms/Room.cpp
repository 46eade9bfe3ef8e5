/*
 * Holds one room's shared state and passes on what a member sends to the others. Calls and
 * property changes go out at once, while view states collect in `views_` and `unsentViews_` until
 * `sendStates` finds them old enough, so that method must be called regularly. `admit` tests
 * neither `full` nor `opensWith`; its caller does so first. A newcomer is brought level from
 * `state_`, `buffered_` and `views_`, and `remove` clears a leaver's share from them.
 */
#include "servers/rooms/Room.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "net/wire/Encoder.h"

namespace qv::rooms {
namespace {

using namespace net;

constexpr std::size_t kMostPropertyBytes = 1024;
constexpr std::size_t kMostListedKeys = 16;
constexpr std::size_t kMostBufferedCalls = 256;
constexpr std::size_t kMostBufferedBytes = 64 * 1024;
constexpr int kMostSceneViews = 256;
constexpr int kMostViewsPerMember = 8;
/// The last member whose view ids still fit their type.
constexpr MemberId kLastMemberId = std::numeric_limits<ViewId>::max() / kViewsPerOwner - 1;

// At most 256 + 64 * 8 = 768 views exist at once, and `catchUp` lists them all in a single
// message.
static_assert(kMostSceneViews + Room::kMostMembers * kMostViewsPerMember <= limits::kElements);

// Works on its own copy, so a throw leaves the caller's table as it was. The bound is on the
// encoded size of the whole result; with no changes this is a plain size check.
Table merged(Table properties, const Table& changes) {
    properties.merge(changes);
    Encoder encoder;
    encoder(properties);
    if (encoder.bytes().size() > kMostPropertyBytes) throw ProtocolError("too many properties");
    return properties;
}

}  // namespace

Room::Room(Outlet& outlet, const CreateRoom& request, const std::optional<std::string>& password)
    : outlet_(outlet), listedKeys_(request.listedKeys) {
    if (listedKeys_.size() > kMostListedKeys) throw ProtocolError("too many listed properties");
    state_.name = request.room;
    state_.properties = merged({}, request.properties);
    if (!password) {
        // The creator's own properties must not bring in the marker of a room that has a password.
        state_.properties.erase(kPasswordKey);
        return;
    }
    password_.emplace(*password);
    state_.properties.set(kPasswordKey, kPasswordMarker);
    listedKeys_.emplace_back(kPasswordKey);
}

// A `maxPlayers` of 0 gives a bound of 64, 10 gives 10 and 100 gives 64 again. Ids are not reused,
// so a room that has given out the last one stays full even after members leave.
bool Room::full() const {
    const int most = state_.maxPlayers > 0 ? std::min(state_.maxPlayers, kMostMembers) : kMostMembers;
    return std::ssize(state_.members) >= most || lastId_ == kLastMemberId;
}

bool Room::opensWith(const std::optional<std::string>& password) const {
    return !password_ || (password && password_->matches(*password));
}

RoomListing Room::listing() const {
    RoomListing listing{state_.name, static_cast<int>(state_.members.size()), state_.maxPlayers, {}};
    for (const std::string& key : listedKeys_) {
        if (const Value* value = state_.properties.find(key)) listing.properties.set(key, *value);
    }
    return listing;
}

MemberId Room::admit(LinkId link, std::string name, Table properties) {
    // The size check in `merged` may throw, so it comes before the id is taken or anything is
    // stored.
    const Member member{lastId_ + 1, std::move(name), merged(std::move(properties), {})};
    lastId_ = member.id;
    state_.members.push_back(member);
    links_[member.id] = link;
    sendToOthers(member.id, MemberJoined{member});
    outlet_.send(link, packForClient(RoomEntered{member.id, state_}));
    catchUp(link);
    return member.id;
}

void Room::catchUp(LinkId link) {
    for (const BufferedCall& call : buffered_) outlet_.send(link, call.packet);
    States states{.settled = true};
    for (const auto& [view, state] : views_) states.records.push_back({view, state.bytes});
    if (!states.records.empty()) outlet_.send(link, packForClient(std::move(states)));
}

void Room::remove(MemberId member) {
    links_.erase(member);
    std::erase_if(state_.members, [&](const Member& other) { return other.id == member; });
    std::erase_if(views_, [&](const auto& entry) { return ownerOf(entry.first) == member; });
    // `sendStates` looks up each queued view with `at`, which throws for a missing one, so both
    // containers must lose the views together.
    std::erase_if(unsentViews_, [&](ViewId view) { return ownerOf(view) == member; });
    // The bytes are counted off while the calls are still there to be measured.
    for (const BufferedCall& call : buffered_) {
        if (call.sender == member) bufferedBytes_ -= call.packet.bytes.size();
    }
    std::erase_if(buffered_, [&](const BufferedCall& call) { return call.sender == member; });
    sendToOthers(member, MemberLeft{member});
}

void Room::sendToOthers(MemberId sender, const ServerMessage& message) {
    const Packet packet = packForClient(message);
    for (const auto& [member, link] : links_) {
        if (member != sender) outlet_.send(link, packet);
    }
}

/// The sender has already run a call that includes itself.
void Room::relay(MemberId sender, SendCall request) {
    Packet packet = packForClient(RelayedCall{sender, std::move(request.call)});
    for (const auto& [member, link] : links_) {
        if (member != sender && request.target.includes(member, sender, state_.master())) outlet_.send(link, packet);
    }
    if (request.target.kind == Target::Kind::AllBuffered) buffer({sender, std::move(packet)});
}

void Room::buffer(BufferedCall call) {
    bufferedBytes_ += call.packet.bytes.size();
    buffered_.push_back(std::move(call));
    // Drops the oldest calls until both bounds hold. A single call above 64 KiB goes too, which
    // leaves the buffer empty and the count at 0.
    while (buffered_.size() > kMostBufferedCalls || bufferedBytes_ > kMostBufferedBytes) {
        bufferedBytes_ -= buffered_.front().packet.bytes.size();
        buffered_.pop_front();
    }
}

bool Room::change(MemberId sender, RoomChange request) {
    if (sender != state_.master()) return false;
    if (request.maxPlayers < 0) throw ProtocolError("a negative maximum of players");
    request.properties.erase(kPasswordKey);
    // Compared with the listing afterwards, so a property outside `listedKeys_` reaches the
    // members without counting as a difference for the lobby.
    const RoomListing before = listing();
    state_.properties = merged(state_.properties, request.properties);
    state_.maxPlayers = request.maxPlayers;
    sendToOthers(sender, request);
    return before.maxPlayers != state_.maxPlayers || before.properties != listing().properties;
}

void Room::change(MemberId sender, const MemberChange& request) {
    if (request.member != sender) return;
    Table& properties = std::ranges::find(state_.members, sender, &Member::id)->properties;
    properties = merged(properties, request.properties);
    sendToOthers(sender, request);
}

void Room::checkRoomFor(ViewId view) const {
    // Views are sorted by id, so those of one owner lie side by side: owner 3 has the ids from 3 *
    // `kViewsPerOwner` up to, but not including, 4 * `kViewsPerOwner`. Owner 0 is the scene.
    const ViewId first = ownerOf(view) * kViewsPerOwner;
    const auto count = std::distance(views_.lower_bound(first), views_.lower_bound(first + kViewsPerOwner));
    if (count >= (first == 0 ? kMostSceneViews : kMostViewsPerMember)) throw ProtocolError("too many views");
}

void Room::store(MemberId sender, States states, double now) {
    if (unsentViews_.empty()) oldestUnsentAt_ = now;
    for (StateRecord& record : states.records) {
        // The master writes for the scene and a member for its own views; other records are
        // skipped without an error.
        const MemberId writer = ownerOf(record.view) == kSceneOwner ? state_.master() : ownerOf(record.view);
        if (record.view <= 0 || writer != sender) continue;
        if (record.state.size() > limits::kStateBytes) throw ProtocolError("a state too long");
        if (!views_.contains(record.view)) checkRoomFor(record.view);
        ViewState& stored = views_[record.view];
        // A view is queued once however often it is written before the next sending, so only its
        // newest state goes out.
        if (!stored.unsent) unsentViews_.push_back(record.view);
        stored = {std::move(record.state), sender, states.settled, true};
    }
}

void Room::sendStates(double now) {
    if (unsentViews_.empty() || now - oldestUnsentAt_ < kGatherSeconds) return;
    for (const auto& [member, link] : links_) {
        sendStatesTo(member, link, false);
        sendStatesTo(member, link, true);
    }
    // The flags fall only after the last member is served, since each pass reads the same queue.
    for (const ViewId view : std::exchange(unsentViews_, {})) views_.at(view).unsent = false;
}

void Room::sendStatesTo(MemberId member, LinkId link, bool settled) {
    States states{.settled = settled};
    for (const ViewId view : unsentViews_) {
        const ViewState& state = views_.at(view);
        if (state.writer != member && state.settled == settled) states.records.push_back({view, state.bytes});
    }
    if (!states.records.empty()) outlet_.send(link, packForClient(std::move(states)));
}

}  // namespace qv::rooms
