/*
 * Hides the notice as it wakes if the stored flag is already 1, and otherwise waits for a button.
 * Accepting stores the flag, hides the notice and runs okAction; declining stores nothing and
 * quits.
 */
#include "game/foundation/ui/PopupPrivacyView.h"

#include "engine/app/Engine.h"
#include "engine/core/Fields.h"
#include "engine/device/Device.h"
#include "game/foundation/Main.h"
#include "game/foundation/util/SoundUtil.h"

namespace qv {
namespace {

constexpr const char* kAcceptedKey = "ShowPrivacy";

}  // namespace

QV_COMPONENT(PopupPrivacyView, BaseView) {}

void PopupPrivacyView::onWake() {
    onClick("BtnOK", &PopupPrivacyView::accept);
    onClick("BtnExit", &PopupPrivacyView::decline);
    onClick("BtnPrivacyLink", [] {
        SoundUtil::playUISound("click");
        Device::openPage(Main::settings().privacyPage);
    });
    // okAction does not run on this path, so nothing needed at every start may depend on it.
    if (Device::settings().getInt(kAcceptedKey) == 1) object().setActive(false);
}

void PopupPrivacyView::accept() {
    SoundUtil::playUISound("click");
    Device::settings().set(kAcceptedKey, 1);
    object().setActive(false);
    PopupView::run(okAction);
}

void PopupPrivacyView::decline() {
    SoundUtil::playUISound("click");
    object().setActive(false);
    Engine::quit();
}

}  // namespace qv
