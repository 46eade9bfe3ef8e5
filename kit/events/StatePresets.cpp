/*
 * Lets named states override fields of a component. read() gathers the descriptions, prepare()
 * turns them into field values and records the defaults, and apply() writes the defaults and then
 * the values of the states that are on, so the three must run in that order.
 */
#include "kit/events/StatePresets.h"

#include "engine/core/Fields.h"

namespace qv {

void StatePresets::read(const Data& description) {
    for (const auto& [name, values] : description.entries()) {
        const auto known = std::ranges::find(states_, name, &State::name);
        if (known == states_.end()) {
            states_.push_back({name, values, {}});
        } else {
            // A state described again keeps its place in the order, and with it its precedence in
            // apply().
            known->description = known->description.merged(values);
        }
    }
}

void StatePresets::prepare(Component& component) {
    const ComponentType* type = ComponentType::of(component);
    for (State& state : states_) {
        for (const auto& [name, data] : state.description.entries()) {
            const Field* field = type->field(name);
            if (!field) data.fail(type->name() + " has no field \"" + name + '"');
            fields_[name] = field;
            // When several states name the same field, the default recorded first stays.
            const std::any& original = defaults_.try_emplace(field, field->get(&component)).first->second;
            // The component itself serves as scratch space: the value is read into its field,
            // copied out, and the default put back.
            field->read(&component, data, component.object());
            state.values[field] = field->get(&component);
            field->set(&component, original);
        }
    }
}

void StatePresets::apply(Component& component, const std::function<bool(const std::string&)>& isOn) const {
    // Defaults go first, so that a field falls back once its state ends. Among states that are on,
    // the later one wins: 3 and then 2 leaves 2.
    for (const auto& [field, value] : defaults_) field->set(&component, value);
    for (const State& state : states_) {
        if (!isOn(state.name)) continue;
        for (const auto& [field, value] : state.values) field->set(&component, value);
    }
}

std::any* StatePresets::find(std::string_view stateName, std::string_view fieldName) {
    const auto state = std::ranges::find(states_, stateName, &State::name);
    const auto field = fields_.find(fieldName);
    if (state == states_.end() || field == fields_.end()) return nullptr;
    const auto value = state->values.find(field->second);
    return value == state->values.end() ? nullptr : &value->second;
}

void readField(const Data& data, StatePresets& presets, SceneObject&) {
    presets.read(data);
}

}  // namespace qv
