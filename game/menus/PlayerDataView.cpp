/*
 * Fills two pages of one view: the player's own statistics, and a ranking table ordered by kills,
 * win rate or kill-death ratio. The ranking is asked for when its tab opens and no list is held
 * yet; SHOW_RANKING_LIST then leads through showRankingList to showOrder, which reads the list
 * from PlayerDataMgr. showOrder must set currRankingType_ before RefRankingList runs, because the
 * columns and titles are chosen by that field. Row objects stay in rankingItemList_ and are reused
 * from one order to the next.
 */
#include "game/menus/PlayerDataView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/ui/Box.h"
#include "engine/ui/Text.h"
#include "game/foundation/Main.h"
#include "game/foundation/config/BasisXmlMgr.h"
#include "game/foundation/data/PlayerDataMgr.h"
#include "game/foundation/message/MessagerMgr.h"
#include "game/foundation/server/UserMsgController.h"
#include "game/foundation/ui/LocalizationLabel.h"
#include "game/foundation/ui/LocalizationText.h"
#include "game/foundation/util/SoundUtil.h"
#include "game/foundation/util/TimeUtil.h"
#include "game/menus/MainUI.h"

namespace qv {
namespace {

// The position here plus one is the RankingType value that changeTypeTab compares, so index 1,
// BtnWinRate, goes with value 2. kColumnKeys is read with the same value less one, so both arrays
// must keep the same order.
constexpr const char* kOrderButtons[] = {"RankTypeBar/BtnKills", "RankTypeBar/BtnWinRate", "RankTypeBar/BtnKD"};
/// The titles of the three value columns in each order.
constexpr const char* kColumnKeys[3][3] = {
    {"kill", "win", "Wealth"},
    {"winRate", "win", "numberOfMatches"},
    {"killDeath", "kill", "death"},
};

// Prints the shortest digits that read back as the same float, so 1.5 gives "1.5". It does no
// rounding to a fixed number of places.
std::string decimal(float value) {
    return fmt::format("{}", value);
}

}  // namespace

QV_COMPONENT(PlayerDataView, BaseView) {}

void PlayerDataView::onWake() {
    rankingItem_ = &object().child("TabRanking/RankingItem");
    // This item is only the pattern that RefRankingList copies for its rows, so it stays hidden
    // itself.
    rankingItem_->setActive(false);
    rankingGrid_ = &object().child("TabRanking/RankingListScrollView/Viewport/Content");
    onClick("BtnRanking", &PlayerDataView::onClickRanking);
    onClick(kOrderButtons[0], &PlayerDataView::onClickKills);
    onClick(kOrderButtons[1], &PlayerDataView::onClickWinRate);
    onClick(kOrderButtons[2], &PlayerDataView::onClickKD);
    object().child("RankTypeBar").setActive(false);
}

void PlayerDataView::onEnable() {
    listen(true);
}

void PlayerDataView::onDisable() {
    listen(false);
}

void PlayerDataView::listen(bool listening) {
    static constexpr MessagerMgr::Listener<PlayerDataView> kListeners[] = {
        {MsgType::SHOW_RANKING_LIST, &PlayerDataView::showRankingList},
    };
    MessagerMgr::getInstance().setListening<PlayerDataView>(this, kListeners, listening);
}

void PlayerDataView::Open() {
    if (isOpen()) return;
    viewTitle = LocalizationText::GetText("Profile");
    object().setActive(true);
    showPlayerInfo();
}

void PlayerDataView::ShowView(int type) {
    showTabView(type);
    // Comes after showTabView, because rankingShown reads the flag which that call has just set.
    object().child("RankTypeBar").setActive(rankingShown());
}

// No field records which page shows: the tab object's own flag is the record, and onClickRanking
// relies on it to pick the other page.
bool PlayerDataView::rankingShown() const {
    return object().child("TabRanking").activeSelf();
}

void PlayerDataView::showTabView(int index) {
    object().child("TabPlayerData").setActive(index == kProfile);
    object().child("TabRanking").setActive(index == kRanking);
    // The menu's title names the page that shows, and the button the other one.
    viewTitle = LocalizationText::GetText(index == kRanking ? "Ranking" : "Profile");
    if (MainUI::instance && isOpen()) MainUI::instance->setViewTitle(viewTitle);
    auto& label = part<ui::Text>("BtnRanking/Text");
    if (index == kProfile) label.text = LocalizationText::GetText("Ranking");
    if (index != kRanking) return;
    label.text = LocalizationText::GetText("Profile");
    const auto& list = PlayerDataMgr::getInstance().rankingList;
    // The list is asked for once a run: one that came before this view was made, or while it was closed, is shown
    // as soon as the tab is, rather than an empty list until an order is chosen.
    if (list) {
        // Existing rows are left as they are, so coming back to the tab keeps the order chosen
        // last.
        if (rankingItemList_.empty()) showOrder(currRankingType_);
        return;
    }
    const double now = Time::now();
    // Switching tabs back and forth sends no second request within kRequestInterval. The time is
    // noted on sending, not on an answer, so an unanswered request is repeated only when the tab
    // is shown again after the interval.
    if (now - reqRankingTime_ > kRequestInterval) {
        reqRankingTime_ = now;
        UserMsgController::getInstance().sendRankingList(Main::platform, Main::store, "1");
    }
}

void PlayerDataView::onClickRanking() {
    SoundUtil::playUISound("ui_switch");
    ShowView(rankingShown() ? kProfile : kRanking);
}

void PlayerDataView::showPlayerInfo() {
    PlayerDataMgr& data = PlayerDataMgr::getInstance();
    // Set before the check for player data, so the button is right even when there are no numbers
    // to fill in.
    part<ui::Button>("BtnRanking").object().setActive(!data.offlineMode);
    if (!data.playerDataVo) return;
    PlayerDataVo& player = *data.playerDataVo;
    player.updateRates();

    // One name gives both parts of the path: "Kill" becomes TabPlayerData/ItemKill/TxtKill. The
    // names passed below must therefore match the objects in the view's template.
    const auto put = [this](std::string_view item, const std::string& text) {
        object().require<ui::Text>(fmt::format("TabPlayerData/Item{0}/Txt{0}", item)).text = text;
    };
    const auto count = [&put](std::string_view item, int value) { put(item, std::to_string(value)); };
    count("Kill", player.kills);
    count("Death", player.deaths);
    put("KillDeath", decimal(player.killDeath));
    count("Win", player.wins);
    count("NumberOfMatches", player.matches);
    put("WinRate", decimal(player.winRate) + "%");
    count("KillInARow", player.killInARow);
    count("MaxKill", player.maxKill);
    count("HeadShot", player.headShots);
    count("ExplosiveKill", player.explosiveKill);
    count("FireCount", player.shots);
    count("HitCount", player.hits);
    put("HitRate", decimal(player.hitRate) + "%");
    put("ZombieLifeTime", TimeUtil::GetFormattedTime2(static_cast<float>(player.zombieLifeTime.get())));
    count("ZombieKill", player.zombieKills.get());
    count("ZombieMaxKill", player.zombieMaxKills.get());
    count("SPKill", player.spKills.get());
    count("SPDeath", player.spDeaths.get());
    put("SPKillDeath", decimal(player.spKillDeath));
    count("SPWin", player.spWins.get());
    count("SPNumberOfMatches", player.spMatches.get());
    put("SPWinRate", decimal(player.spWinRate) + "%");
    count("SPKillInARow", player.spKillInARow.get());
    count("SPMaxKill", player.spMaxKill.get());
    count("SPHeadShot", player.spHeadShots.get());
    count("SPExplosiveKill", player.spExplosiveKill.get());
}

// Sorts a copy, so the list in PlayerDataMgr keeps the order it came in, and Kills returns exactly
// that order without sorting. Ties keep their incoming order too: A, B and C with win rates 50, 70
// and 50 become B, A, C.
std::vector<RankingVo> PlayerDataView::ordered(const std::vector<RankingVo>& list, RankingType type) {
    std::vector<RankingVo> rows = list;
    if (type == RankingType::WinRate) std::ranges::stable_sort(rows, std::greater<>(), &RankingVo::winRate);
    if (type == RankingType::KD) std::ranges::stable_sort(rows, std::greater<>(), &RankingVo::kdRate);
    return rows;
}

void PlayerDataView::showOrder(RankingType type) {
    const auto& list = PlayerDataMgr::getInstance().rankingList;
    if (!list) return;
    changeTypeTab(type);
    RefRankingList(ordered(*list, type));
}

void PlayerDataView::showRankingList(MsgSender sender, const MsgArgs*) {
    // An arriving list is shown by kills whatever order was chosen before. The message arguments
    // are ignored, so the list must be in PlayerDataMgr before the message is sent.
    if (sender) showOrder(RankingType::Kills);
}

void PlayerDataView::changeTypeTab(RankingType type) {
    currRankingType_ = type;
    for (int index = 0; index < static_cast<int>(std::size(kOrderButtons)); ++index) {
        object().child(kOrderButtons[index]).child("Select").setActive(index + 1 == static_cast<int>(type));
    }
}

void PlayerDataView::RefRankingList(const std::vector<RankingVo>& list) {
    const BasisXmlMgr& tables = BasisXmlMgr::getInstance();
    for (std::size_t index = 0; index < list.size(); ++index) {
        // A slot needs a new row if the list has outgrown the rows or if the handle there is
        // empty. An empty slot is refilled in place, so index and rank still agree; with 3 rows
        // and 5 entries, indexes 3 and 4 are appended.
        if (index >= rankingItemList_.size() || !rankingItemList_[index]) {
            SceneObject& fresh = instantiateLike(*rankingItem_, rankingGrid_.get());
            if (index < rankingItemList_.size()) {
                rankingItemList_[index] = &fresh;
            } else {
                rankingItemList_.emplace_back(&fresh);
            }
        }
        SceneObject& row = *rankingItemList_[index];
        // Needed for reused rows as well, since an earlier, shorter list may have hidden them.
        row.setActive(true);
        row.setName(std::to_string(index));
        const RankingVo& entry = list[index];
        const auto put = [&row](std::string_view path, const std::string& text) {
            row.require<ui::Text>(path).text = text;
        };
        // The rank is the place in the order on show, so one player may be 1 by kills and 4 by win
        // rate.
        put("TxtRank", std::to_string(index + 1));
        put("TxtLv", std::to_string(tables.getLvByExp(entry.exp)));
        put("TxtPlayerName", entry.name);
        put("TxtLanguage", entry.language);
        // The orders share three text objects whose names fit only the kills order: TxtMoney holds
        // matches by win rate and deaths by KD. Each case must fill them in the sequence of its
        // row in kColumnKeys.
        switch (currRankingType_) {
            case RankingType::Kills:
                put("TxtKills", std::to_string(entry.kills));
                put("TxtWins", std::to_string(entry.wins));
                put("TxtMoney", std::to_string(entry.gold));
                break;
            case RankingType::WinRate:
                put("TxtKills", decimal(entry.winRate) + "%");
                put("TxtWins", std::to_string(entry.wins));
                put("TxtMoney", std::to_string(entry.matches));
                break;
            case RankingType::KD:
                put("TxtKills", decimal(entry.kdRate));
                put("TxtWins", std::to_string(entry.kills));
                put("TxtMoney", std::to_string(entry.deaths));
                break;
        }
    }
    // Rows left from a longer list are not shown.
    for (std::size_t index = list.size(); index < rankingItemList_.size(); ++index) {
        // Surplus rows are hidden but kept for a longer list; with 5 rows and 3 entries, indexes 3
        // and 4 go dark.
        if (rankingItemList_[index]) rankingItemList_[index]->setActive(false);
    }
    // Every order shows the list from its top.
    rankingGrid_->require<ui::Box>().setPosition({0, 0});
    const auto& titles = kColumnKeys[static_cast<int>(currRankingType_) - 1];
    const char* columns[] = {"TxtKills", "TxtWins", "TxtMoney"};
    for (int column = 0; column < 3; ++column) {
        // By key, so that a change of language retitles the columns of the order on show.
        auto& title = object().child(std::string("TabRanking/RankingTitle/") + columns[column]);
        title.require<LocalizationLabel>().key = titles[column];
        title.require<LocalizationLabel>().setText();
    }
}

}  // namespace qv
