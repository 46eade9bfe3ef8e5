/*
 * Turns a record into text and back: the key on the first line, then one line for each input or
 * output.
 */
#include "tools/bake/Record.h"

#include <fmt/format.h>

#include <sstream>

namespace qv::bake {

Record Record::parse(const std::string& text) {
    Record record;
    std::istringstream lines(text);
    std::getline(lines, record.key);
    std::string direction;
    std::string digest;
    std::string name;
    // The name comes last and takes the rest of the line, so it may contain spaces.
    while (std::getline(lines >> direction >> digest >> std::ws, name)) {
        if (direction == "in") record.inputs[name] = digest;
        if (direction == "out") record.outputs[name] = digest;
    }
    return record;
}

std::string Record::text() const {
    std::string text = key + "\n";
    for (const auto& [name, digest] : inputs) text += fmt::format("in {} {}\n", digest, name);
    for (const auto& [name, digest] : outputs) text += fmt::format("out {} {}\n", digest, name);
    return text;
}

}  // namespace qv::bake
