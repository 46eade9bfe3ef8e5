#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qv {

/// A field of a Record is missing, or does not hold the kind of value that was asked for.
struct FieldError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Named texts in order: a table's row, a server's reply, a form. The typed readers throw FieldError.
class Record {
public:
    using Field = std::pair<std::string, std::string>;

    Record() = default;
    Record(std::initializer_list<Field> fields) : fields_(fields) {}

    void add(std::string name, std::string value);
    const std::vector<Field>& fields() const { return fields_; }

    /// The first field of that name, or null.
    const std::string* find(std::string_view name) const;
    const std::string& text(std::string_view name) const;
    /// The field's text, or "" when there is no such field.
    std::string textOrEmpty(std::string_view name) const;
    int integer(std::string_view name) const;
    double decimal(std::string_view name) const;
    float single(std::string_view name) const { return static_cast<float>(decimal(name)); }

private:
    std::vector<Field> fields_;
};

}  // namespace qv
