/*
 * Adds up the lengths of the active boxes first, since alignment needs the whole line, and then
 * sets each box's place along it.
 */
#include "engine/ui/Stack.h"

#include "engine/core/Fields.h"
#include "engine/ui/Box.h"

namespace qv::ui {

QV_COMPONENT(Stack, Element) {
    fields.add("horizontal", &Stack::horizontal).add("spacing", &Stack::spacing).add("padding", &Stack::padding);
    fields.add("align", &Stack::align).add("fit", &Stack::fit);
}

void Stack::arrange() {
    const int axis = horizontal ? 0 : 1;
    std::vector<Box*> items;
    // Padding 10, spacing 5 and items of 40 and 60 make 20 + 40 + 5 + 60 = 125; in a box of 200
    // with `align` 0.5 the line starts at 47.5.
    float length = 2 * padding;
    for (const SceneObject* child : object().children()) {
        Box* box = child->get<Box>();
        if (!box || !child->activeSelf()) continue;
        length += box->size[axis] + (items.empty() ? 0 : spacing);
        items.push_back(box);
    }
    if (fit) object().require<Box>().size[axis] = length;

    float along = padding + (Placement::of(object()).area.size()[axis] - length) * align;
    for (Box* box : items) {
        Vec2 pivot = box->pivotShare();
        Vec2 position = box->position();
        pivot[axis] = 0.5f;
        // Places the centre, to match the pivot of 0.5; downwards is negative, as the anchor is
        // the top edge.
        position[axis] = (along + box->size[axis] / 2) * (horizontal ? 1 : -1);
        box->pivot = pivot;
        box->anchor.min[axis] = box->anchor.max[axis] = horizontal ? 0 : 1;
        box->setPosition(position);
        along += box->size[axis] + spacing;
    }
}

}  // namespace qv::ui
