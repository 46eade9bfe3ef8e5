/*
 * Show makes a bar from the template, hands it a text and a time, and keeps the caller's action in
 * a static field. The bar then runs on physics steps: it stays hidden for its delay, fills, runs
 * the action and has itself destroyed by Hide. Hide also clears the action, so Show calls it first
 * and stores the new action last.
 */
#include "game/hud/GeneralOperationBar.h"

#include "engine/core/Fields.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/ui/UIMgr.h"
#include "game/foundation/util/DebugUtil.h"
#include "game/hud/HudParts.h"

namespace qv {

QV_COMPONENT(GeneralOperationBar, Component) {}

void GeneralOperationBar::onWake() {
    parent = hud::findObject(&object(), "Parent");
    textImageBar = hud::findPart<ui::Image>(parent.get(), "Back/ImageBar");
    txtInfo = hud::findPart<ui::Text>(parent.get(), "Text");
}

void GeneralOperationBar::onEnable() {
    leftTime = 0;
    delayTime = 0;
    if (textImageBar) textImageBar->fill = 0;
}

void GeneralOperationBar::showInfo(const std::string* msg, OperationType operation, float time) {
    if (msg && txtInfo) txtInfo->text = *msg;
    type = operation;
    cdTime = time;
    // The share of the bar that one physics step adds. If a step were 0.02 s, a time of 2 would
    // add 0.01 and fill it in about 100 steps. A time of 0 or less adds 1, which fills the bar on
    // the first step after the delay.
    timeVec = cdTime > 0 ? Time::kPhysicsStep / cdTime : 1;
}

void GeneralOperationBar::onPhysicsStep() {
    if (delayTime < kDelaySeconds) {
        delayTime += Time::kPhysicsStep;
        hud::setShown(parent.get(), false);
        return;
    }
    if (parent && !parent->activeSelf()) parent->setActive(true);
    leftTime += timeVec;
    if (textImageBar) textImageBar->fill = leftTime;
    if (leftTime < 1) return;
    DebugUtil::log("进度结束", 2);
    leftTime = 0;
    if (textImageBar) textImageBar->fill = 0;
    // The action has to run before Hide, which clears it.
    if (onFinished) onFinished();
    GeneralOperationBox::Hide();
}

void GeneralOperationBox::Show(const std::string& msg, OperationType type, std::function<void(int)> action,
                               float time) {
    Hide();
    SceneObject& bar = instantiate(kTemplate, &UIMgr::getUICanvasByLayer(UILayerType::Overlay));
    // A box open over the battle, the one that a respawn under it brings this bar to, stays above it.
    bar.setSiblingIndex(0);
    generalOperationBar = bar.get<GeneralOperationBar>();
    if (!generalOperationBar) return;
    generalOperationBar->onFinished = &GeneralOperationBox::onFinished;
    generalOperationBar->showInfo(&msg, type, time);
    finishedAction = std::move(action);
}

void GeneralOperationBox::Hide() {
    finishedAction = nullptr;
    if (generalOperationBar) generalOperationBar->object().destroy();
    generalOperationBar = nullptr;
}

void GeneralOperationBox::onFinished() {
    if (finishedAction) finishedAction(0);
}

}  // namespace qv
