/*
 * Gives a new bot three seconds in which hits do nothing, and shows this by a glow in its side's
 * colour. The glow and the protection are set from the same constant, so they end together; change
 * it in one place only.
 */
#include "game/creatures/bots/HealthScript.h"

#include "engine/core/Fields.h"
#include "engine/core/Timer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/creatures/bots/TargetScript.h"

namespace qv::Vireon {

QV_COMPONENT(HealthScript, Vitality) {}

namespace {

constexpr float kSpawnWindow = 3;
constexpr Color kFriendGlow = Color::hex(0x21FF26);
constexpr Color kEnemyGlow = Color::hex(0xE12020);
constexpr Color kFriendBody = Color::hex(0xD0D0D0);
constexpr Color kPlainSpecular = Color::hex(0x808080);

}  // namespace

void HealthScript::onStart() {
    for (auto* renderer : object().getAllInChildren<SkinnedMeshRenderer>()) meshRenderers.emplace_back(renderer);
    const bool friendly = object().require<TargetScript>().isOnPlayersSide();
    paint("_Color", friendly ? kFriendGlow : kEnemyGlow);
    // A friend keeps its own specular colour during the glow.
    if (!friendly) paint("_SpecColor", kEnemyGlow);

    currRespawnTime = Time::now() + kSpawnWindow;
    after(kSpawnWindow, this, [this, friendly] {
        paint("_Color", friendly ? kFriendBody : kWhite);
        paint("_SpecColor", kPlainSpecular);
    });
}

void HealthScript::paint(std::string_view parameter, Color color) {
    for (const auto& renderer : meshRenderers) {
        // Painting happens again when the timer fires, and a renderer may be gone by then.
        if (!renderer) continue;
        for (const MaterialPtr& material : renderer->materials()) material->set(parameter, color);
    }
}

void HealthScript::Damage(const qx_DamageInfo& hit) {
    if (Time::now() < currRespawnTime) return;
    Vitality::Damage(hit);
    // Looked up after the hit is taken, because a death destroys the TargetScript and it may no
    // longer be there.
    if (auto* record = object().get<TargetScript>()) record->setMapItemVisibel(true);
}

}  // namespace qv::Vireon
