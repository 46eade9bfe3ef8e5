/*
 * Opens a list of rows from a template, placed on the canvas next to the control, and keeps value
 * and caption in step. `open` builds the list, and a click on a row or on the list's own button
 * ends in `close`. `opened_` is shared by all drop-downs, so that `closeOpenList` can find the
 * latest one opened.
 */
#include "engine/ui/DropDown.h"

#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Grid.h"
#include "engine/ui/ScrollList.h"

namespace qv::ui {

namespace {

constexpr float kListGap = 2;
constexpr int kVisibleRows = 7;

}  // namespace

QV_COMPONENT(DropDown, Control) {
    DropDown::describe(fields);
}

void DropDown::describe(Fields<DropDown>& fields) {
    fields.add("options", &DropDown::options_).add("value", &DropDown::value_).add("caption", &DropDown::caption_);
    fields.add("list", &DropDown::listTemplate_).add("field", &DropDown::field_);
}

// Closes first, since the open rows carry indices into the old options. A value beyond the new
// ones stays and shows an empty caption.
void DropDown::setOptions(std::vector<std::string> options) {
    close();
    options_ = std::move(options);
    showCaption();
}

void DropDown::setValue(int index) {
    // The size is cast before the subtraction, so no options give -1 and then 0, not a huge
    // number.
    index = std::clamp(index, 0, std::max(0, static_cast<int>(options_.size()) - 1));
    if (index == value_) return;
    value_ = index;
    showCaption();
    changed.emit(index);
}

void DropDown::showCaption() {
    if (caption_) caption_->text = value_ < std::ssize(options_) ? options_[value_] : "";
}

SceneObject* DropDown::revealRow(int index) {
    if (!list_) return nullptr;
    ScrollList& scroller = list_->require<ScrollList>("Panel");
    SceneObject* row = scroller.content->object().childAt(index);
    if (row) scroller.reveal(*row);
    return row;
}

void DropDown::open() {
    const Canvas* canvas = object().getInParents<Canvas>();
    if (list_ || options_.empty() || !canvas || !listTemplate_) return;
    list_ = instantiate(*listTemplate_, &canvas->object());
    opened_ = this;
    list_->require<Button>().clicked.connect(this, &DropDown::close);
    SceneObject& rows = list_->require<ScrollList>("Panel").content->object();
    for (int index = 0; index < std::ssize(options_); ++index) addRow(list_->child("Row"), rows, index);
    placeList(list_->child("Panel"), rows.require<Grid>().cell.y);
    revealRow(value_);
}

void DropDown::addRow(SceneObject& pattern, SceneObject& rows, int index) {
    SceneObject& row = instantiateLike(pattern, &rows);
    row.setName(fmt::format("Item{}", index));
    row.setActive(true);
    row.require<Text>("Text").text = options_[index];
    row.child("Chosen").setActive(index == value_);
    row.require<Button>().clicked.connect(this, [this, index] {
        // Closed first, so that whoever hears `changed` finds the list already gone.
        close();
        setValue(index);
    });
}

/// Below the control where there is room, otherwise above it.
void DropDown::placeList(SceneObject& panel, float rowHeight) {
    const Placement canvas = Placement::of(*list_);
    const Rect pixels = Placement::of(field_ ? *field_ : object()).screenRect();
    const Vec2 topLeft = canvas.toLocal(pixels.min());
    const Vec2 bottomRight = canvas.toLocal(pixels.max());
    // At most seven rows show. Ten rows of 30 give 210; below a control ending at -100 they need
    // room down to -312, which a canvas reaching to -360 has.
    const float height = rowHeight * std::min<float>(options_.size(), kVisibleRows);
    const bool fitsBelow = bottomRight.y - kListGap - height >= canvas.area.y;
    const float top = fitsBelow ? bottomRight.y - kListGap : topLeft.y + kListGap + height;

    Box& box = panel.require<Box>();
    // With the pivot at the top left, the position below is that corner.
    box.pivot = Vec2(0, 1);
    box.size = {bottomRight.x - topLeft.x, height};
    box.setPosition({topLeft.x, std::min(top, canvas.area.max().y)});
}

void DropDown::close() {
    if (!list_) return;
    list_->setActive(false);
    list_->destroy();
    list_ = nullptr;
    // Another drop-down may have opened since, and its entry must stay.
    if (opened_ == this) opened_ = nullptr;
}

bool DropDown::closeOpenList() {
    DropDown* open = opened_.get();
    if (!open || !open->list_) return false;
    open->close();
    return true;
}

}  // namespace qv::ui
