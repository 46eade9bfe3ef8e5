#pragma once

#include <functional>

#include "engine/core/Component.h"

namespace qv {

/// A property of a rig that one of its components supplies, running or not. On a rig without that component it reads
/// as the type's default and ignores writes, which is all that sets another player's avatar apart from the local rig.
template <class T>
class Value {
public:
    void bind(Component* owner, std::function<T()> read, std::function<void(T)> write = {}) {
        owner_ = owner;
        read_ = std::move(read);
        write_ = std::move(write);
    }

    /// Reads and writes a member of `owner`.
    void bindField(Component* owner, T& field) {
        bind(
            owner, [&field] { return field; }, [&field](T value) { field = std::move(value); });
    }

    T get() const { return owner_ ? read_() : T{}; }

    void set(T value) const {
        if (owner_ && write_) write_(std::move(value));
    }

private:
    Handle<Component> owner_;
    std::function<T()> read_;
    std::function<void(T)> write_;
};

}  // namespace qv
