#pragma once

#include <string>
#include <type_traits>
#include <variant>

#include "net/wire/Protocol.h"
#include "net/wire/Value.h"

namespace qv::net {

/// Reads what `Encoder` wrote. Any other bytes end in a `ProtocolError`: never in a read past the end, in deep
/// recursion, or in memory out of proportion to their length. An enumeration takes part by naming its `Last` value.
class Decoder {
public:
    explicit Decoder(ByteView bytes) : rest_(bytes) {}

    template <class... Fields>
    void operator()(Fields&... fields) {
        (read(fields), ...);
    }

    void expectEnd() const;

private:
    ByteView take(std::size_t count);
    std::uint32_t readCount(std::size_t most);
    void read(std::monostate&) {}
    void read(bool& value);
    void read(std::int32_t& value);
    void read(float& value);
    void read(std::string& text);
    void read(Bytes& bytes);
    void read(glm::vec2& value);
    void read(glm::vec3& value);
    void read(glm::quat& value);
    void read(MemberRef& value);
    void read(Table& table);
    void read(Value& value);

    template <class T>
    void read(std::vector<T>& elements) {
        for (std::uint32_t left = readCount(limits::kElements); left > 0; --left) read(elements.emplace_back());
    }

    template <class... Kinds>
    void read(std::variant<Kinds...>& choice) {
        const std::uint32_t chosen = readCount(sizeof...(Kinds) - 1);
        std::uint32_t index = 0;
        ((index++ == chosen ? read(choice.template emplace<Kinds>()) : void()), ...);
    }

    template <class T>
    void read(T& record) {
        if constexpr (std::is_enum_v<T>) {
            record = static_cast<T>(readCount(static_cast<std::size_t>(T::Last)));
        } else {
            T::fields(record, *this);
        }
    }

    ByteView rest_;
    int depth_ = 0;
};

}  // namespace qv::net
