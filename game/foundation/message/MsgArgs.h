#pragma once

#include <any>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace qv {

/// Whoever sent a message, or null. It is only ever tested, never followed.
using MsgSender = const void*;

/// The arguments of one message, of the types that `MsgType` lists. Every kind of text is kept as a std::string.
struct MsgArgs {
    template <class... Values>
    static MsgArgs of(const Values&... values) {
        return {{keep(values)...}};
    }

    /// Throws when there is no such argument or it is of another type.
    template <class T>
    const T& get(std::size_t index = 0) const {
        return std::any_cast<const T&>(paramList.at(index));
    }

    std::vector<std::any> paramList;

private:
    template <class T>
    static std::any keep(const T& value) {
        if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            return std::string(value);
        } else {
            return value;
        }
    }
};

}  // namespace qv
