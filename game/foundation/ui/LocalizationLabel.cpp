/*
 * Fills an object's text from the LocalizationText table, and registers the two components
 * together with their fields by name.
 */
#include "game/foundation/ui/LocalizationLabel.h"

#include "engine/core/Fields.h"
#include "engine/ui/Text.h"
#include "game/foundation/ui/LocalizationText.h"

namespace qv {

QV_COMPONENT(LocalizationLabel, Component) {
    fields.add("key", &LocalizationLabel::key);
}

QV_COMPONENT(LocalizationFlags, Component) {
    fields.add("localization", &LocalizationFlags::localization);
}

// An object that has no text component is passed over.
void LocalizationLabel::setText() {
    ui::Text* label = object().get<ui::Text>();
    if (label && !key.empty()) label->text = LocalizationText::GetText(key);
}

}  // namespace qv
