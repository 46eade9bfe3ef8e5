#pragma once

#include <string>
#include <vector>

#include "game/foundation/config/ScenePo.h"
#include "game/foundation/ui/BaseView.h"

namespace qv {

namespace ui {
class DropDown;
}

/// The set-up of an offline battle: a map card (or the random one), the difficulty, and the number of bots or, in
/// zombie mode, of monsters. Start hands the map to the loading screen.
class SingleplayerView : public View<SingleplayerView> {
public:
    static constexpr const char* kTemplate = "Prefab/UI/SingleplayerView/SingleplayerView";
    /// The monster counts that can be chosen after "Defualt".
    static constexpr int kEnemyNums[] = {10, 20, 30, 50, 80};

    void Open() override;
    void Close() override { object().setActive(false); }

    void showSceneItemList();
    void onSceneItemClick(const ScenePo& scenePo);
    void onStartClick();
    void onClickGameDifficulty(int index);
    void onClickBotNum(int index);
    void onClickEnemyNum(int index);

    void AddDropDownNames();
    static void UpdateDropDownItem(ui::DropDown& dropdown, const std::vector<std::string>& names, int initSelect);

    const ScenePo& currScenePo() const { return currScenePo_; }
    /// The bot counts on offer, option 0 being the map's default.
    static std::vector<int> botNums();
    static int botNumOf(int index) { return index <= 0 ? 0 : 2 * index - 1; }

    void onWake() override;

private:
    Handle<ui::DropDown> cbBotNum_;
    Handle<ui::DropDown> cbEnemyNum_;
    Handle<ui::DropDown> cbGameDifficulty_;
    Handle<SceneObject> lblBotNum_;
    Handle<SceneObject> lblEnemyNum_;
    Handle<SceneObject> sceneItemObj_;
    Handle<SceneObject> sceneItemListGrid_;
    std::vector<std::string> difficultyNames_;
    std::vector<std::string> botNumNames_;
    std::vector<std::string> enemyNumNames_;
    std::vector<ScenePo> sceneList_;
    ScenePo currScenePo_;
};

}  // namespace qv
