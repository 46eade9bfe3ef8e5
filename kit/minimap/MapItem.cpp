/*
 * Keeps the list of the items that are enabled now: each enters itself in `onEnable` and leaves in
 * `onDisable`, and `all` hands the list out in the order of enabling.
 */
#include "kit/minimap/MapItem.h"

#include "engine/core/Fields.h"

namespace qv {

QV_COMPONENT(MapItem, Component) {
    fields.add("type", &MapItem::type).add("shown", &MapItem::shown);
}

namespace {

std::vector<MapItem*>& items() {
    // Never deleted, so an item disabled during shutdown still finds it.
    static auto& running = *new std::vector<MapItem*>;
    return running;
}

}  // namespace

const std::vector<MapItem*>& MapItem::all() {
    return items();
}

MapItem& MapItem::addTo(SceneObject& object, int type) {
    return object.add<MapItem>([type](MapItem& item) { item.type = type; });
}

void MapItem::onEnable() {
    items().push_back(this);
}

void MapItem::onDisable() {
    std::erase(items(), this);
}

}  // namespace qv
