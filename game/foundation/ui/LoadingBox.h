#pragma once

#include "game/foundation/ui/PopupView.h"

namespace qv {

/// Covers the screen while the game waits for a server, with a message and, on request, a clock and a cancel button.
class LoadingBox : public View<LoadingBox> {
public:
    static constexpr const char* kTemplate = "Prefab/UI/LoadingSceneView/LoadingBox";

    /// Whether the player is blocked by it.
    static inline bool isShow = false;

    std::function<void()> cancleOnClick;

    void Open() override;
    void Close() override;
    void setTxtTips(const std::string& msg, bool showTipTime = false, std::function<void()> cancleAction = {});
    void showTime();

    void onWake() override { onClick("BtnCancle", &LoadingBox::BtnCancleOnClick); }
    void onUpdate() override;
    /// Views are also cleared without being closed; the controls under it come back all the same.
    void onDestroy() override;

private:
    void BtnCancleOnClick();

    /// The battle whose controls rest while the box covers it (a lost connection being restored).
    Handle<SceneController> restedControls_;
    bool showTipTime_ = false;
    double refTime_ = 0;
    int timeCount_ = 0;
};

}  // namespace qv
