#pragma once

#include <vector>

#include "game/foundation/data/RankingVo.h"
#include "game/foundation/message/MsgHandler.h"
#include "game/foundation/ui/BaseView.h"

namespace qv {

enum class RankingType { Kills = 1, WinRate = 2, KD = 3 };

/// The profile: the player's statistics of online play, single player and zombie mode; and the server's ranking
/// list in three orders, asked for once a run and again every 10 s while it has not come.
class PlayerDataView : public View<PlayerDataView> {
public:
    static constexpr const char* kTemplate = "Prefab/UI/PlayerDataView/PlayerDataView";
    static constexpr int kProfile = 0;
    static constexpr int kRanking = 1;
    static constexpr float kRequestInterval = 10;

    void Open() override;
    void ShowView(int type);
    void showTabView(int index);
    void showPlayerInfo();

    void onClickRanking();
    void onClickKills() { showOrder(RankingType::Kills); }
    void onClickWinRate() { showOrder(RankingType::WinRate); }
    void onClickKD() { showOrder(RankingType::KD); }

    /// The rows in an order: the server's for Kills, else by that rate, highest first.
    static std::vector<RankingVo> ordered(const std::vector<RankingVo>& list, RankingType type);

    RankingType currRankingType() const { return currRankingType_; }

    void onWake() override;
    void onEnable() override;
    void onDisable() override;

private:
    void showRankingList(MsgSender sender, const MsgArgs* args);
    void showOrder(RankingType type);
    void changeTypeTab(RankingType type);
    void RefRankingList(const std::vector<RankingVo>& list);
    void listen(bool listening);
    bool rankingShown() const;

    double reqRankingTime_ = -kRequestInterval;
    RankingType currRankingType_ = RankingType::Kills;
    std::vector<Handle<SceneObject>> rankingItemList_;
    Handle<SceneObject> rankingItem_;
    Handle<SceneObject> rankingGrid_;
};

}  // namespace qv
