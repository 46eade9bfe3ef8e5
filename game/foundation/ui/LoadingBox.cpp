#include "game/foundation/ui/LoadingBox.h"

#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/foundation/util/SoundUtil.h"
#include "game/foundation/util/TimeUtil.h"

namespace qv {
namespace {

constexpr float kSpinPerFrame = -2;

constexpr std::pair<const char*, Vec3> kLayoutWithClock[] = {
    {"LoadingIcon", {0, 40, 0}}, {"TxtTips", {0, -25, 0}}, {"TxtTime", {-75, -65, 0}}, {"BtnCancle", {35, -62, 0}}};

}  // namespace

QV_COMPONENT(LoadingBox, BaseView) {}

void LoadingBox::Open() {
    if (isOpen()) return;
    isShow = true;
    // Views that were made after it would otherwise lie over it and take clicks.
    object().setSiblingIndex(object().parent()->childCount());
    View::Open();
    // It may have been hidden without being closed; it holds the controls once, whatever it held before.
    const Handle<SceneController> before = std::exchange(restedControls_, PopupView::restControls());
    PopupView::giveControlsBack(before);
}

void LoadingBox::Close() {
    isShow = false;
    View::Close();
    PopupView::giveControlsBack(std::exchange(restedControls_, {}));
}

void LoadingBox::onDestroy() {
    isShow = false;
    PopupView::giveControlsBack(std::exchange(restedControls_, {}));
}

void LoadingBox::setTxtTips(const std::string& msg, bool showTipTime, std::function<void()> cancleAction) {
    showTipTime_ = showTipTime;
    part<ui::Text>("TxtTips").text = msg;
    object().child("TxtTime").setActive(showTipTime);
    object().child("BtnCancle").setActive(showTipTime);
    if (!showTipTime) return;
    // Each wait counts from 0, whatever an earlier one counted to and however long ago its last second was.
    timeCount_ = 0;
    refTime_ = Time::now();
    showTime();
    cancleOnClick = std::move(cancleAction);
    for (const auto& [name, position] : kLayoutWithClock) object().child(name).setLocalPosition(position);
}

void LoadingBox::showTime() {
    part<ui::Text>("TxtTime").text = TimeUtil::GetFormattedTime(static_cast<float>(timeCount_));
}

void LoadingBox::onUpdate() {
    SceneObject& icon = object().child("LoadingIcon");
    icon.setLocalEulerAngles({0, 0, icon.localEulerAngles().z + kSpinPerFrame});
    if (!showTipTime_ || Time::now() - refTime_ < 1) return;
    refTime_ = Time::now();
    ++timeCount_;
    showTime();
}

void LoadingBox::BtnCancleOnClick() {
    SoundUtil::playUISound("click");
    Close();
    if (const auto cancel = cancleOnClick) cancel();
}

}  // namespace qv
