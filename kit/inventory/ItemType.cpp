/*
 * Loads the item catalogue from a YAML file on first use and looks types up by name. load() works
 * in two passes, first making every type and then linking weapons to their ammunition. The types
 * stay at fixed addresses, so other code can hold plain pointers to them and compare types by
 * address.
 */
#include "kit/inventory/ItemType.h"

#include <memory>

#include "engine/core/Content.h"
#include "engine/core/Data.h"
#include "engine/core/Fields.h"

namespace qv {
namespace {

EnumNames<ItemType::Kind> kindNames() {
    return {{"Item", ItemType::Kind::Item}, {"Unit", ItemType::Kind::Unit}, {"UnitBank", ItemType::Kind::UnitBank}};
}

ItemType::Kind readKind(const Data& data) {
    for (const auto& [name, kind] : kindNames()) {
        if (name == data.text()) return kind;
    }
    // fail() must not return, since no kind is left to give back.
    data.fail("unknown kind of item \"" + data.text() + '"');
}

// `owned` keeps the types alive and `all` lists them for callers. Each type is allocated on its
// own, so pointers hold while the vectors grow or the catalogue is moved.
struct Catalogue {
    std::vector<std::unique_ptr<ItemType>> owned;
    std::vector<ItemType*> all;
};

ItemType* named(const Catalogue& catalogue, std::string_view name) {
    for (ItemType* type : catalogue.all) {
        if (type->name == name) return type;
    }
    return nullptr;
}

Catalogue load() {
    Catalogue catalogue;
    const std::optional<std::filesystem::path> file = content::find("Config/items", ".yaml");
    // Without the file the catalogue is empty, and each lookup gives null.
    if (!file) return catalogue;
    const Data items = Data::load(*file);
    for (const auto& [name, description] : items.entries()) {
        description.allowKeys({"kind", "DisplayName", "Unit", "Capacity", "wieldRank", "look", "icon"});
        auto type = std::make_unique<ItemType>();
        type->name = name;
        type->DisplayName = description["DisplayName"].valueOr(name);
        type->kind = description["kind"] ? readKind(description["kind"]) : ItemType::Kind::Item;
        type->Capacity = description["Capacity"].valueOr(0);
        type->wieldRank = description["wieldRank"].valueOr(0);
        type->look = description["look"].valueOr(std::string());
        type->icon = description["icon"].valueOr(std::string());
        catalogue.all.push_back(type.get());
        catalogue.owned.push_back(std::move(type));
    }
    // A unit may be listed after the weapons that fire it.
    for (const auto& [name, description] : items.entries()) {
        const Data& unit = description["Unit"];
        if (!unit) continue;
        ItemType* fired = named(catalogue, unit.text());
        // A name that exists but is of another kind is refused as well, so a linked Unit is always
        // ammunition.
        if (!fired || !fired->isUnit()) unit.fail("\"" + unit.text() + "\" is no unit of ammunition");
        // The first pass added every entry, so this lookup finds the weapon.
        named(catalogue, name)->Unit = fired;
    }
    return catalogue;
}

const Catalogue& catalogue() {
    static const Catalogue loaded = load();
    return loaded;
}

}  // namespace

ItemType* ItemType::find(std::string_view name) {
    return named(catalogue(), name);
}

const std::vector<ItemType*>& ItemType::all() {
    return catalogue().all;
}

// An absent value clears the field, while a name that is not in the catalogue is an error.
void readField(const Data& data, ItemType*& type, SceneObject&) {
    if (!data) {
        type = nullptr;
        return;
    }
    type = ItemType::find(data.text());
    if (!type) data.fail("there is no item type \"" + data.text() + '"');
}

}  // namespace qv
