/*
 * Walks the object tree under each canvas to lay it out, find what the pointer hits and draw it,
 * and hands mouse and touches to one shared router. A Look goes down the tree by value, so what an
 * element adjusts reaches its own object and those beneath it, but no sibling. Hit testing runs
 * against the order of painting, from the last canvas and the last child, so that what is painted
 * on top is hit first.
 */
#include "engine/ui/Ui.h"

#include "engine/input/Input.h"
#include "engine/ui/Brush.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Gui.h"
#include "engine/ui/LineEditor.h"
#include "engine/ui/PointerRouter.h"

namespace qv::ui {

namespace {

PointerRouter router;

template <class Visitor>
void forEachElement(const SceneObject& object, Visitor&& visitor) {
    // An index stays usable if a visitor makes the component list grow, where an iterator might
    // not.
    for (std::size_t i = 0; i < object.components().size(); ++i) {
        Element* element = dynamic_cast<Element*>(object.components()[i].get());
        if (element && element->running()) visitor(*element);
    }
}

Look lookOf(const Canvas& canvas) {
    return {.placement = canvas.placement(), .clip = Placement::ofScreen().screenRect()};
}

Look lookOf(const SceneObject& child, Look parent) {
    parent.placement = parent.placement.ofChild(child);
    return parent;
}

SceneObject* search(SceneObject& object, Look look, Vec2 pixel) {
    forEachElement(object, [&](const Element& element) { element.adjust(look); });
    // Outside the clip the whole branch is skipped. The object's own rectangle is not tested, so a
    // child that sticks out of its parent can still be hit.
    if (!look.takesPointer || !look.clip.contains(pixel)) return nullptr;
    for (int i = object.childCount() - 1; i >= 0; --i) {
        SceneObject& child = *object.childAt(i);
        if (SceneObject* hit = child.active() ? search(child, lookOf(child, look), pixel) : nullptr) return hit;
    }
    // Reached only when no child was hit, as children lie above their parent.
    bool blocks = false;
    forEachElement(object, [&](const Element& element) {
        blocks |= element.blocksPointer && element.covers(look.placement, pixel);
    });
    return blocks ? &object : nullptr;
}

/// Returns whether it has drawn the immediate-mode slot.
bool paint(Brush& brush, const SceneObject& object, Look look) {
    // Two passes, so that all elements have animated before the first adjusts the look, whatever
    // their order.
    forEachElement(object, [&](const Element& element) { element.animate(look); });
    forEachElement(object, [&](const Element& element) { element.adjust(look); });
    // A slot inside a branch that ends here counts as not drawn.
    if (look.opacity <= 0 || look.clip.width <= 0 || look.clip.height <= 0) return false;
    // Being out of view skips only the object's own drawing, since its children may lie elsewhere.
    // An object without an area has nothing to test and counts as in view.
    const Rect visible = look.clip.intersection(look.placement.screenRect());
    const bool inView =
        look.placement.area.width <= 0 || look.placement.area.height <= 0 || (visible.width > 0 && visible.height > 0);

    bool hasSlot = object.get<GuiSlot>() != nullptr;
    if (inView) forEachElement(object, [&](const Element& element) { element.draw(brush, look); });
    for (const SceneObject* child : object.children()) {
        // The call stands to the right of |= so that it runs each time; with || the children after
        // a slot would not be painted.
        if (child->active()) hasSlot |= paint(brush, *child, lookOf(*child, look));
    }
    if (inView) forEachElement(object, [&](const Element& element) { element.drawOver(brush, look); });
    return hasSlot;
}

void routeMouse() {
    if (Input::cursorCaptured()) {
        router.cancel(Pointer::kMouse);
        return;
    }
    const Vec2 position = Input::mousePosition();
    // Press, move, lift: in this order a click that begins and ends within one frame still arrives
    // whole.
    if (Input::pressed(Key::MouseLeft)) router.press(Pointer::kMouse, position);
    router.move(Pointer::kMouse, position);
    if (Input::released(Key::MouseLeft)) router.lift(Pointer::kMouse, position);
    if (Input::wheel() != 0) router.turnWheel(position, Input::wheel());
}

void routeTouches() {
    for (const Touch& touch : Input::touches()) {
        switch (touch.phase) {
            case TouchPhase::Began: router.press(touch.id, touch.position); break;
            case TouchPhase::Moved: router.move(touch.id, touch.position); break;
            case TouchPhase::Ended: router.lift(touch.id, touch.position); break;
            case TouchPhase::Stationary: break;
        }
    }
}

}  // namespace

void arrange(SceneObject& root) {
    // Children come first, so that this object's elements find what lies beneath them up to date.
    for (int i = 0; i < root.childCount(); ++i) {
        if (root.childAt(i)->active()) arrange(*root.childAt(i));
    }
    forEachElement(root, [](Element& element) { Owner(element).run([&] { element.arrange(); }); });
}

void arrangeAll() {
    for (const Canvas* canvas : Canvas::all()) arrange(canvas->object());
}

SceneObject* objectAt(Vec2 pixel) {
    const std::vector<Canvas*> canvases = Canvas::all();
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        // Arranged here, so that the search sees the present layout even between frames.
        arrange((*canvas)->object());
        if (SceneObject* hit = search((*canvas)->object(), lookOf(**canvas), pixel)) return hit;
    }
    return nullptr;
}

void routeInput() {
    Gui::beginFrame();
    LineEditor::releaseIdleKeyboard();
    router.dropStaleGrips();
    routeMouse();
    routeTouches();
}

void draw() {
    static Brush brush;
    // A mouse at exactly (0, 0) is treated as no mouse.
    const Vec2 mouse = Input::mousePosition();
    // Nothing but the picture depends on what the mouse is over.
    router.hover(Input::cursorCaptured() || mouse == Vec2(0) ? nullptr : &mouse);
    arrangeAll();

    Gui::paint(brush, GuiLayer::Back);
    bool hasSlot = false;
    for (const Canvas* canvas : Canvas::all()) hasSlot |= paint(brush, canvas->object(), lookOf(*canvas));
    // With no slot on any canvas, its layer is painted above them all.
    if (!hasSlot) Gui::paint(brush, GuiLayer::Slot);
    Gui::paint(brush, GuiLayer::Front);
}

}  // namespace qv::ui
