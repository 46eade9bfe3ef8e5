#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qv {

class Data;
class SceneObject;

/// A kind of thing that can be carried. All are listed in `content/Config/items.yaml`, and last for the run.
struct ItemType {
    enum class Kind {
        /// Counted in pieces.
        Item,
        /// Ammunition.
        Unit,
        /// A weapon with a magazine.
        UnitBank
    };

    /// Null when there is none of that name.
    static ItemType* find(std::string_view name);
    static const std::vector<ItemType*>& all();

    bool isUnit() const { return kind == Kind::Unit; }
    bool isUnitBank() const { return kind == Kind::UnitBank; }

    std::string name;
    /// A text key.
    std::string DisplayName;
    Kind kind = Kind::Item;
    /// What a unit bank fires; none for one that cannot be refilled.
    ItemType* Unit = nullptr;
    int Capacity = 0;
    /// Empty hands take up the carried item of the lowest rank; 0 is never taken up unasked.
    int wieldRank = 0;
    /// The template that shows it lying in the level.
    std::string look;
    /// An image's resource path.
    std::string icon;
};

/// A field that names an item type.
void readField(const Data& data, ItemType*& type, SceneObject& self);

}  // namespace qv
