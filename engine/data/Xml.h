#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/data/Record.h"

namespace qv {

/// An XML element with everything below it, as plain values.
struct XmlElement {
    std::string name;
    Record attributes;
    /// All the text inside the element's first child node; empty when it has no child node.
    std::string text;
    std::vector<XmlElement> children;
    int line = 0;
};

/// The root element of a document. Throws std::runtime_error, naming `origin` and the line, when it is not well-formed.
XmlElement parseXml(std::string_view document, std::string_view origin);

}  // namespace qv
