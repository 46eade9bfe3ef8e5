/*
 * Chooses how a bot's death looks. Enough damage to the chosen part in the frame of death takes
 * that part off and marks a headshot; otherwise the plain death effect is shown, if set. The sound
 * plays in either case.
 */
#include "game/creatures/bots/DismembermentScript.h"

#include "engine/core/Fields.h"
#include "engine/render/Renderer.h"
#include "game/creatures/EffectRules.h"
#include "game/creatures/bots/BaseScript.h"

namespace qv::Vireon {

QV_COMPONENT(DismembermentScript, Component) {
    fields.add("isEnabled", &DismembermentScript::isEnabled)
        .add("myHitBox", &DismembermentScript::myHitBox)
        .add("damageMinimum", &DismembermentScript::damageMinimum)
        .add("myRenderer", &DismembermentScript::myRenderer)
        .add("materialSet", &DismembermentScript::materialSet)
        .add("effect", &DismembermentScript::effect)
        .add("dieEffect", &DismembermentScript::dieEffect)
        .add("effectSpawn", &DismembermentScript::effectSpawn)
        .add("dieSound", &DismembermentScript::dieSound);
}

namespace {

constexpr float kEffectSeconds = 6;
constexpr float kChestBelowHead = 0.7f;
constexpr float kVanished = 0.001f;

}  // namespace

void DismembermentScript::OnAIDeath() {
    // The damage must exceed the minimum: with 1, a hit of exactly 1 is not enough. While
    // isEnabled is set, myHitBox must be too.
    if (isEnabled && myHitBox->damageTakenThisFrame() > damageMinimum) {
        dismember();
    } else if (dieEffect) {
        showGore(*dieEffect, kChestBelowHead);
    }
    dieSound.playAt(object().position());
}

void DismembermentScript::dismember() {
    if (myRenderer) myRenderer->setMaterials(materialSet);
    // Without an effect only the materials change: the part stays and no headshot is marked.
    if (!effect) return;
    showGore(*effect, 0);
    // The part is shrunk almost to nothing rather than destroyed. In a mild store it keeps its
    // size, yet the headshot still counts.
    if (!effectRules::isMildStore()) myHitBox->object().setLocalScale(Vec3(kVanished));
    object().require<BaseScript>().isHeadshot = true;
}

void DismembermentScript::showGore(const Template& gore, float below) const {
    if (effectRules::isMildStore()) return;
    instantiate(gore, effectSpawn->position() - kUp * below, effectSpawn->rotation()).destroy(kEffectSeconds);
}

}  // namespace qv::Vireon
