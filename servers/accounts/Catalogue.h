#pragma once

#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "servers/accounts/Account.h"

namespace qv::accounts {

enum class Currency { Gold = 1, Banknote = 2 };

struct Price {
    Currency currency;
    int amount;
};

/// What things cost, read from the game's own tables. No price is ever taken from a client.
class Catalogue {
public:
    /// A table that is missing or malformed is an `Error`.
    Catalogue();

    /// What every account owns without buying it.
    static std::vector<int> freeItems(ItemKind kind, Build build);
    /// Nothing for an item that is not for sale.
    std::optional<Price> priceOf(ItemKind kind, int id, Build build) const;
    bool offersExchange(int gold, int banknotes) const { return exchanges_.contains({gold, banknotes}); }

    int levelOf(std::int64_t exp) const;
    std::int64_t expOfSecondLevel() const { return levelStarts_[1]; }

private:
    using PriceList = std::map<int, Price>;

    PriceList weapons_;
    PriceList steamWeapons_;
    PriceList customizations_;
    std::set<std::pair<int, int>> exchanges_;
    std::vector<std::int64_t> levelStarts_;
};

}  // namespace qv::accounts
