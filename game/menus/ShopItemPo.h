#pragma once

#include <string>

namespace qv {

/// An offer of the shop: one row of the table "shopitems".
struct ShopItemPo {
    static constexpr int kBanknotesForGold = 2;

    int id = 0;
    std::string name;
    /// The shop's tab, from 1.
    int type = 0;
    /// The banknotes that it gives.
    int num = 0;
    /// In gold.
    float price = 0;
    /// The picture under "Image/Icon/IAP/".
    std::string icon;
};

}  // namespace qv
