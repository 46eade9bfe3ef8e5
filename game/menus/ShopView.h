#pragma once

#include "game/foundation/ui/BaseView.h"
#include "game/menus/ShopMgr.h"

namespace qv {

/// The shop's tab: gold for banknotes, the cases, and an advertisement that pays gold.
class ShopView : public View<ShopView> {
public:
    static constexpr const char* kTemplate = "Prefab/UI/ShopView/ShopView";

    void Open() override;
    void showTabView(int index);
    void showShopItemList(int type);
    int currType() const { return currType_; }

    void onWatchADClick();
    void onBuyItemClick(SceneObject& offer);

    void onWake() override;

private:
    Handle<SceneObject> shopItemObj_;
    Handle<SceneObject> shopItemListGrid_;
    int currType_ = 0;
    double playAdTime_ = -ShopMgr::kAdCoolDownSeconds;
};

}  // namespace qv
