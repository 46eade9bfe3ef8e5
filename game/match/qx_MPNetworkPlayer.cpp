/*
 * Keeps the players of a match in one registry and applies the kills, respawns, shots and drops
 * that arrive for them. A player is known by the member id of his view's owner, and his parts are
 * looked up in his rig on demand, with the event hub kept once found. RefreshPlayers removes those
 * whose owner has gone, so it runs before the list is used for a full game state. Teammates stay
 * marked on the map, while an enemy's marker shows for a few seconds after a shot.
 */
#include "game/match/qx_MPNetworkPlayer.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/battle/SceneController.h"
#include "game/match/qx_MPItemList.h"
#include "game/match/qx_MPMaster.h"
#include "game/match/qx_MPPlayerSpawner.h"
#include "game/match/qx_MPPlayerStats.h"
#include "game/match/qx_MPTeamManager.h"
#include "game/player/qx_PlayerDamageHandler.h"
#include "game/player/qx_PlayerItemDropper.h"
#include "game/player/qx_Shooter.h"
#include "kit/events/qx_PlayerEventHandler.h"
#include "kit/inventory/qx_PlayerInventory.h"
#include "kit/minimap/MapItem.h"
#include "kit/movement/qx_Controller.h"
#include "kit/spawning/Respawner.h"
#include "kit/weapons/Shooter.h"
#include "kit/weapons/WeaponSelector.h"
#include "kit/weapons/qx_Weapon.h"
#include "net/Client.h"
#include "net/wire/StateStream.h"

namespace qv {

QV_COMPONENT(qx_MPNetworkPlayer, Component) {
    fields.add("PersistAcrossScenes", &qx_MPNetworkPlayer::PersistAcrossScenes);
}

namespace {

constexpr int kLocalPlayerLayer = 30;
constexpr float kRevealSeconds = 6;
/// A level is far smaller than this.
constexpr float kFarthestPlace = 100'000;
// A drop of exactly this many units is still accepted.
constexpr int kMostUnits = 10'000;

// Handles go empty when their player is destroyed and stay in the list until RefreshPlayers erases
// them, so readers must test each one.
std::vector<Handle<qx_MPNetworkPlayer>>& registry() {
    static std::vector<Handle<qx_MPNetworkPlayer>> players;
    return players;
}

// Searches from the root down, so the part may sit anywhere in the rig, beside or above the player
// component. Callers must expect null.
template <class T>
T* inRig(const SceneObject& object) {
    return const_cast<SceneObject&>(object).root().getInChildren<T>();
}

}  // namespace

// A sorted copy, so the registry may change while a caller walks it. The pointers themselves last
// only as long as the players do.
std::vector<qx_MPNetworkPlayer*> qx_MPNetworkPlayer::Players() {
    std::vector<qx_MPNetworkPlayer*> players;
    for (const Handle<qx_MPNetworkPlayer>& player : registry()) {
        if (player) players.push_back(player.get());
    }
    std::ranges::stable_sort(players, {}, &qx_MPNetworkPlayer::ID);
    return players;
}

qx_MPNetworkPlayer* qx_MPNetworkPlayer::Get(int id) {
    // A player without a view has id 0, so a search for 0 would otherwise find him.
    if (id <= 0) return nullptr;
    for (const Handle<qx_MPNetworkPlayer>& player : registry()) {
        if (player && player->ID() == id) return player.get();
    }
    return nullptr;
}

// Compares roots, so any object inside a rig, such as a weapon or a collider, leads to its player.
qx_MPNetworkPlayer* qx_MPNetworkPlayer::Get(const SceneObject* object) {
    if (!object) return nullptr;
    const SceneObject& root = const_cast<SceneObject*>(object)->root();
    for (const Handle<qx_MPNetworkPlayer>& player : registry()) {
        if (player && &player->object().root() == &root) return player.get();
    }
    return nullptr;
}

std::string qx_MPNetworkPlayer::GetName(int playerID) {
    const net::Member* member = net::client().member(playerID);
    if (!member) return "Unknown";
    // The bare name "Player" gets the id added to tell its bearers apart: member 7 becomes "Player
    // 7".
    return member->name == "Player" ? fmt::format("Player {}", playerID) : member->name;
}

void qx_MPNetworkPlayer::RefreshPlayers() {
    const bool inRoom = net::client().inRoom();
    for (const Handle<qx_MPNetworkPlayer>& player : registry()) {
        if (!player) continue;
        const net::NetworkView* view = player->view();
        // Outside a room a view is enough to stay. Inside one, its owner must also be a member.
        const bool ownerIsHere = view && (!inRoom || net::client().member(view->ownerId()));
        // Destroyed at once, so that the handles are empty when the next step erases them and the
        // loop after it meets no leftover player.
        if (!ownerIsHere) player->object().root().destroyNow();
    }
    std::erase_if(registry(), [](const Handle<qx_MPNetworkPlayer>& player) { return !player; });
    for (qx_MPNetworkPlayer* player : Players()) player->RefreshComponents();
}

// Run by the master alone. Each player gets a place of his own, drawn from those of his team, and
// leaves the platform he stood on first.
void qx_MPNetworkPlayer::TransmitRespawnAll() {
    if (!net::client().isMaster()) return;
    for (qx_MPNetworkPlayer* player : Players()) {
        player->Player().Platform.set(nullptr);
        const Placement placement = qx_MPPlayerSpawner::GetRandomPlacement(player->TeamNumber);
        player->call("ReceivePlayerRespawn", net::Target::all(), placement.position, placement.rotation);
    }
}

void qx_MPNetworkPlayer::TransmitUnFreezeAll() {
    if (!net::client().isMaster()) return;
    for (qx_MPNetworkPlayer* player : Players()) player->Player().SetWeapon.forceStop();
    // Sent through the match master, because the unfreeze handler is registered there and not on
    // the players.
    if (qx_MPMaster* master = qx_MPMaster::Instance()) master->call("ReceiveUnFreeze", net::Target::all());
}

// The id of the member who owns the view, not of the view itself; 0 without a view.
int qx_MPNetworkPlayer::ID() const {
    const net::NetworkView* through = view();
    return through ? through->ownerId() : 0;
}

// The fallback covers an owner who is not in the room as well as a property that he has not set.
int qx_MPNetworkPlayer::ownerProperty(const char* key, int fallback) const {
    const net::Member* owner = net::client().member(ID());
    if (!owner) return fallback;
    return owner->properties.get<int>(std::string(key)).value_or(fallback);
}

int qx_MPNetworkPlayer::Ping() const {
    return ownerProperty("Ping", 0);
}

int qx_MPNetworkPlayer::PlayerLv() const {
    return ownerProperty("PlayerLv", 1);
}

// Decided by the layer of the rig's root, not by who owns the view, so a change of that layer
// changes the answer.
bool qx_MPNetworkPlayer::isLocal() const {
    return object().root().layer() == kLocalPlayerLayer;
}

bool qx_MPNetworkPlayer::PoseFromOwner() const {
    return view() && view()->isMine();
}

// Team 0 means no side: two players who both have 0 are not teammates.
bool qx_MPNetworkPlayer::isTeammate() const {
    return TeamNumber != 0 && SceneController::instance && TeamNumber == SceneController::instance->teamNumber;
}

qx_MPTeam* qx_MPNetworkPlayer::Team() const {
    return qx_MPTeamManager::GetTeam(TeamNumber);
}

// Found at the first call and searched for again if the hub is destroyed. A rig without one
// throws, so callers need no null check.
qx_PlayerEventHandler& qx_MPNetworkPlayer::Player() const {
    if (!hub_) const_cast<Handle<qx_PlayerEventHandler>&>(hub_) = inRig<qx_PlayerEventHandler>(object());
    if (!hub_) throw Error("{} has no event hub", object().path());
    return *hub_;
}

qx_Controller* qx_MPNetworkPlayer::Controller() const {
    return inRig<qx_Controller>(object());
}

qx_MPPlayerStats* qx_MPNetworkPlayer::Stats() const {
    return inRig<qx_MPPlayerStats>(object());
}

WeaponSelector* qx_MPNetworkPlayer::WeaponHandler() const {
    return inRig<WeaponSelector>(object());
}

qx_PlayerDamageHandler* qx_MPNetworkPlayer::DamageHandler() const {
    return inRig<qx_PlayerDamageHandler>(object());
}

qv::Respawner* qx_MPNetworkPlayer::Respawner() const {
    return inRig<qv::Respawner>(object());
}

qx_PlayerItemDropper* qx_MPNetworkPlayer::ItemDropper() const {
    return inRig<qx_PlayerItemDropper>(object());
}

// Looks on the player's own object only, unlike the lookups that search the whole rig.
qx_PlayerInventory* qx_MPNetworkPlayer::Inventory() const {
    return object().get<qx_PlayerInventory>();
}

qv::Collider* qx_MPNetworkPlayer::Collider() const {
    return object().getInChildren<qv::Collider>();
}

bool qx_MPNetworkPlayer::IsCloseTo(const qv::Collider& otherCollider, float distance) const {
    const qv::Collider* own = Collider();
    if (!own) return false;
    const qx_Controller* controller = Controller();
    // The reach is never less than the player's own radius, widened by the skin if he has a
    // controller, so a small distance cannot miss a collider he touches.
    const float reach = std::max(distance, Player().Radius.get() + (controller ? qx_Controller::kSkinWidth : 0.f));
    const Bounds bounds = otherCollider.bounds();
    const Vec3 centre = own->bounds().center();
    // Clamping gives the point of the box nearest to the centre. With a box from 0 to 1 along x
    // and a centre beside it at 1.5, that point is at 1 and the gap is 0.5, which is close for a
    // reach of 0.6.
    if (glm::distance(glm::clamp(centre, bounds.min, bounds.max), centre) < reach) return true;
    const Vec3 halfHeight(0, Player().Height.get() / 2, 0);
    // Also close if the box holds the centre or a point half a height above or below it, which
    // catches a box at head or feet that the centre is too far from.
    return bounds.contains(centre) || bounds.contains(centre - halfHeight) || bounds.contains(centre + halfHeight);
}

// Goes through the one-argument SetPosition, which the local player overrides, so a derived
// class's rule applies here too.
void qx_MPNetworkPlayer::SetPosition(Vec3 position, Quat rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

void qx_MPNetworkPlayer::SetPosition(Vec3 position) {
    object().setPosition(position);
}

void qx_MPNetworkPlayer::SetRotation(Quat rotation) {
    const Vec3 euler = toEuler(rotation);
    // The hub takes two angles, so any roll in the rotation is dropped.
    Player().Rotation.set({euler.x, euler.y});
}

// Ties respawns to the spawn points of the player's team. It has to run again when the team
// changes, as the tag is a copy of the team's name.
void qx_MPNetworkPlayer::RefreshComponents() {
    if (qv::Respawner* respawner = Respawner()) {
        respawner->spawnMode = Respawner::SpawnMode::SpawnPoint;
        if (qx_MPTeamManager::Exists()) respawner->spawnPointTag = qx_MPTeamManager::GetTeamName(TeamNumber);
    }
}

// The shooters hold copies of the team number, so this must follow any change of TeamNumber.
void qx_MPNetworkPlayer::RefShooterTeamNumber() {
    for (qx_Shooter* shooter : object().getAllInChildren<qx_Shooter>()) shooter->teamNumber = TeamNumber;
}

void qx_MPNetworkPlayer::RefMapItem() {
    // Team and layer are read when the delay is over, not at the call, so a change made in between
    // still counts.
    after(1, this, [this] { makeMapItem(); });
}

void qx_MPNetworkPlayer::makeMapItem() {
    if (!SceneController::instance || isLocal()) return;
    // The old marker goes first, so that repeated refreshes do not leave two on one player.
    if (mapItem_) mapItem_->destroyNow();
    mapItem_ = MapItem::addTo(object(), isTeammate() ? MapItem::kFriend : MapItem::kEnemy);
    if (!isTeammate()) setMapItemVisibel(false);
}

void qx_MPNetworkPlayer::setMapItemVisibel(bool isShow) {
    if (!SceneController::instance || isTeammate() || !mapItem_) return;
    // Every shot starts the time afresh: shots at 0 and 4 seconds keep the marker up until 10.
    if (isShow) mapLeftTime_ = kRevealSeconds;
    mapItem_->shown = isShow;
}

void qx_MPNetworkPlayer::onWake() {
    // One entry per rig: a second player component under the same root is not added.
    if (!Get(&object()) && std::ranges::find(registry(), Handle(this)) == registry().end()) registry().push_back(this);
    if (PersistAcrossScenes) object().root().keepAcrossScenes();
    accept("ReceivePlayerKill", net::From::Master, [this] { ReceivePlayerKill(); });
    accept("ReceivePlayerRespawn", net::From::Master, &qx_MPNetworkPlayer::ReceivePlayerRespawn);
    accept("ReceiveDropItem", net::From::Master, &qx_MPNetworkPlayer::ReceiveDropItem);
    accept("FireWeapon", net::From::ViewOwner, &qx_MPNetworkPlayer::FireWeapon);
}

void qx_MPNetworkPlayer::onStart() {
    InitShooters();
    RefMapItem();
    RefShooterTeamNumber();
}

void qx_MPNetworkPlayer::onUpdate() {
    if (mapLeftTime_ <= 0) return;
    mapLeftTime_ -= Time::delta();
    // Runs once, in the frame that crosses zero: 0.01 left less a frame of 0.02 gives -0.01, and
    // the next update returns early.
    if (mapLeftTime_ <= 0) setMapItemVisibel(false);
}

void qx_MPNetworkPlayer::InitShooters() {
    shooters_.clear();
    for (Shooter* shooter : object().getAllInChildren<Shooter>(Inactive::Include)) {
        const int index = shooter->weapon().index;
        // The first shooter found for a weapon index is the one used. Later ones with the same
        // index are neither prepared nor stored.
        if (shooters_.contains(index)) continue;
        prepareShooter(*shooter, index);
        shooters_[index] = shooter;
    }
}

void qx_MPNetworkPlayer::FireWeapon(int, Vec3, Quat) {
    ++Shots;
    setMapItemVisibel(true);
}

void qx_MPNetworkPlayer::ReceivePlayerKill() {
    if (net::client().isMaster()) return;
    // The master relays no health that has run out, only the kill.
    if (qx_PlayerDamageHandler* handler = DamageHandler()) {
        // Health is emptied before Die, so whatever that sets off sees a player with none left.
        handler->setCurrentHealth(Tenths{});
        handler->Die();
    }
}

void qx_MPNetworkPlayer::ReceivePlayerRespawn(Vec3 position, Quat rotation) {
    if (isLocal() && SceneController::instance && SceneController::instance->hero) {
        // The weapon is handed out half a second after the respawn. The scene controller is tested
        // again then, since the battle may have been left meanwhile.
        after(0.5f, SceneController::instance.get(), [] {
            if (SceneController::instance) SceneController::instance->setPlayerWeapon();
        });
    }
    // The master moves the rig directly, while the others go through the respawner. The closing
    // SetPosition runs for both and also turns the view.
    if (net::client().isMaster()) {
        object().root().setPose(position, rotation);
    } else if (qv::Respawner* respawner = Respawner()) {
        respawner->Respawn({position, rotation});
    }
    SetPosition(position, rotation);
}

void qx_MPNetworkPlayer::ReceiveDropItem(const std::string& itemTypeName, Vec3 targetPosition, float targetYaw,
                                         int playerID, int itemID, int unitAmount) {
    qx_PlayerItemDropper* dropper = ItemDropper();
    // At most one drop a second is taken per player. The wait starts only with a drop that passes
    // all the checks, so a refused one does not block the next.
    if (playerID != ID() || !dropper || Time::now() < nextDropTime_) return;
    const qx_MPItemList* items = qx_MPItemList::Instance();
    const ItemType* type = items ? items->getItemTypeByItemId(itemTypeName) : nullptr;
    // A NaN coordinate fails this comparison as well and refuses the drop.
    const bool inLevel = glm::all(glm::lessThan(glm::abs(targetPosition), Vec3(kFarthestPlace)));
    if (!type || !inLevel || unitAmount < 0 || unitAmount > kMostUnits || !std::isfinite(targetYaw)) return;
    nextDropTime_ = Time::now() + 1;
    // The master took the item off its copy of this player, and every other copy lets go of it too: the player's own
    // game would leave a swapped weapon in his hands, and his shots with it would come to nothing; an avatar would
    // carry it into the next master's hands.
    auto* inventory = dropper->object().getInParents<qx_PlayerInventory>();
    if (inventory && inventory->holds(*type)) inventory->TryRemoveItem(*type);
    dropper->dropAt(*type, targetPosition, targetYaw, itemID, unitAmount);
}

// The one list of activities that are mirrored. The visitor gets the hub's live activity and not a
// copy, together with the name that goes with it.
void qx_MPNetworkPlayer::forEachMirroredActivity(
    const std::function<void(Activity&, const std::string&)>& visitor) const {
    qx_PlayerEventHandler& hub = Player();
    visitor(hub.Crouch, "Crouch");
    visitor(hub.Run, "Run");
    visitor(hub.Attack, "Attack");
    visitor(hub.Zoom, "Zoom");
    visitor(hub.Reload, "Reload");
    visitor(hub.Climb, "Climb");
    visitor(hub.OutOfControl, "OutOfControl");
}

// The order of these calls is the order in the stream, so both ends must agree on it, and a new
// field has to go in before the end.
void qx_MPNetworkPlayer::State::serialize(net::StateStream& stream) {
    stream.field(platformId);
    stream.field(position, 0.01f);
    stream.field(rotation, 0.1f);
    stream.field(velocity, 0.01f);
    stream.field(moveInput, 0.01f);
    stream.field(weaponIndex);
    stream.end();
}

}  // namespace qv
