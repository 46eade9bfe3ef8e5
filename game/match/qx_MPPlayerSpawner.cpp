/*
 * Turns a table of replicated stats into a player object on this client. Waking hides the players
 * placed in the scene, fills the registry of types and opens the master's spawn message. After
 * that a body comes either from that message or from a game state, and both paths end in
 * InstantiatePlayerPrefab, which needs the registry to resolve the type's name. The static entry
 * points reach the spawner through instance_, which is set on enabling and cleared on disabling.
 * Respawns are decided on the master, which sends the chosen placement through the player's own
 * network object.
 */
#include "game/match/qx_MPPlayerSpawner.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/Template.h"
#include "engine/core/Text.h"
#include "engine/core/Timer.h"
#include "engine/core/World.h"
#include "game/battle/BattleMgr.h"
#include "game/battle/SceneController.h"
#include "game/foundation/config/ScenePo.h"
#include "game/foundation/ui/LocalizationText.h"
#include "game/hud/BattleView.h"
#include "game/match/qx_DMPlayerStats.h"
#include "game/match/qx_MPDebug.h"
#include "game/match/qx_MPLocalPlayer.h"
#include "game/match/qx_MPPickupManager.h"
#include "game/match/qx_MPRemotePlayer.h"
#include "game/match/qx_MPTeamManager.h"
#include "kit/events/qx_PlayerEventHandler.h"
#include "kit/spawning/qx_SpawnPoint.h"
#include "kit/weapons/WeaponSelector.h"
#include "net/Client.h"

namespace qv {

void qx_MPPlayerType::describe(Fields<qx_MPPlayerType>& fields) {
    fields.add("name", &qx_MPPlayerType::name)
        .add("LocalPrefab", &qx_MPPlayerType::LocalPrefab)
        .add("RemotePrefab", &qx_MPPlayerType::RemotePrefab);
}

void qx_MPPlayerSpawner::AddedPrefab::describe(Fields<AddedPrefab>& fields) {
    fields.add("Prefab", &AddedPrefab::Prefab).add("ParentName", &AddedPrefab::ParentName);
}

void qx_MPPlayerSpawner::AddedComponent::describe(Fields<AddedComponent>& fields) {
    fields.add("ComponentName", &AddedComponent::ComponentName).add("TransformName", &AddedComponent::TransformName);
}

void qx_MPPlayerSpawner::Additions::describe(Fields<Additions>& fields) {
    fields.add("prefabs", &Additions::prefabs).add("components", &Additions::components);
}

// registry_ is left out on purpose of use: it is derived from AvailablePlayerTypes each time
// ValidatePlayerTypes runs.
QV_COMPONENT(qx_MPPlayerSpawner, Component) {
    fields.add("AvailablePlayerTypes", &qx_MPPlayerSpawner::AvailablePlayerTypes)
        .add("localAdditions", &qx_MPPlayerSpawner::localAdditions)
        .add("remoteAdditions", &qx_MPPlayerSpawner::remoteAdditions);
}

namespace {

constexpr float kFreeRadius = 0.2f;

/// Owner 3's player is view 3001.
constexpr net::ViewId playerViewOf(net::MemberId owner) {
    // The id follows from the owner alone, so InstantiateMissingPlayerPrefabs can look for a
    // body's view without knowing the body, and AddNetworkViewToPlayer arrives at the same number.
    return owner * net::kViewsPerOwner + 1;
}
constexpr const char* kLocalModel = "Prefab/Model/Player/MPPlayerMobile";

/// The components that content may have added to every player, by name.
const std::map<std::string, void (*)(SceneObject&), std::less<>>& addableComponents() {
    // Content names components by string, so a component needs an entry here before it can be
    // added; AddComponents logs an error for any other name.
    static const std::map<std::string, void (*)(SceneObject&), std::less<>> adders{
        {"qx_MPPlayerStats", [](SceneObject& object) { object.add<qx_MPPlayerStats>(); }},
        {"qx_DMPlayerStats", [](SceneObject& object) { object.add<qx_DMPlayerStats>(); }},
    };
    return adders;
}

/// The lines that greet this client's own player in the room, in the match chat.
void welcome(int teamNumber) {
    const net::RoomState* room = net::client().room();
    // The room is looked up again here because greet defers this call, and the client may have
    // left in the meantime.
    if (!room) return qx_MPDebug::Log("Not in a room.");
    const int count = net::client().playerCount();
    qx_MPDebug::Log(
        fmt::format("Welcome to '{}' with {}{}.", room->name, count, count == 1 ? " player (you)" : " players"));
    if (qx_MPTeamManager::Exists() && teamNumber > 0) {
        std::string name = qx_MPTeamManager::GetTeamName(teamNumber);
        // The parameter is unsigned char because std::toupper is undefined for negative values,
        // which a plain char can hold.
        std::ranges::transform(name, name.begin(), [](unsigned char c) { return std::toupper(c); });
        qx_MPDebug::Log("Your team is: " + name);
    }
}

}  // namespace

void qx_MPPlayerSpawner::onWake() {
    DeactivateScenePlayers();
    ValidatePlayerTypes();
    // Comes after ValidatePlayerTypes, since the handler resolves its type name through the
    // registry.
    accept("ReceiveInitialSpawnInfo", net::From::Master, &qx_MPPlayerSpawner::ReceiveInitialSpawnInfo);
}

void qx_MPPlayerSpawner::onEnable() {
    instance_ = this;
    net::client().memberLeft.connect(this, [](const net::Member&) { qx_MPNetworkPlayer::RefreshPlayers(); });
}

void qx_MPPlayerSpawner::onDisable() {
    net::client().memberLeft.disconnect(this);
    // The handle is cleared only if it still points here, so a spawner that is disabled after
    // another was enabled does not remove the newer one.
    if (instance_.get() == this) instance_ = nullptr;
}

// Takes the first listed type whether or not it was registered, while the lookup by name sees
// registered types only.
const qx_MPPlayerType* qx_MPPlayerSpawner::GetDefaultPlayerType() {
    const qx_MPPlayerSpawner* spawner = Instance();
    return spawner && !spawner->AvailablePlayerTypes.empty() ? &spawner->AvailablePlayerTypes.front() : nullptr;
}

const qx_MPPlayerType* qx_MPPlayerSpawner::GetPlayerTypeByName(const std::string& name) {
    const qx_MPPlayerSpawner* spawner = Instance();
    if (!spawner) return nullptr;
    const auto found = spawner->registry_.find(name);
    if (found != spawner->registry_.end()) return found->second;
    log::error(
        "Error (qx_MPPlayerSpawner) Failed to get player type '{}'. Make sure this object exists in your "
        "MPPlayerSpawner->PlayerTypes list.",
        name);
    return nullptr;
}

const qx_MPPlayerType* qx_MPPlayerSpawner::GetPlayerTypeFromHashtable(const net::Table& table) {
    const std::optional<std::string> name = table.get<std::string>("Type");
    if (!name || name->empty()) {
        log::error("Error (qx_MPPlayerSpawner) Failed to extract playerTypeName.");
        return nullptr;
    }
    const qx_MPPlayerType* type = GetPlayerTypeByName(*name);
    // Without a spawner the lookup returns null silently, so this is the only message in that
    // case; for an unregistered name it follows the lookup's own error.
    if (!type) log::error("Error (qx_MPPlayerSpawner) Failed to get playerType.'{}'.", *name);
    return type;
}

Placement qx_MPPlayerSpawner::GetRandomPlacement(int teamNumber) {
    const std::string tag =
        teamNumber > 0 && qx_MPTeamManager::Exists() ? qx_MPTeamManager::GetTeamName(teamNumber) : std::string();
    // The name for "no team" becomes an empty tag, the same as for team 0 or a match without a
    // team manager. The view points into `tag`, which therefore has to outlive the call below.
    const std::string_view wanted = tag == qx_MPTeamManager::kNoTeam ? std::string_view() : std::string_view(tag);
    // If no spawn point yields a placement, the caller gets a default Placement rather than an
    // error.
    return qx_SpawnPoint::randomPlacement(wanted, kFreeRadius).value_or(Placement{});
}

// Returns the first fault, or an empty string for a sound type. The duplicate check works only
// while the registry is being filled, because it compares the type with those accepted earlier in
// the same pass.
std::string qx_MPPlayerSpawner::faultOf(const qx_MPPlayerType& type) const {
    if (registry_.contains(type.name))
        return "Found two or more 'PlayerTypes' with identical names. This is not supported.";
    if (!type.LocalPrefab) return "LocalPrefab of player type: " + type.name + " is null. Please assign one.";
    if (!type.RemotePrefab) return "RemotePrefab of player type: " + type.name + " is null. Please assign one.";
    if (type.LocalPrefab == type.RemotePrefab) {
        return "Local and Remote prefabs of player type: " + type.name + " are identical. This is not supported.";
    }
    return {};
}

// Only reports: a type with a misplaced component is still registered. InstantiatePlayerPrefab
// later strips the wrong network player component from the new body, but none of the others named
// here.
void qx_MPPlayerSpawner::reportIllegalComponents(const qx_MPPlayerType& type) const {
    const auto holds = [](const Template& source, std::string_view component) {
        bool found = false;
        // A std::function rather than a plain lambda, because it calls itself for the children and
        // so covers the whole template tree.
        const std::function<void(const ObjectDef&)> visit = [&](const ObjectDef& object) {
            for (const auto& held : object.components) found = found || (held.type && held.type->name() == component);
            for (const ObjectDef& child : object.children) visit(child);
        };
        visit(source.root());
        return found;
    };
    for (const char* kind :
         {"qx_FPCamera", "qx_FPController", "Camera", "AudioListener", "qx_FPInput", "qx_SimpleCrosshair",
          "qx_FootstepManager", "qx_FPInteractManager", "qx_PainHUD", "qx_CameraEarthquake", "CharacterController",
          "qx_FPWeaponHandler", "qx_FPPlayerDamageHandler", "qx_MPLocalPlayer"}) {
        // The templates are dereferenced without a test, so this may run only after faultOf has
        // ruled out null ones.
        if (holds(*type.RemotePrefab, kind)) {
            log::error(
                "Error ({}) RemotePrefab of player type: {} contains a component of type {}. This is not "
                "supported.",
                label(), type.name, kind);
        }
    }
    if (holds(*type.LocalPrefab, "qx_MPRemotePlayer")) {
        log::error(
            "Error ({}) LocalPrefab of player type: {} contains a component of type qx_MPRemotePlayer. This "
            "is not supported.",
            label(), type.name);
    }
}

void qx_MPPlayerSpawner::ValidatePlayerTypes() {
    registry_.clear();
    const ScenePo* scene = SceneController::currScenePo;
    std::vector<std::string> skins;
    if (scene && !scene->playerPrefab.empty()) {
        // A pistol match ignores the scene's own skins and uses the default template list.
        skins = split(BattleMgr::getInstance().isMode(GameModeType::PistolMatch) ? BattleMgr::DEFAULT_MP_TEMPLATE
                                                                                 : scene->playerPrefab,
                      '|');
    }
    for (qx_MPPlayerType& type : AvailablePlayerTypes) {
        // A faulty type ends the pass: the types before it stay registered, and those after it are
        // neither dressed nor registered.
        if (const std::string fault = faultOf(type); !fault.empty()) {
            log::error("Error ({}) {}", label(), fault);
            return;
        }
        reportIllegalComponents(type);
        if (!scene || scene->playerPrefab.empty()) {
            // This runs after the checks in faultOf, so a template that is not found leaves null
            // here; InstantiatePlayerPrefab tests for that.
            type.LocalPrefab = Template::find(kLocalModel);
        } else if (registry_.size() < skins.size()) {
            // The registry's size serves as the index of the current type, since each earlier one
            // added exactly one entry. With the skins "A|B" and three types, the first gets
            // "MPA(Remote)", the second "MPB(Remote)", and the third keeps its own template.
            type.RemotePrefab = Template::find("Prefab/Model/Player/Remote/MP" + skins[registry_.size()] + "(Remote)");
        }
        // The registry stores addresses of the vector's elements, so AvailablePlayerTypes must not
        // be resized or replaced without validating again.
        registry_[type.name] = &type;
    }
}

void qx_MPPlayerSpawner::DeactivateScenePlayers() {
    for (qx_PlayerEventHandler* player : World::findComponents<qx_PlayerEventHandler>()) {
        // Objects that belong to a network player are spared, so calling this again does not
        // switch off bodies that were spawned meanwhile.
        if (!qx_MPNetworkPlayer::Get(&player->object())) player->object().setActive(false);
    }
}

// Incomplete entries and parents that the body lacks are skipped without a message, so one list
// can serve differently built templates.
void qx_MPPlayerSpawner::AddPrefabs(SceneObject& root, const std::vector<AddedPrefab>& list) {
    for (const AddedPrefab& entry : list) {
        if (!entry.Prefab || entry.ParentName.empty()) continue;
        if (SceneObject* parent = root.findDescendant(entry.ParentName)) {
            instantiate(*entry.Prefab, parent).setLocalPosition(kZero);
        }
    }
}

void qx_MPPlayerSpawner::AddComponents(SceneObject& root, const std::vector<AddedComponent>& list) const {
    for (const AddedComponent& entry : list) {
        if (entry.ComponentName.empty()) continue;
        // A named descendant that is not found gives null as well, and the component then goes to
        // the root.
        SceneObject* target = entry.TransformName.empty() ? nullptr : root.findDescendant(entry.TransformName);
        const auto adder = addableComponents().find(entry.ComponentName);
        if (adder == addableComponents().end()) {
            log::error("Error ({}) '{}' does not exist or is not of type Component and can not be added to a player.",
                       label(), entry.ComponentName);
            continue;
        }
        adder->second(target ? *target : root);
    }
}

void qx_MPPlayerSpawner::AddNetworkViewToPlayer(qx_MPNetworkPlayer& player, net::MemberId owner) {
    const net::ViewId id = playerViewOf(owner);
    if (net::NetworkView* existing = player.object().get<net::NetworkView>(); existing && existing->id != id) {
        // Destroyed at once, so that the second lookup does not find the view with the wrong id. A
        // view that already has the right id is kept and reused.
        existing->destroyNow();
    }
    net::NetworkView* view = player.object().get<net::NetworkView>();
    if (!view || view->id != id) {
        view = &player.object().add<net::NetworkView>([id](net::NetworkView& added) { added.id = id; });
    }
    view->observe(player);
}

void qx_MPPlayerSpawner::InstantiatePlayerPrefab(net::MemberId owner, const net::Table& spawnTable) const {
    const qx_MPPlayerType* type = GetPlayerTypeFromHashtable(spawnTable);
    // Owner 0 stands for no member here, just as InstantiateMissingPlayerPrefabs skips ids that
    // are not positive.
    if (!type || owner == 0) return;
    const Vec3 position = spawnTable.get<Vec3>("Position").value_or(kZero);
    const Quat rotation = spawnTable.get<Quat>("Rotation").value_or(kNoRotation);
    const bool local = owner == net::client().localId();
    const Template* source = local ? type->LocalPrefab : type->RemotePrefab;
    if (!source) {
        if (local) {
            log::error("Error () Player type '{}' has no local player prefab. Please assign one.", type->name);
        } else {
            log::error("Error (qx_MPPlayerSpawner) Player type '{}' has no remote player prefab. Please assign one.",
                       type->name);
        }
        return;
    }
    SceneObject& root = instantiate(*source, position, rotation);
    qx_MPNetworkPlayer* player = nullptr;
    if (local) {
        // The template may carry the component for the other role; it is removed first, so that
        // the body ends up with one kind of network player. A missing one is added to the root.
        for (qx_MPRemotePlayer* remote : root.getAllInChildren<qx_MPRemotePlayer>(Inactive::Include)) {
            remote->destroyNow();
        }
        player = root.getInChildren<qx_MPLocalPlayer>(Inactive::Include);
        if (!player) player = &root.add<qx_MPLocalPlayer>();
    } else {
        for (qx_MPLocalPlayer* other : root.getAllInChildren<qx_MPLocalPlayer>(Inactive::Include)) other->destroyNow();
        auto* remote = root.getInChildren<qx_MPRemotePlayer>(Inactive::Include);
        if (!remote) remote = &root.add<qx_MPRemotePlayer>();
        remote->SetAnimated(false);
        // Seeds the fields that the "Position" and "Rotation" stats write, so they hold the spawn
        // placement even if the table has no such entries.
        remote->LastMasterPosition = position;
        remote->LastMasterRotation = rotation;
        player = remote;
    }
    const Additions& additions = local ? localAdditions : remoteAdditions;
    AddPrefabs(root, additions.prefabs);
    // Needs the network player to be in place already: a stats component searches the root for one
    // in InitStats and declares no base stats without it.
    AddComponents(root, additions.components);
    AddNetworkViewToPlayer(*player, owner);
    // Applied after the additions, because the stats component itself may be one of them.
    if (qx_MPPlayerStats* stats = player->Stats()) stats->SetFromHashtable(spawnTable);
    if (WeaponSelector* weapons = player->WeaponHandler()) weapons->refreshAllWeapons();
    qx_MPNetworkPlayer::RefreshPlayers();
    if (qx_MPPickupManager* pickups = qx_MPPickupManager::Instance()) {
        // Handed over only now, when the body has its view and stats and the list of players has
        // been refreshed.
        pickups->giveWaitingItems(owner);
        if (!local) {
            pickups->repeatGiveItem(owner);
            pickups->repeatLyingItems(owner);
        }
    }
}

void qx_MPPlayerSpawner::InstantiateMissingPlayerPrefabs(const net::Table& gameState) {
    const qx_MPPlayerSpawner* spawner = Instance();
    if (!spawner) return;
    for (const auto& [key, value] : gameState) {
        const auto* id = std::get_if<std::int32_t>(&key);
        // Integer keys are member ids; other entries of the state are passed over. For key 3 this
        // looks for view 3001, and finding it means the body exists, so the same state can be
        // applied repeatedly.
        if (!id || *id <= 0 || net::NetworkView::find(playerViewOf(*id))) continue;
        const std::optional<net::Table> table = value.as<net::Table>();
        // The state may still list someone who has left, so the member has to be in the room now.
        if (table && net::client().member(*id)) spawner->InstantiatePlayerPrefab(*id, *table);
    }
}

void qx_MPPlayerSpawner::ReceiveInitialSpawnInfo(int, net::MemberRef player, Vec3 position, Quat rotation,
                                                 const std::string& typeName, int teamNumber) {
    const net::Member* member = net::client().member(player.id);
    // Drops the message for an unknown member, an unacceptable team, or a member who already has a
    // body, so a repeated message does not create a second one. Without a team manager, any number
    // from 0 up passes.
    if (!member || (qx_MPTeamManager::Exists() && !qx_MPTeamManager::IsValidTeamNumber(teamNumber)) || teamNumber < 0 ||
        qx_MPNetworkPlayer::Get(player.id)) {
        return;
    }
    // The keys are the stat names of qx_MPPlayerStats, which lets this path share
    // InstantiatePlayerPrefab with the game state.
    const net::Table spawnTable{
        {"Type", typeName}, {"Team", teamNumber}, {"Position", position}, {"Rotation", rotation}};
    greet(*member, teamNumber);
    InstantiatePlayerPrefab(member->id, spawnTable);
}

void qx_MPPlayerSpawner::greet(const net::Member& member, int teamNumber) {
    const net::MemberId self = net::client().localId();
    // Only members with a higher id are announced: client 2 reports member 3, but client 3 says
    // nothing when it receives the spawn of member 2.
    if (self < member.id) {
        qx_MPDebug::Log(LocalizationText::Format("Joined_The_Game", qx_MPNetworkPlayer::GetName(member.id)));
        if (SceneController::instance) SceneController::instance->clearBots();
    } else if (self == member.id) {
        // The battle view shows chat lines only while it is shown, and it comes up a little after one's own spawn:
        // until then the welcome waits for it, and it is dropped with the battle if the player never gets there.
        after(0.1f, this, [teamNumber] {
            // Returning true keeps the check running for another frame, and false ends it. The
            // scene owns this loop while the spawner owns the delay before it, and the team number
            // is captured by value, so the loop does not touch the spawner.
            eachFrame(Owner::scene(), [teamNumber] {
                if (!BattleView::instance || !BattleView::instance->isOpen()) return true;
                welcome(teamNumber);
                return false;
            });
        });
    }
}

// Does nothing on other clients, or for an object that has no network player.
void qx_MPPlayerSpawner::TransmitPlayerRespawn(const SceneObject& player, const Placement& placement) {
    if (!net::client().isMaster()) return;
    qx_MPNetworkPlayer::RefreshPlayers();
    if (qx_MPNetworkPlayer* found = qx_MPNetworkPlayer::Get(&player)) {
        found->call("ReceivePlayerRespawn", net::Target::all(), placement.position, placement.rotation);
    }
}

void qx_MPPlayerSpawner::TransmitRespawn(const SceneObject& player) {
    if (!net::client().isMaster()) return;
    const qx_MPNetworkPlayer* found = qx_MPNetworkPlayer::Get(&player);
    // A player that is not found counts as team 0, which leaves the choice of spawn point
    // unrestricted.
    TransmitPlayerRespawn(player, GetRandomPlacement(found ? found->TeamNumber : 0));
}

}  // namespace qv
