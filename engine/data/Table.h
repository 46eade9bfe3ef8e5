#pragma once

#include <functional>
#include <string_view>

#include "engine/data/Record.h"

namespace qv {

/// Hands each row of the table "Config/<name>.xml" to `readRow`, in order; a row's fields are its element's attributes.
/// The root element is named `rootName`, or like the table when that is empty. A missing table has no rows. A malformed
/// document, or a FieldError from `readRow`, is logged with file and line and ends the reading. Returns whether the
/// table was there and was read to its end.
bool readTable(std::string_view name, const std::function<void(const Record&)>& readRow,
               std::string_view rootName = {});

}  // namespace qv
