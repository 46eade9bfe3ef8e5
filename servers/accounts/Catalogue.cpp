/*
 * Reads the price, exchange and level tables once, at construction, and answers later questions
 * from memory. A table that cannot be read throws, so a catalogue never exists half filled. After
 * that the methods only read, and an id without an accepted price row yields no price.
 */
#include "servers/accounts/Catalogue.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/data/Table.h"

namespace qv::accounts {
namespace {

/// The desktop has no gold.
constexpr int kBanknotesPerGold = 10;
constexpr int kExchangeOffer = 2;

void requireTable(std::string_view name, const std::function<void(const Record&)>& readRow,
                  std::string_view rootName = {}) {
    if (!readTable(name, readRow, rootName)) throw Error("cannot read the table Config/{}.xml", name);
}

std::map<int, Price> readPrices(std::string_view name, std::string_view rootName) {
    std::map<int, Price> prices;
    const auto readRow = [&](const Record& row) {
        const Price price{static_cast<Currency>(row.integer("buyType")), row.integer("price")};
        const bool isForSale = price.currency == Currency::Gold || price.currency == Currency::Banknote;
        // Rows with another currency, a negative price or id 0 are left out, while a price of 0 is
        // kept. When an id repeats, `emplace` keeps its first row.
        if (isForSale && price.amount >= 0 && row.integer("id") != 0) prices.emplace(row.integer("id"), price);
    };
    requireTable(name, readRow, rootName);
    return prices;
}

std::optional<Price> lookUp(const std::map<int, Price>& prices, int id) {
    const auto entry = prices.find(id);
    return entry != prices.end() ? std::optional(entry->second) : std::nullopt;
}

}  // namespace

Catalogue::Catalogue()
    : weapons_(readPrices("weapons", "weapons")),
      steamWeapons_(readPrices("weapons_steam", "weapons")),
      customizations_(readPrices("customizes", "customizes")) {
    requireTable("shopitems", [this](const Record& row) {
        if (row.integer("type") != kExchangeOffer) return;
        // The pair is gold first, then banknotes, as `offersExchange` looks it up; a decimal price
        // loses its fraction.
        exchanges_.emplace(static_cast<int>(row.decimal("price")), row.integer("num"));
    });
    requireTable("exps", [this](const Record& row) {
        // Experience is whole, so a start of 100.5 is first reached at 101. `levelOf` searches by
        // halves and needs these rows in ascending order.
        levelStarts_.push_back(static_cast<std::int64_t>(std::ceil(row.decimal("exp"))));
    });
    // `expOfSecondLevel` reads index 1 without a check of its own.
    if (levelStarts_.size() < 2) throw Error("the table Config/exps.xml needs at least two levels");
}

std::vector<int> Catalogue::freeItems(ItemKind kind, Build build) {
    if (kind == ItemKind::Customization) return {1};
    if (build.store == Build::kNoStore || build.store == Build::kSteam) return {11, 6, 9, 8, 48, 18, 23, 21, 38, 47};
    return {11, 6, 9, 8};
}

std::optional<Price> Catalogue::priceOf(ItemKind kind, int id, Build build) const {
    const bool isPC = build.platform == Build::kPC;
    if (kind == ItemKind::Weapon) return lookUp(isPC && build.store == Build::kSteam ? steamWeapons_ : weapons_, id);

    const std::optional<Price> price = lookUp(customizations_, id);
    // A customization of 5 gold costs 50 banknotes on the desktop.
    if (isPC && price && price->currency == Currency::Gold) {
        return Price{Currency::Banknote, price->amount * kBanknotesPerGold};
    }
    return price;
}

// Counts the starts that are not above `exp`. With starts 0, 100 and 250, 99 gives level 1 and 100
// gives level 2; anything below the first start is raised to 1.
int Catalogue::levelOf(std::int64_t exp) const {
    return std::max(1, static_cast<int>(std::ranges::upper_bound(levelStarts_, exp) - levelStarts_.begin()));
}

}  // namespace qv::accounts
