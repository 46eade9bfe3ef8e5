/*
 * Lets the player choose a map, a difficulty and a number of bots or enemies, then starts loading
 * the map. One view serves both modes: Open asks BattleMgr for the mode and shows the matching
 * count. The dropdown handlers pass their choices on at once, while the map waits in currScenePo_
 * for onStartClick. The cards in the grid follow the order of sceneList_, with the random entry at
 * 0, and both the marking and the random draw rely on that.
 */
#include "game/menus/SingleplayerView.h"

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/Template.h"
#include "engine/ui/Box.h"
#include "engine/ui/DropDown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/BattleMgr.h"
#include "game/foundation/Main.h"
#include "game/foundation/config/SceneMgr.h"
#include "game/foundation/data/PlayerDataMgr.h"
#include "game/foundation/ui/LocalizationText.h"
#include "game/foundation/util/RandomUtil.h"
#include "game/foundation/util/SceneObjectUtil.h"
#include "game/foundation/util/SoundUtil.h"
#include "game/menus/LoadingSceneView.h"

namespace qv {
namespace {

// The position is cast to DifficultyLevel, so the order must match that enum.
constexpr const char* kDifficultyKeys[] = {"Easy", "Normal", "Hard"};
constexpr Vec2 kCardSize{300, 169};

// Its icon name doubles as the text key for the card's title.
ScenePo randomRecord() {
    ScenePo random;
    random.icon = "RandomScene";
    return random;
}

}  // namespace

QV_COMPONENT(SingleplayerView, BaseView) {}

// The dropdown puts the default before these, so its entry 3 is 5 bots. A PC gets one more entry,
// 11.
std::vector<int> SingleplayerView::botNums() {
    std::vector<int> nums = {1, 3, 5, 7, 9};
    if (Main::isPC()) nums.push_back(11);
    return nums;
}

void SingleplayerView::onWake() {
    cbBotNum_ = &part<ui::DropDown>("CbBotNum");
    cbEnemyNum_ = &part<ui::DropDown>("CbEnemyNum");
    cbGameDifficulty_ = &part<ui::DropDown>("CbGameDifficulty");
    lblBotNum_ = &object().child("LblBotNum");
    lblEnemyNum_ = &object().child("LblEnemyNum");
    sceneItemObj_ = &object().child("SceneItemObj");
    sceneItemListGrid_ = &object().child("SceneItemListBox/Viewport/Content");
    sceneItemObj_->setActive(false);

    onClick("BtnStart", &SingleplayerView::onStartClick);
    cbGameDifficulty_->changed.connect(this, &SingleplayerView::onClickGameDifficulty);
    cbBotNum_->changed.connect(this, &SingleplayerView::onClickBotNum);
    cbEnemyNum_->changed.connect(this, &SingleplayerView::onClickEnemyNum);

    AddDropDownNames();
    const PlayerDataMgr& data = PlayerDataMgr::getInstance();
    // Without stored settings the first entry, "Easy", is shown.
    const int difficulty = data.settingVo ? static_cast<int>(data.settingVo->difficulty) : 0;
    UpdateDropDownItem(*cbGameDifficulty_, difficultyNames_, difficulty);
    UpdateDropDownItem(*cbBotNum_, botNumNames_, 0);
    UpdateDropDownItem(*cbEnemyNum_, enemyNumNames_, 0);
}

// Entry 0 of both counts is the default, so each number sits one place after its index in its own
// list.
void SingleplayerView::AddDropDownNames() {
    difficultyNames_.clear();
    for (const char* key : kDifficultyKeys) difficultyNames_.push_back(LocalizationText::GetText(key));
    botNumNames_ = {LocalizationText::GetText("Defualt")};
    for (int num : botNums()) botNumNames_.push_back(std::to_string(num));
    enemyNumNames_ = {LocalizationText::GetText("Defualt")};
    for (int num : kEnemyNums) enemyNumNames_.push_back(std::to_string(num));
}

void SingleplayerView::UpdateDropDownItem(ui::DropDown& dropdown, const std::vector<std::string>& names,
                                          int initSelect) {
    dropdown.setOptions(names);
    dropdown.setValue(initSelect);
}

// Needs onWake to have run, since it uses the dropdowns found there before it switches the view
// on. The mode must be set in BattleMgr beforehand.
void SingleplayerView::Open() {
    if (isOpen()) return;
    // The language may have changed since the last visit; the choices stay as they were.
    AddDropDownNames();
    cbGameDifficulty_->setOptions(difficultyNames_);
    cbBotNum_->setOptions(botNumNames_);
    cbEnemyNum_->setOptions(enemyNumNames_);
    const BattleMgr& battle = BattleMgr::getInstance();
    const bool zombie = battle.isZombieMode();
    viewTitle = LocalizationText::GetText(zombie ? "ZombieMode" : "Singleplayer");
    lblBotNum_->setActive(!zombie);
    cbBotNum_->object().setActive(!zombie);
    lblEnemyNum_->setActive(zombie);
    cbEnemyNum_->object().setActive(zombie);
    if (zombie) {
        // Turns the chosen number back into its entry: one equal to kEnemyNums[2] selects entry 3,
        // after the default. A number that is not in the list leaves the dropdown alone.
        const auto chosen = std::ranges::find(kEnemyNums, battle.selectEnemyNum);
        if (chosen != std::end(kEnemyNums)) cbEnemyNum_->setValue(1 + static_cast<int>(chosen - kEnemyNums));
    }
    object().setActive(true);
    showSceneItemList();
}

// The cards are built once, on the first call. Titles and marks are written on every call, which
// is how a new language or another choice shows.
void SingleplayerView::showSceneItemList() {
    if (sceneList_.empty()) {
        SceneObjectUtil::removeAllChild(sceneItemListGrid_.get());
        // The random entry also keeps the list from being empty, so front() below is valid and the
        // cards are not built again.
        sceneList_.push_back(randomRecord());
        // Only maps that this build carries are offered.
        for (const ScenePo* record : SceneMgr::getInstance().getSceneList()) {
            if (Scenes::exists(record->scene)) sceneList_.push_back(*record);
        }
        currScenePo_ = sceneList_.front();
        for (const ScenePo& record : sceneList_) {
            SceneObject& card = instantiateLike(*sceneItemObj_, sceneItemListGrid_.get());
            card.setActive(true);
            card.setLocalScale(kOne);
            card.setName(std::to_string(record.id));
            if (card.require<ui::Image>("ImgIcon").loadPicture("Image/Icon/Scene/" + record.icon)) {
                card.require<ui::Box>().size = kCardSize;
            }
            // The place in the list comes from the record's address. The click keeps this index
            // and reads the list when it happens.
            const int index = static_cast<int>(&record - sceneList_.data());
            card.require<ui::Button>().clicked.connect(this, [this, index] { onSceneItemClick(sceneList_[index]); });
        }
    }
    for (std::size_t i = 0; i < sceneList_.size(); ++i) {
        // Card i belongs to sceneList_[i]; the loop stops if the grid holds fewer cards.
        SceneObject* card = sceneItemListGrid_->childAt(static_cast<int>(i));
        if (!card) break;
        card->require<ui::Text>("Text").text = LocalizationText::GetText(sceneList_[i].icon);
        // Entries are told apart by name, so two of the same name would both be marked.
        card->child("ImgSelect").setActive(currScenePo_.name == sceneList_[i].name);
    }
}

void SingleplayerView::onSceneItemClick(const ScenePo& scenePo) {
    SoundUtil::playSound("Audio/UI/", "click");
    // Copies the record, then redraws so that the mark moves to the chosen card.
    currScenePo_ = scenePo;
    showSceneItemList();
}

void SingleplayerView::onStartClick() {
    SoundUtil::playUISound("enter_game");
    if (currScenePo_.id == 0) {
        // Leaves out the random entry: with four entries there are 3 maps, and the draw goes from
        // 1 to 3. With no map at all, nothing starts.
        const int maps = static_cast<int>(sceneList_.size()) - 1;
        if (maps <= 0) return;
        currScenePo_ = sceneList_[RandomUtil::getRandomInt(1, maps)];
    }
    // Looked up again by id, so the loader gets the record held by SceneMgr; an id unknown there
    // stops the start.
    const ScenePo* record = SceneMgr::getInstance().getSceneById(currScenePo_.id);
    if (!record) return;
    LoadingSceneView& loading = LoadingSceneView::getInstance();
    loading.Open();
    loading.loadScene(*record);
}

// Changes the difficulty in memory only; nothing is written to the device here.
void SingleplayerView::onClickGameDifficulty(int index) {
    if (index < 0 || index >= static_cast<int>(std::size(kDifficultyKeys))) return;
    PlayerDataMgr::settings().difficulty = static_cast<DifficultyLevel>(index);
    log::info("难度选择：{}", kDifficultyKeys[index]);
}

void SingleplayerView::onClickBotNum(int index) {
    // The dropdown's index is translated into a number by botNumOf, whereas the log shows the
    // index itself.
    BattleMgr::getInstance().selectBotNum = botNumOf(index);
    log::info("机器人数量：{}", index);
}

// Index 0, the default, is passed on as 0, and index 2 as kEnemyNums[1]. An index outside the list
// keeps the previous number.
void SingleplayerView::onClickEnemyNum(int index) {
    log::info("敌人数量索引：{}", index);
    if (index == 0) {
        BattleMgr::getInstance().selectEnemyNum = 0;
    } else if (index > 0 && index <= static_cast<int>(std::size(kEnemyNums))) {
        BattleMgr::getInstance().selectEnemyNum = kEnemyNums[index - 1];
    }
}

}  // namespace qv
