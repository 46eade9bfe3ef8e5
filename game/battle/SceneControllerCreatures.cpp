/*
 * Stocks a battle with bots, monsters and insects. The bots already stand in the scene: addBots
 * wakes as many as asked for, destroys the sleepers and writes the scoreboard rows, while
 * roleRebirth brings a bot back later as a fresh copy of its template. Monsters and insects are
 * created at spawn points instead and entered in characterDic, which CheckCharacterOutRange goes
 * through to put the distant ones to sleep. That map can hold empty handles of destroyed
 * creatures, so its readers have to test or drop them first.
 */
#include <algorithm>
#include <limits>

#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/navigation/Navigation.h"
#include "game/battle/BattleMgr.h"
#include "game/battle/SceneController.h"
#include "game/creatures/EffectRules.h"
#include "game/creatures/Insect.h"
#include "game/creatures/Monster.h"
#include "game/creatures/MonsterDamageHandler.h"
#include "game/creatures/bots/BaseScript.h"
#include "game/creatures/bots/TargetScript.h"
#include "game/foundation/config/BasisXmlMgr.h"
#include "game/foundation/data/PlayerDataMgr.h"
#include "game/foundation/util/MapUtil.h"
#include "kit/events/qx_Gameplay.h"
#include "kit/spawning/qx_SpawnPoint.h"

namespace qv {
namespace {

using Vireon::TargetScript;

constexpr float kRebirthSeconds = 7;
constexpr int kHighestBotLevel = 20;
constexpr int kBotLevelsPerDifficulty = 10;
constexpr int kLeastPing = 30;
constexpr int kMostPing = 60;

/// The first monsters appear away from the player's own spawn points.
constexpr float kOpeningSeconds = 4;
/// Until the player has this many kills, the mild stores' builds hold back the giants and these kinds.
constexpr int kKillsBeforeFierceMonsters = 20;
constexpr int kFirstFierceId = 10005;
constexpr int kLastFierceId = 10011;
constexpr int kMonsterPlaceDraws = 8;
/// How far from the walkable ground the player may stand and still be walked to.
constexpr float kPlayerOnGround = 1;

/// From this many monsters on, a zombie game has no insects.
constexpr int kCrowdedGame = 30;
constexpr int kInsectsPerQuality = 2;

/// How far from the player creatures stay awake, from the lowest quality to the highest.
constexpr std::array kWakeRanges{30.f, 30.f, 40.f, 50.f};

// The number serves as an index into kWakeRanges, so each level needs an entry there; at() throws
// without one.
int quality() {
    return static_cast<int>(PlayerDataMgr::settings().graphicsQuality);
}

// Only bots of the team use up the count, since the team is compared first. With a count of 2 the
// first two of the team in child order wake; one that is awake already takes a place too, and the
// rest keep their state.
void wakeBots(SceneObject& agents, int team, int count) {
    for (SceneObject* child : agents.children()) {
        const auto* bot = child->get<TargetScript>();
        if (bot && bot->myTeamID == team && count-- > 0) child->setActive(true);
    }
}

IdNumberVo scoreboardRow(const std::string& key, const std::string& name, int team, int level) {
    const std::string ping = std::to_string(rng().integer(kLeastPing, kMostPing));
    return {.key = key, .int1 = team, .int5 = level, .str1 = name, .str2 = ping};
}

// The difficulty shifts the whole range: at a difficulty numbered 2, a draw of 7 becomes level 27.
int drawBotLevel() {
    const int difficulty = static_cast<int>(PlayerDataMgr::settings().difficulty);
    return rng().integer(1, kHighestBotLevel) + difficulty * kBotLevelsPerDifficulty;
}

struct MonsterKind {
    const Template* source;
    const MonsterPo* record;
};

// Both ends of the id range count: in a mild store id 10011 is held back at 19 kills and free at
// 20.
bool isHeldBack(const MonsterKind& kind) {
    const bool fierce = kind.record->type == MonsterDamageHandler::kGiant ||
                        (kind.record->id >= kFirstFierceId && kind.record->id <= kLastFierceId);
    return fierce && effectRules::isMildStore() && BattleMgr::getInstance().kills < kKillsBeforeFierceMonsters;
}

std::optional<MonsterKind> drawMonsterKind(const std::vector<RoleTemplate>& templates) {
    std::vector<MonsterKind> kinds;
    for (const RoleTemplate& role : templates) {
        // For a bot's name such as "Alex" atoi gives 0, so its template drops out here as long as
        // no monster's record has that id.
        const MonsterPo* record = BasisXmlMgr::getInstance().getMonsterPoById(std::atoi(role.name.c_str()));
        if (role.source && record) kinds.push_back({role.source, record});
    }
    if (kinds.empty()) return std::nullopt;
    // If all the kinds are held back, they all stay, so that the pick below never meets an empty
    // list.
    if (!std::ranges::all_of(kinds, isHeldBack)) std::erase_if(kinds, isHeldBack);
    return rng().pick(kinds);
}

std::optional<Placement> drawSpawnPlace() {
    if (BattleMgr::getInstance().gameLength >= kOpeningSeconds) return qx_SpawnPoint::randomPlacement();
    return qx_SpawnPoint::randomPlacement(rng().chance(0.5f) ? "Green" : "Red");
}

bool walksTo(Vec3 feet, Vec3 goal) {
    // A path may end short of its goal, and a monster on it would never arrive; only a complete
    // one counts.
    const std::optional<NavPath> path = navigation::findPath(feet, goal);
    return path && path->complete;
}

/// A place beside a spawn point may lie on a car or a crate, where a monster would stand for good, since it cannot
/// walk down; so a place from which the player cannot be reached is drawn again, and the last draw stands.
std::optional<Placement> drawMonsterPlace() {
    const SceneObject* player = SceneController::heroObject();
    // With the player off the walkable ground, a failed path would say nothing about the monster's
    // place, so the first draw is taken unjudged.
    const bool judged = player && navigation::nearestPoint(player->position(), kPlayerOnGround);
    std::optional<Placement> place;
    for (int draw = 0; draw < kMonsterPlaceDraws; ++draw) {
        place = drawSpawnPlace();
        if (!place || !judged || walksTo(place->position, player->position())) break;
    }
    return place;
}

/// Put to sleep between its last hit and its death, a monster would never die.
bool isDying(const Character& creature) {
    // A creature without this handler counts as not dying and may be put to sleep.
    const auto* health = creature.object().get<MonsterDamageHandler>();
    return health && health->CurrentHealth() <= 0;
}

}  // namespace

// Team 2 gets one bot more than team 1: 8 wakes four and five, which a player on team 1 makes five
// a side.
void SceneController::addBots(SceneObject* agentsObj, int botNum) {
    if (!agentsObj) return;
    agents = agentsObj;
    wakeBots(*agentsObj, 1, botNum / 2);
    wakeBots(*agentsObj, 2, botNum / 2 + 1);
    // Has to follow both wakeBots calls, since whatever still sleeps by now is taken for surplus.
    for (SceneObject* child : agentsObj->children()) {
        if (!child->activeSelf()) child->destroy();
    }

    const PlayerDataVo& player = PlayerDataMgr::player();
    // The assignment drops the rows of an earlier round. The player's row goes in before the bots
    // enlist, so a bot of the same name is the one to be renamed.
    botDataList = {
        {player.name, scoreboardRow(player.name, player.name, targetScript ? targetScript->myTeamID : 1, player.lv)}};
    const std::vector<TargetScript*> bots = agentsObj->getAllInChildren<TargetScript>();
    for (int index = 0; index < std::ssize(bots); ++index) {
        // In a free-for-all the bots of team 1 are put to sleep and get no row. They still use up
        // an index, so the indices of the others may have gaps.
        if (BattleMgr::getInstance().isMode(GameModeType::FreeForAll) && bots[index]->myTeamID == 1) {
            bots[index]->object().setActive(false);
        } else {
            enlistBot(*bots[index], index);
        }
    }
}

// The rows are keyed by roleName, so it must be unique: a second "Alex" becomes "Alex*", a third
// "Alex**". The name is settled before takeName runs and the row is written.
void SceneController::enlistBot(TargetScript& bot, int index) {
    while (botDataList.contains(bot.roleName)) bot.roleName += '*';
    bot.roleIndex = index;
    bot.takeName();
    botDataList[bot.roleName] = scoreboardRow(bot.roleName, bot.roleNameReal, bot.myTeamID, drawBotLevel());
}

void SceneController::roleRebirth(const std::string& templateName, const std::string& roleName, int roleIndex, Vec3 pos,
                                  Quat qua) {
    // The lambda holds copies of the names, because the references passed in may be gone when it
    // runs seconds later.
    after(kRebirthSeconds, this, [=, this] { loadRoleTemplate(templateName, roleName, roleIndex, pos, qua); });
}

void SceneController::loadRoleTemplate(const std::string& templateName, const std::string& roleName, int roleIndex,
                                       Vec3 pos, Quat qua) {
    // Checked when the delay is over, not when the rebirth was asked for: the bots may have been
    // cleared meanwhile.
    if (!agents || (qx_Gameplay::IsMultiplayer && !BattleMgr::getInstance().isBotRoom)) return;
    const auto role = std::ranges::find(roleTemplateList, templateName, &RoleTemplate::name);
    if (role == roleTemplateList.end() || !role->source) return;
    SceneObject& object = instantiate(*role->source, pos, qua, agents.get());
    object.setName(templateName);
    TargetScript& bot = object.require<TargetScript>();
    // Set directly and not through enlistBot, which would find the bot's own row under this name
    // and add a star to it.
    bot.roleName = roleName;
    bot.roleIndex = roleIndex;
}

void SceneController::clearBots() {
    removeAgents();
    // Online this also stops rebirths that are still waiting, as loadRoleTemplate tests the flag
    // when they fall due.
    BattleMgr::getInstance().isBotRoom = false;
}

void SceneController::doKillAI() {
    if (!agents) return;
    // Goes through a copy of the child list, so that a kill may change the list itself without
    // upsetting the loop.
    for (SceneObject* bot : std::vector(agents->children())) {
        if (auto* brain = bot->get<Vireon::BaseScript>()) brain->KillAI(nullptr);
    }
}

void SceneController::refMonster() {
    if (!BattleMgr::getInstance().isZombieMode() || !npcRoot) return;
    const std::optional<MonsterKind> kind = drawMonsterKind(roleTemplateList);
    const std::optional<Placement> place = drawMonsterPlace();
    // Without a kind or a place this call adds no monster and does not try again.
    if (!kind || !place) return;

    SceneObject& object = instantiate(*kind->source, place->position, place->rotation, monsterRoot.get());
    object.setName(kind->record->name);
    effectRules::spareSurfaceEffects(object);
    Monster& monster = object.require<Monster>();
    monster.monsterPo = *kind->record;
    monster.monsterDamageHandler->setMaxHealth(kind->record->hp);
    monster.monsterDamageHandler->setCurrentHealth(kind->record->hp);
    // The first monster gets key 200001 and the first insect 300001, so the two share the map
    // without overwriting each other.
    characterDic[++newMonsterId] = monster;
}

void SceneController::addInsect() {
    const std::vector<InsectPo>& kinds = BasisXmlMgr::getInstance().insectPoList;
    const bool wanted = currScenePo && currScenePo->insectCount > 0 && !qx_Gameplay::IsMultiplayer;
    // The count of monsters chosen lasts past its zombie game, and only crowds a zombie game.
    const BattleMgr& state = BattleMgr::getInstance();
    const bool crowded = state.isZombieMode() && state.selectEnemyNum >= kCrowdedGame;
    const bool affordable = !crowded && PlayerDataMgr::settings().graphicsQuality >= QualityLevel::Medium;
    if (!npcRoot || kinds.empty() || !wanted || !affordable) return;

    // An upper limit, not a promise, since a try without a place or a template is lost. With an
    // insectCount of 4 and a quality numbered 2 there are 4 + 2 * 2 = 8 tries.
    for (int tries = currScenePo->insectCount + quality() * kInsectsPerQuality; tries > 0; --tries) {
        const InsectPo& kind = rng().pick(kinds);
        const std::optional<Placement> place = qx_SpawnPoint::randomPlacement();
        const Template* source = Template::find("Prefab/Model/Npc/Insect/" + kind.file);
        if (!place || !source) continue;
        SceneObject& object = instantiate(*source, place->position, place->rotation, npcRoot.get());
        object.setName(kind.name);
        Insect& insect = object.require<Insect>();
        insect.moveType = kind.type;
        insect.walkSpeed = kind.speed;
        characterDic[++newInsectId] = insect;
    }
}

float SceneController::monsterClearance(Vec3 place) const {
    float nearest = std::numeric_limits<float>::max();
    for (const auto& [key, creature] : characterDic) {
        // The cast yields null for insects and for empty handles alike, so both are passed over.
        // Sleeping monsters still count.
        const auto* monster = dynamic_cast<const Monster*>(creature.get());
        if (!monster || isDying(*monster)) continue;
        nearest = std::min(nearest, glm::distance(monster->object().position(), place));
    }
    return nearest;
}

void SceneController::CheckCharacterOutRange() {
    const SceneObject* player = heroObject();
    if (!player) return;
    // Must come before the loop, which uses each handle without testing it.
    std::erase_if(characterDic, [](const auto& entry) { return !entry.second; });
    for (const auto& [key, creature] : characterDic) {
        const Vec3 place = creature->object().position();
        // Only x and z are measured, so a creature on another floor right above the player counts
        // as near.
        const double range = MapUtil::getRange(place.x, place.z, player->position().x, player->position().z);
        // Works both ways: at a range of 30 a creature exactly 30 away is awake, one at 31 sleeps,
        // and it wakes again once the player comes closer.
        creature->object().setActive(range <= kWakeRanges.at(quality()) || isDying(*creature));
    }
}

}  // namespace qv
