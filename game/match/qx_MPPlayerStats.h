#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "net/wire/Value.h"

namespace qv {

class qx_MPNetworkPlayer;

/// The one place through which a match reads and writes a player's replicated state by name. A player travels as a
/// table of these stats, in the order that they are declared. A value of the wrong type or out of range sets nothing.
class qx_MPPlayerStats : public Component {
public:
    /// Logs an error and gives none for a stat that is not declared.
    net::Value Get(const std::string& name) const;
    /// The same for a whole number; 0 for anything else.
    int getInt(const std::string& name) const { return Get(name).as<int>().value_or(0); }
    /// Ignores a stat that is not declared.
    void Set(const std::string& name, const net::Value& value);

    std::vector<std::string> Names() const;
    net::Table All() const;
    /// Applies the table's entries in the table's order.
    void SetFromHashtable(const net::Table& table);

    /// For a new round: full health, no shots, alive.
    virtual void FullReset();
    static void FullResetAll();

    void onWake() override { InitStats(); }

protected:
    virtual void InitStats();

    /// A value of another type goes to `mistyped`, if there is one, in place of the setter.
    template <class Getter, class Setter>
    void declare(std::string name, Getter get, Setter set, std::function<void()> mistyped = {}) {
        const auto setIfSound = [set, mistyped = std::move(mistyped)](const net::Value& value) {
            if (const auto typed = value.as<decltype(get())>()) {
                set(*typed);
            } else if (mistyped) {
                mistyped();
            }
        };
        stats_.push_back({std::move(name), get, setIfSound});
    }

private:
    struct Stat {
        std::string name;
        std::function<net::Value()> get;
        std::function<void(const net::Value&)> set;
    };

    const Stat* find(const std::string& name) const;
    void declareIdentity(qx_MPNetworkPlayer& player);
    void declareBody(qx_MPNetworkPlayer& player);
    void declareEquipment(qx_MPNetworkPlayer& player);

    Handle<qx_MPNetworkPlayer> player_;
    std::vector<Stat> stats_;
    /// The player type's name as it was set: the type itself lies in the spawner, which goes with the match's objects
    /// when the match is left, while the player is still there until the menu has replaced the battle.
    std::string typeName_;
};

}  // namespace qv
