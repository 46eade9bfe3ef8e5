#pragma once

#include "game/foundation/ui/BaseView.h"

namespace qv {

/// Chooses which of the five loadouts the player gets at the next spawn; the weapons in hand stay.
class ChangeBagView : public View<ChangeBagView> {
public:
    static constexpr const char* kTemplate = "Prefab/UI/BattleView/ChangeBagView";
    static constexpr int kBagCount = 5;

    void Open() override;
    void showViewInfo() override;
    void onBagClick(int bagId);
    void showBagInfo();
    void onChangeClick();

    void onWake() override;

    int selectBagId = 1;
};

}  // namespace qv
