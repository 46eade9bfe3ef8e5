#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace qv {

namespace ui {
class Image;
class Text;
}  // namespace ui

enum class OperationType { EnterScene = 0, Open = 1, Collect = 2, Use = 3 };

/// A bar on the overlay that appears half a second after it is made and fills over a given time of physics steps;
/// the spawn protection shows it.
class GeneralOperationBar : public Component {
public:
    static constexpr float kDelaySeconds = 0.5f;

    void showInfo(const std::string* msg, OperationType type, float time);

    void onWake() override;
    void onEnable() override;
    void onPhysicsStep() override;

    Handle<SceneObject> parent;
    Handle<ui::Image> textImageBar;
    Handle<ui::Text> txtInfo;
    OperationType type = OperationType::Open;
    float cdTime = 3;
    float leftTime = 0;
    float timeVec = 0.01f;
    float delayTime = 0;
    std::function<void()> onFinished;
};

/// The one operation bar; a new one replaces the old.
class GeneralOperationBox {
public:
    static constexpr const char* kTemplate = "Prefab/UI/Common/GeneralOperationBar/GeneralOperationBar";

    static void Show(const std::string& msg, OperationType type, std::function<void(int)> finishedAction, float time);
    static void Hide();
    static void onFinished();

    static inline Handle<GeneralOperationBar> generalOperationBar;
    static inline std::function<void(int)> finishedAction;
};

}  // namespace qv
