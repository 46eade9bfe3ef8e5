/*
 * Runs the loading screen and, through loadScene, a background load that is held back until the
 * bar is full. loadScene records the map, draws the screen and starts the load; onUpdate then
 * moves the bar after the load's progress and releases the scene. Without a load of its own the
 * view only shows picture and tip.
 */
#include "game/menus/LoadingSceneView.h"

#include "engine/assets/AssetStore.h"
#include "engine/core/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/SceneController.h"
#include "game/foundation/config/BasisXmlMgr.h"
#include "game/foundation/config/ScenePo.h"
#include "game/foundation/ui/LocalizationText.h"
#include "game/foundation/util/RandomUtil.h"
#include "game/match/qx_MPPlayerSpawner.h"

namespace qv {

QV_COMPONENT(LoadingSceneView, BaseView) {}

LoadingSceneView& LoadingSceneView::getInstance() {
    if (!instance) {
        View::getInstance();
        instance->viewTitle = "加载场景界面";
    }
    return *instance;
}

void LoadingSceneView::onWake() {
    loadingBg_ = &part<ui::Image>("Bg");
    progressBar_ = &part<ui::Image>("loadingBg/SliderProgress/progressBar");
    txtTips_ = &part<ui::Text>("loadingBg/TxtTips");
}

void LoadingSceneView::Open() {
    if (!isOpen()) object().setActive(true);
}

void LoadingSceneView::setScenePo(const ScenePo* scenePo) {
    scenePo_ = scenePo;
    SceneController::currScenePo = scenePo;
    // An online spawner chooses its skins by the map.
    if (scenePo && !scenePo->playerPrefab.empty()) {
        if (qx_MPPlayerSpawner* spawner = qx_MPPlayerSpawner::Instance()) spawner->ValidatePlayerTypes();
    }
}

void LoadingSceneView::showViewInfo(bool showProgressBar) {
    // Without a map the picture shown before stays.
    if (scenePo_) loadingBg_->loadPicture("Image/Icon/Scene/" + scenePo_->icon);
    progressBar_->object().parent()->setActive(showProgressBar);
    progressBar_->fill = 0;
    const auto& tips = BasisXmlMgr::getInstance().tipLoadingList;
    if (!tips.empty()) {
        const auto& tip = tips[RandomUtil::getRandomInt(0, static_cast<int>(tips.size()) - 1)];
        txtTips_->text = LocalizationText::GetText("Tips_" + std::to_string(tip.id));
    }
}

void LoadingSceneView::loadScene(const ScenePo& scenePo) {
    setScenePo(&scenePo);
    showViewInfo(true);
    // A load from an earlier call is released before its handle is replaced, since onUpdate would
    // no longer do it.
    if (async_) async_->allowStart = true;
    isLoadFinished_ = false;
    nowProcess_ = 0;
    async_ = Scenes::loadInBackground(scenePo.scene);
    async_->allowStart = false;
    // What only the menu used goes once the battle is in.
    assets::unloadUnusedSoon();
}

void LoadingSceneView::onUpdate() {
    if (async_ && !isLoadFinished_) {
        const int target = async_->progress >= SceneLoad::kReady ? 100 : static_cast<int>(async_->progress * 100);
        // The bar moves in whole steps: a target of 42 takes it to 45, where it waits. The test
        // below needs exactly 100, so kStep must divide 100.
        if (nowProcess_ < target) nowProcess_ += kStep;
        if (nowProcess_ == 100) {
            async_->allowStart = true;
            isLoadFinished_ = true;
        }
    }
    progressBar_->fill = static_cast<float>(nowProcess_) / 100;
}

}  // namespace qv
