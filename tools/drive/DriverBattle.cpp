#include <algorithm>
#include <map>
#include <optional>

#include "engine/core/Scenes.h"
#include "engine/core/Text.h"
#include "game/battle/BattleMgr.h"
#include "game/battle/SceneController.h"
#include "game/foundation/config/SceneMgr.h"
#include "game/foundation/data/PlayerDataMgr.h"
#include "game/match/qx_MPMaster.h"
#include "kit/bots/Bullet.h"
#include "kit/bots/Combatant.h"
#include "kit/bots/GunScript.h"
#include "kit/events/qx_Layer.h"
#include "tools/drive/Driver.h"

namespace qv {
namespace {

/// Enough for many seconds of the fiercest battle between two looks.
constexpr size_t kMostHits = 4096;
/// The ends of a shot's line are left out of the test for walls: the victim's skin may touch one.
constexpr float kEndMargin = 0.02f;
/// Moving solids looked for on one line.
constexpr int kMostMovers = 8;

/// The bots' bullets that struck a player or a bot since the last look, and how many more there were.
std::vector<Driver::Json> recorded;
int lostHits = 0;
/// A moving solid on a flying bullet's line as it left the gun, and where it stood then.
struct Mover {
    const Collider* collider;
    Vec3 position;
    Quat rotation;

    /// Whether it stands as it stood: one that rocked or slid meanwhile may have let the bullet by.
    bool standsStill() const {
        constexpr float kLeeway = 0.001f;
        const SceneObject& object = collider->object();
        return glm::distance(object.position(), position) < kLeeway &&
               std::abs(glm::dot(object.rotation(), rotation)) > 1 - kLeeway * kLeeway;
    }
};
std::map<const Vireon::Bullet*, std::vector<Mover>> moversAtLeaving;

QueryFilter walls(const SceneObject* shooter) {
    return QueryFilter(qx_Layer::Scenery).without(shooter);
}

void recordLeaving(const Vireon::Bullet& bullet) {
    if (moversAtLeaving.size() >= kMostHits) moversAtLeaving.clear();
    std::vector<Mover>& movers = moversAtLeaving[&bullet];
    movers.clear();
    Vec3 start = bullet.object().position();
    const Vec3 end = start + bullet.object().forward() * bullet.range;
    for (int tries = 0; tries < kMostMovers; ++tries) {
        const auto solid = physics::castLine(start, end, walls(bullet.m_Source.get()));
        if (!solid) break;
        const SceneObject& object = solid->collider->object();
        if (!solid->collider->isStatic) movers.push_back({solid->collider, object.position(), object.rotation()});
        start = solid->point + bullet.object().forward() * kEndMargin;
    }
}

/// The first solid on the line between that never moves, or that stood on the bullet's line when it left the gun and
/// has not moved since: a door may have shut behind a bullet while it flew, and a crate rock into its line. It is
/// looked for from both ends, since a cast finds nothing it starts inside of.
const SceneObject* wallBetween(Vec3 from, Vec3 to, const Vireon::Bullet& bullet) {
    if (glm::distance(from, to) <= 2 * kEndMargin) return nullptr;
    const std::vector<Mover> none;
    const auto leaving = moversAtLeaving.find(&bullet);
    const auto& movers = leaving == moversAtLeaving.end() ? none : leaving->second;
    for (auto [start, end] : {std::pair{from, to}, std::pair{to, from}}) {
        const Vec3 along = glm::normalize(end - start) * kEndMargin;
        start += along;
        end -= along;
        for (int tries = 0; tries < kMostMovers; ++tries) {
            const auto wall = physics::castLine(start, end, walls(bullet.m_Source.get()));
            if (!wall) break;
            const auto stood = std::ranges::find(movers, wall->collider, &Mover::collider);
            if (wall->collider->isStatic || (stood != movers.end() && stood->standsStill())) return &wall->object();
            start = wall->point + along;
        }
    }
    return nullptr;
}

void recordHit(const Vireon::Bullet& bullet, Vec3 origin, const RayHit& hit) {
    const auto* victim = hit.object().getInParents<Vireon::Combatant>();
    if (victim && recorded.size() == kMostHits) ++lostHits;
    if (victim && recorded.size() < kMostHits) {
        const SceneObject* shooter = bullet.m_Source.get();
        const SceneObject* wall = wallBetween(origin, hit.point, bullet);
        recorded.push_back({{"from", {origin.x, origin.y, origin.z}},
                            {"to", {hit.point.x, hit.point.y, hit.point.z}},
                            {"shooter", shooter ? shooter->path() : ""},
                            {"victim", victim->object().path()},
                            {"wall", wall ? Driver::Json(wall->path()) : Driver::Json()}});
    }
    moversAtLeaving.erase(&bullet);
}

}  // namespace

/// What a lobby does before the loading screen takes over: the mode, the counts and the map's record.
Driver::Json Driver::battle(const Json& command) {
    SceneMgr& scenes = SceneMgr::getInstance();
    if (scenes.getSceneNum() == 0) scenes.loadScenesData();
    const Json& which = command.at("scene");
    const ScenePo* record =
        which.is_number() ? scenes.getSceneById(which.get<int>()) : scenes.getScenePoByScene(which.get<std::string>());
    if (!record) throw Error("no scene record {}", which.dump());
    std::optional<int> difficulty;
    if (command.contains("difficulty")) {
        difficulty = command["difficulty"].get<int>();
        if (*difficulty < static_cast<int>(DifficultyLevel::Easy) ||
            *difficulty > static_cast<int>(DifficultyLevel::Hard))
            throw Error("no difficulty {}: 0 is Easy, 1 Normal, 2 Hard", *difficulty);
    }

    BattleMgr& battle = BattleMgr::getInstance();
    battle.selectGameMode = static_cast<GameModeType>(command.value("mode", 1));
    battle.selectBotNum = command.value("bots", 0);
    battle.selectEnemyNum = command.value("enemies", 0);
    if (difficulty) PlayerDataMgr::settings().difficulty = static_cast<DifficultyLevel>(*difficulty);
    SceneController::currScenePo = record;
    Vireon::Bullet::onLeave = recordLeaving;
    Vireon::Bullet::onStrike = recordHit;
    moversAtLeaving.clear();
    recorded.clear();
    lostHits = 0;
    Scenes::load(record->scene);
    return {{"scene", record->scene}};
}

Driver::Json Driver::describeBattle() {
    const BattleMgr& battle = BattleMgr::getInstance();
    return {{"mode", static_cast<int>(battle.selectGameMode)},
            {"gameLength", battle.gameLength},
            {"teamSocre", battle.teamSocre},
            {"kills", battle.kills},
            {"deaths", battle.deaths},
            {"killInARow", battle.killInARow},
            {"headShots", battle.headShots},
            {"shots", battle.shots},
            {"hits", battle.hits},
            {"pickupMoney", battle.pickupMoney},
            {"isBotRoom", battle.isBotRoom}};
}

Driver::Json Driver::hits(const Json&) {
    Json answer{{"hits", std::move(recorded)}, {"lost", lostHits}};
    recorded.clear();
    lostHits = 0;
    return answer;
}

int Driver::phase() {
    return static_cast<int>(qx_MPMaster::Phase);
}

/// A bot's gun tells how often it has fired.
void Driver::describeShots(const SceneObject& object, Json& found) {
    if (const auto* gun = object.get<Vireon::GunScript>()) found["shots"] = gun->shotsFired();
}

}  // namespace qv
