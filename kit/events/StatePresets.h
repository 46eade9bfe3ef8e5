#pragma once

#include <any>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Data.h"
#include "engine/core/SceneObject.h"

namespace qv {

class Field;

/// The values that one component's fields take in named states:
///
///     states:
///       Run: {speed: 6}
///       Crouch: {speed: 2}
///
/// Where several states that are on name a field, the one listed last wins; with none, the field has the value that
/// it woke with. The values belong to the instance, so changing one never reaches the template.
class StatePresets {
public:
    /// Lays a description over what has been read so far, field by field.
    void read(const Data& description);
    /// Turns the description into typed values for the fields of `component`.
    void prepare(Component& component);
    void apply(Component& component, const std::function<bool(const std::string&)>& isOn) const;

    /// The value that a field takes in a state; null when there is none of that type.
    template <class T>
    T* value(std::string_view state, std::string_view field) {
        return std::any_cast<T>(find(state, field));
    }

private:
    struct State {
        std::string name;
        Data description;
        std::map<const Field*, std::any> values;
    };

    std::any* find(std::string_view state, std::string_view field);

    std::vector<State> states_;
    std::map<std::string, const Field*, std::less<>> fields_;
    std::map<const Field*, std::any> defaults_;
};

void readField(const Data& data, StatePresets& presets, SceneObject& self);

}  // namespace qv
