#pragma once

#include <string>
#include <type_traits>
#include <variant>

#include "net/wire/Protocol.h"
#include "net/wire/Value.h"

namespace qv::net {

/// Turns values and messages into bytes that `Decoder` reads back unchanged on any machine.
/// A record takes part by listing its members: `static void fields(auto& self, auto& io) { io(self.a, self.b); }`.
class Encoder {
public:
    template <class... Fields>
    void operator()(const Fields&... fields) {
        (write(fields), ...);
    }

    const Bytes& bytes() const { return bytes_; }
    Bytes take() { return std::move(bytes_); }

private:
    void writeCount(std::size_t count);
    void write(std::monostate) {}
    void write(bool value);
    void write(std::int32_t value);
    void write(float value);
    void write(const std::string& text);
    void write(const Bytes& bytes);
    void write(glm::vec2 value);
    void write(glm::vec3 value);
    void write(glm::quat value);
    void write(MemberRef value);
    void write(const Table& table);
    void write(const Value& value);

    template <class T>
    void write(const std::vector<T>& elements) {
        writeCount(elements.size());
        for (const T& element : elements) write(element);
    }

    template <class... Kinds>
    void write(const std::variant<Kinds...>& choice) {
        writeCount(choice.index());
        std::visit([this](const auto& chosen) { this->write(chosen); }, choice);
    }

    template <class T>
    void write(const T& record) {
        if constexpr (std::is_enum_v<T>) {
            writeCount(static_cast<std::size_t>(record));
        } else {
            T::fields(record, *this);
        }
    }

    Bytes bytes_;
};

}  // namespace qv::net
