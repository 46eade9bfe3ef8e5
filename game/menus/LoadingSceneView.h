#pragma once

#include <memory>

#include "engine/core/Scenes.h"
#include "game/foundation/ui/BaseView.h"

namespace qv {

struct ScenePo;
namespace ui {
class Image;
class Text;
}  // namespace ui

/// Covers the screen while a battle scene loads: the map's picture, a tip and, when it runs the load itself, a bar
/// that climbs towards the load's progress and lets the scene start once it is full.
class LoadingSceneView : public View<LoadingSceneView> {
public:
    static constexpr const char* kTemplate = "Prefab/UI/LoadingSceneView/LoadingSceneView";
    static constexpr UILayerType kLayer = UILayerType::Loading;
    /// The bar's step, in percent a frame.
    static constexpr int kStep = 5;

    static LoadingSceneView& getInstance();

    void Open() override;
    void Close() override { object().setActive(false); }

    const ScenePo* scenePo() const { return scenePo_; }
    /// Also makes it the battle's scene.
    void setScenePo(const ScenePo* scenePo);

    void showViewInfo(bool showProgressBar);
    void loadScene(const ScenePo& scenePo);

    int nowProcess() const { return nowProcess_; }

    void onWake() override;
    void onUpdate() override;

private:
    Handle<ui::Image> loadingBg_;
    Handle<ui::Image> progressBar_;
    Handle<ui::Text> txtTips_;
    const ScenePo* scenePo_ = nullptr;
    std::shared_ptr<SceneLoad> async_;
    int nowProcess_ = 0;
    bool isLoadFinished_ = false;
};

}  // namespace qv
