/*
 * Lays the active children out in equal cells by writing each child's Box, then may size the
 * grid's own Box to the result. Positions are counted in strides, a cell plus the spacing after
 * it, so the surplus spacing is taken off again for the size of a cell and of the whole.
 */
#include "engine/ui/Grid.h"

#include "engine/core/Fields.h"
#include "engine/ui/Box.h"

namespace qv::ui {

QV_COMPONENT(Grid, Element) {
    fields.add("cell", &Grid::cell).add("spacing", &Grid::spacing).add("padding", &Grid::padding);
    fields.add("columns", &Grid::columns).add("rows", &Grid::rows);
    fields.add("centered", &Grid::centered).add("fit", &Grid::fit);
}

void Grid::arrange() {
    std::vector<SceneObject*> items = object().children();
    std::erase_if(items, [](const SceneObject* item) { return !item->activeSelf(); });
    const int count = static_cast<int>(items.size());

    // Counting a spacing after the last cell too makes every cell one stride long.
    const float room = Placement::of(object()).area.width - 2 * padding + spacing.x;
    const Vec2 stride{cell.x > 0 ? cell.x + spacing.x : room / std::max(columns, 1), cell.y + spacing.y};
    // With a width of 340, padding 10, cells of 100 and spacing 10, the room is 330 and the stride
    // 110, so three fit. The small addition keeps rounding from making that two.
    const int fitting = cell.x > 0 ? std::max(1, static_cast<int>(room / stride.x + 0.001f)) : 1;
    const int perLine = rows > 0 ? rows : columns > 0 ? columns : fitting;
    // Rounds up: seven items at three per line need three lines.
    const int lines = (count + perLine - 1) / perLine;
    const int across = rows > 0 ? lines : std::min(count, perLine);
    const float indent = centered ? std::max(0.f, room - across * stride.x) / 2 : 0;

    for (int i = 0; i < count; ++i) {
        const Vec2 place = rows > 0 ? Vec2(i / perLine, i % perLine) : Vec2(i % perLine, i / perLine);
        Box& box = items[i]->getOrAdd<Box>();
        box.anchor = {{0, 1}, {0, 1}};
        box.pivot = Vec2(0.5f);
        box.size = stride - spacing;
        const Vec2 middle = place * stride + box.size / 2.f + Vec2(padding + indent, padding);
        // The anchor is the parent's top left corner and y points up, so going down is negative.
        box.setPosition({middle.x, -middle.y});
    }

    if (Box* own = object().get<Box>(); own && fit) {
        const int axis = rows > 0 ? 0 : 1;
        own->size[axis] = std::max(0.f, lines * stride[axis] - spacing[axis]) + 2 * padding;
    }
}

}  // namespace qv::ui
