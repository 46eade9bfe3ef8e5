#include "kit/bots/Squads.h"

#include <cmath>
#include <optional>

#include "engine/core/Fields.h"
#include "engine/core/Timer.h"
#include "kit/bots/Combatant.h"
#include "kit/spawning/qx_SpawnPoint.h"

namespace qv::Vireon {

QV_COMPONENT(Squads, Component) {
    fields.add("spawnTags", &Squads::spawnTags);
}

namespace {

constexpr int kMostDraws = 24;
constexpr float kElbowRoom = 1.5f;
/// How near before a player's eyes no bot stands as the scene begins, so that nobody starts with a team-mate's back
/// filling the middle of the view.
constexpr float kFaceRoom = 6;
constexpr float kViewHalfAngle = glm::radians(35.f);

struct Stand {
    Vec3 position;
    Vec3 facing;
};

Vec3 flatFacing(const Quat& rotation) {
    const Vec3 forward = rotation * kForward;
    return glm::normalize(Vec3{forward.x, 0, forward.z});
}

bool standsBefore(const Stand& viewer, Vec3 place) {
    const Vec3 toward{place.x - viewer.position.x, 0, place.z - viewer.position.z};
    const float distance = glm::length(toward);
    return distance < kFaceRoom && glm::dot(toward, viewer.facing) > distance * std::cos(kViewHalfAngle);
}

}  // namespace

void Squads::onStart() {
    // The player is placed as the scene starts, too.
    after(0, this, [this] { deploy(); });
}

void Squads::deploy() {
    // Whoever is there already: the players.
    std::vector<Stand> players;
    for (const Combatant* present : Combatant::all())
        players.push_back({present->object().position(), flatFacing(present->object().rotation())});
    std::vector<Vec3> taken;
    for (const Stand& player : players) taken.push_back(player.position);
    const auto crowded = [&](Vec3 place) {
        return std::ranges::any_of(taken, [&](Vec3 other) { return glm::distance(place, other) < kElbowRoom; });
    };
    const auto inSight = [&](Vec3 place) {
        return std::ranges::any_of(players, [&](const Stand& player) { return standsBefore(player, place); });
    };

    for (Combatant* bot : object().getAllInChildren<Combatant>(Inactive::Include)) {
        const std::string& tag = spawnTags.at(bot->myTeamID - 1);
        // The best place is clear of everyone and out of the players' faces; failing that, clear of everyone; failing
        // that, the last one drawn.
        std::optional<Placement> place;
        std::optional<Placement> roomy;
        for (int draw = 0; draw < kMostDraws; ++draw) {
            place = qx_SpawnPoint::randomPlacement(tag);
            if (!place || (!crowded(place->position) && !inSight(place->position))) break;
            if (!roomy && !crowded(place->position)) roomy = place;
        }
        if (place && (crowded(place->position) || inSight(place->position)) && roomy) place = roomy;
        if (!place) continue;
        bot->object().setPose(place->position, place->rotation);
        taken.push_back(place->position);
    }
}

}  // namespace qv::Vireon
