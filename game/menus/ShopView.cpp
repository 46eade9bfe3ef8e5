/*
 * Lists the offers of one tab and leads a purchase from the click to the confirmation, after which
 * ShopMgr makes the exchange. showTabView turns a tab into an offer type, and showShopItemList
 * rebuilds the grid for it from a hidden template. Each copy bears its offer's id as its object
 * name, which onBuyItemClick reads back and looks up together with currType_. The offers must
 * already be in ShopMgr, as this view does not load them.
 */
#include "game/menus/ShopView.h"

#include "engine/core/Fields.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/ui/LocalizationText.h"
#include "game/foundation/ui/PopupMsgBox.h"
#include "game/foundation/ui/PopupTips.h"
#include "game/foundation/util/SceneObjectUtil.h"
#include "game/foundation/util/SoundUtil.h"
#include "game/menus/ShopMgr.h"

namespace qv {
namespace {

// The position plus one is the offer type: BtnBanknote at 1 lists type 2, the exchange.
constexpr const char* kTabs[] = {"TabBox/BtnGold", "TabBox/BtnBanknote", "TabBox/BtnCases"};
// Must equal the constant in ShopMgr.cpp; otherwise a confirmed purchase would be ignored there.
constexpr int kExchangeType = 2;

/// 500 for 500.0, 99.9 for 99.9.
std::string shortest(float value) {
    // Formatting the float itself matters: widened to double first, 99.9 would print as
    // 99.9000015258789.
    return fmt::format("{}", value);
}

}  // namespace

QV_COMPONENT(ShopView, BaseView) {}

void ShopView::onWake() {
    shopItemObj_ = &object().child("ShopItemObj");
    // The template stays hidden; each copy is switched on by itself.
    shopItemObj_->setActive(false);
    shopItemListGrid_ = &object().child("ShopItemListBox/Viewport/Content");
    for (int index = 0; index < static_cast<int>(std::size(kTabs)); ++index) {
        onClick(kTabs[index], [this, index] {
            SoundUtil::playUISound("click");
            showTabView(index);
        });
    }
    onClick("BtnWatchAD", &ShopView::onWatchADClick);
    onClick("BtnOpenCases", [] { SoundUtil::playUISound("click"); });
    showTabView(0);
}

void ShopView::Open() {
    if (isOpen()) return;
    viewTitle = LocalizationText::GetText("Shop");
    object().setActive(true);
    // The offers are written again, in case the language has changed since they were listed.
    showShopItemList(currType_);
}

void ShopView::showTabView(int index) {
    for (int tab = 0; tab < static_cast<int>(std::size(kTabs)); ++tab) {
        object().child(kTabs[tab]).child("OutLine").setActive(tab == index);
    }
    showShopItemList(index + 1);
}

void ShopView::showShopItemList(int type) {
    currType_ = type;
    // The old cards go first, or each visit would add the same offers again.
    SceneObjectUtil::removeAllChild(shopItemListGrid_.get());
    int listed = 0;
    for (const ShopItemPo& item : ShopMgr::getInstance().shopItemList) {
        if (item.type != currType_) continue;
        ++listed;
        SceneObject& offer = instantiateLike(*shopItemObj_, shopItemListGrid_.get());
        offer.setActive(true);
        offer.setName(std::to_string(item.id));
        offer.require<ui::Text>("TxtName").text = std::to_string(item.num);
        offer.require<ui::Text>("TxtType").text = LocalizationText::GetText("Banknote");
        if (item.type == kExchangeType) {
            offer.require<ui::Text>("BtnBuy/Text").text = shortest(item.price);
            offer.child("BtnBuy/ImgGold").setActive(true);
        }
        offer.require<ui::Image>("ImgIcon").loadPicture("Image/Icon/IAP/" + item.icon);
        // The click may come after the card has been removed, so the handle is tested before use.
        Handle<SceneObject> handle = &offer;
        offer.require<ui::Button>("BtnBuy").clicked.connect(this, [this, handle] {
            if (handle) onBuyItemClick(*handle);
        });
    }
    object().child("TxtEmpty").setActive(listed == 0);
}

// playAdTime_ is this view's own and starts at -30, so that the wait does not hold back the first
// click.
void ShopView::onWatchADClick() {
    SoundUtil::playUISound("click");
    ShopMgr::getInstance().playRewardedAdFromButton(playAdTime_, true, false);
}

void ShopView::onBuyItemClick(SceneObject& offer) {
    SoundUtil::playUISound("click");
    if (!Device::isOnline()) {
        PopupMsgBox::Show("", LocalizationText::GetText("Msg_6"));
        return;
    }
    // A name that is not a number, or is too large for an int, ends the click quietly.
    int id = 0;
    try {
        id = std::stoi(offer.name());
    } catch (const std::exception&) {
        return;
    }
    // The type is needed along with the id, and currType_ is the type of the cards on show.
    const ShopItemPo* item = ShopMgr::getInstance().getShopItemByType(currType_, id);
    if (!item || item->type != kExchangeType) return;
    const std::string text =
        LocalizationText::Format("BuyShopItemTips", shortest(item->price), LocalizationText::GetText("Gold"),
                                 std::to_string(item->num) + " " + LocalizationText::GetText("Banknote"));
    // The box calls back later, so it gets a copy of the offer and not a pointer into the list.
    const ShopItemPo record = *item;
    PopupMsgBox::Show(
        "", text, [record] { ShopMgr::getInstance().buyShopItem(record); }, MessageBoxStyleType::OK_CANCLE);
}

}  // namespace qv
