/*
 * Lets a player who walks into a trigger take health or banknotes, and reports the outcome by chat
 * line and sound. The shared trigger code checks the tag and the event hub, then asks the kind's
 * TryGive, whose answer decides between depletion and refusal. Only the master changes health or
 * money; elsewhere an accepted pick-up is just used up.
 */
#include "game/player/qx_Powerup.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Fields.h"
#include "engine/core/Template.h"
#include "engine/physics/Collider.h"
#include "game/battle/BattleMgr.h"
#include "game/foundation/Main.h"
#include "game/foundation/message/MessagerMgr.h"
#include "game/foundation/ui/LocalizationText.h"
#include "game/foundation/util/RandomUtil.h"
#include "kit/events/KitEvents.h"
#include "kit/events/qx_FPPlayerEventHandler.h"
#include "kit/events/qx_Gameplay.h"

namespace qv {

QV_COMPONENT(qx_Powerup, Collectible) {
    fields.add("RecipientTags", &qx_Powerup::RecipientTags)
        .add("GiveMessage", &qx_Powerup::GiveMessage)
        .add("FailMessage", &qx_Powerup::FailMessage)
        .add("failSound", &qx_Powerup::failSound);
}

QV_COMPONENT(qx_HealthPowerup, qx_Powerup) {
    fields.add("Health", &qx_HealthPowerup::Health);
}

QV_COMPONENT(qx_MoneyPowerup, qx_Powerup) {}

namespace {

constexpr const char* kHealEffect = "Prefab/Effect/HPPlusEffect";
constexpr float kHealEffectSeconds = 4;

/// The random share of a bundle of banknotes, and what each second on the clock adds, by platform.
struct Purse {
    int least;
    int most;
    float perSecond;
};
constexpr Purse kDesktopPurse{10, 25, 0.5f};
constexpr Purse kPhonePurse{5, 15, 0.1f};

void chat(const std::string& line) {
    MessagerMgr::getInstance().sendMessage(nullptr, MsgType::REF_CHAT_MESSAGES, std::string(), line);
}

/// The dead take nothing, also in the moment of death.
bool canReceive(const qx_PlayerEventHandler& player) {
    return player.Health.get() > 0 && !player.Dead.active();
}

}  // namespace

void qx_Powerup::onTriggerEnter(Collider& other) {
    if (depleted() || std::ranges::find(RecipientTags, other.object().tag()) == RecipientTags.end()) return;
    qx_PlayerEventHandler* player = other.object().get<qx_PlayerEventHandler>();
    if (!player) return;
    if (TryGive(*player)) {
        deplete();
        if (!GiveMessage.empty()) chat(LocalizationText::GetText(GiveMessage));
        return;
    }
    // The latch is set at the first refusal, so a player stepping in and out does not repeat the
    // sound and line. It stands after TryGive, so a later visit can still succeed.
    if (std::exchange(failed_, true)) return;
    const bool local = dynamic_cast<qx_FPPlayerEventHandler*>(player) != nullptr;
    // Online the sound is kept to the player with a first-person hub; offline any refused player
    // triggers it.
    if (!qx_Gameplay::IsMultiplayer || local) failSound.playAt(object().position());
    if (!FailMessage.empty()) chat(LocalizationText::GetText(FailMessage));
}

bool qx_HealthPowerup::TryGive(qx_PlayerEventHandler& player) {
    if (!canReceive(player) || player.Health.get() >= player.MaxHealth.get()) return false;
    // Without mastership the answer is still true, so the trigger code depletes the kit while
    // health stays as it is here.
    if (!qx_Gameplay::IsMaster()) return true;
    // Capped at the maximum: 9.5 of 10 with a kit of 1 gives 10, not 10.5.
    player.Health.set(std::min(player.MaxHealth.get(), player.Health.get() + Health));
    SceneObject& effect = instantiate(kHealEffect, kZero, kNoRotation);
    effect.setParent(&player.object(), Keep::LocalPose);
    effect.setLocalPosition(kZero);
    effect.destroy(kHealEffectSeconds);
    // Healing travels as negative damage, and the amount sent is the kit's full Health, not the
    // capped gain.
    if (qx_Gameplay::IsMultiplayer)
        GlobalEvents::TransmitDamage.emit(player.object().root(), &object().root(), -Health);
    return true;
}

int qx_MoneyPowerup::amountFor(int drawn, bool desktop, float gameLength) {
    const Purse& purse = desktop ? kDesktopPurse : kPhonePurse;
    // The fraction is cut off: on a phone, a draw of 10 at 125 seconds is 10 + 12.5, which gives
    // 22.
    return static_cast<int>(static_cast<float>(drawn) + gameLength * purse.perSecond);
}

bool qx_MoneyPowerup::TryGive(qx_PlayerEventHandler& player) {
    if (!canReceive(player)) return false;
    if (!qx_Gameplay::IsMaster()) return true;
    // The draw must use the same platform's purse as amountFor, or the random share and the rate
    // per second would not belong together.
    const Purse& purse = Main::isPC() ? kDesktopPurse : kPhonePurse;
    BattleMgr& battle = BattleMgr::getInstance();
    const int amount = amountFor(RandomUtil::getRandomInt(purse.least, purse.most), Main::isPC(), battle.gameLength);
    battle.pickupMoney += amount;
    chat(fmt::format("{}+{}", LocalizationText::GetText("Banknote"), amount));
    return true;
}

}  // namespace qv
