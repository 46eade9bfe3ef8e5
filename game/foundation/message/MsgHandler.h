#pragma once

#include <any>
#include <functional>

#include "game/foundation/message/MsgArgs.h"

namespace qv {

/// A method bound to its object. Two handlers are equal when object and method are. The arguments that the method
/// gets are null for a message that has none.
class MsgHandler {
public:
    template <class T>
    using Method = void (T::*)(MsgSender sender, const MsgArgs* args);

    template <class T>
    MsgHandler(T* object, Method<T> method)
        : object_(method ? object : nullptr),
          method_(method),
          call_(std::bind_front(method, object)),
          isMethod_([method](const std::any& other) {
              const auto* candidate = std::any_cast<Method<T>>(&other);
              return candidate && *candidate == method;
          }) {}

    explicit operator bool() const { return object_ != nullptr; }
    bool operator==(const MsgHandler& other) const { return object_ == other.object_ && isMethod_(other.method_); }
    void operator()(MsgSender sender, const MsgArgs* args) const { call_(sender, args); }

private:
    const void* object_;
    std::any method_;
    std::function<void(MsgSender, const MsgArgs*)> call_;
    std::function<bool(const std::any&)> isMethod_;
};

}  // namespace qv
