/*
 * Parses with pugixml and copies the tree into plain values, so nothing of pugixml outlives
 * `parseXml`. `convert` visits elements in document order, which lets one LineCounter find their
 * lines in a single pass.
 */
#include "engine/data/Xml.h"

#include <algorithm>
#include <pugixml.hpp>

#include "engine/core/Log.h"

namespace qv {
namespace {

/// Turns offsets, which must be asked for in rising order, into line numbers.
class LineCounter {
public:
    explicit LineCounter(std::string_view document) : document_(document) {}

    int lineAt(std::ptrdiff_t offset) {
        offset = std::clamp(offset, reached_, std::ssize(document_));
        line_ += static_cast<int>(std::count(document_.begin() + reached_, document_.begin() + offset, '\n'));
        reached_ = offset;
        return line_;
    }

private:
    std::string_view document_;
    std::ptrdiff_t reached_ = 0;
    int line_ = 1;
};

std::string innerText(pugi::xml_node node) {
    std::string text = node.value();
    for (const pugi::xml_node child : node) text += innerText(child);
    return text;
}

XmlElement convert(pugi::xml_node node, LineCounter& lines) {
    // For <a><b>x<c>y</c></b>z</a> the text of a is "xy": all of b, but not the z after it.
    XmlElement element{.name = node.name(), .text = innerText(node.first_child())};
    // Asked before the children are converted, as the counter only moves forward.
    element.line = lines.lineAt(node.offset_debug());
    for (const pugi::xml_attribute attribute : node.attributes()) {
        element.attributes.add(attribute.name(), attribute.value());
    }
    for (const pugi::xml_node child : node) {
        if (child.type() == pugi::node_element) element.children.push_back(convert(child, lines));
    }
    return element;
}

}  // namespace

XmlElement parseXml(std::string_view document, std::string_view origin) {
    LineCounter lines(document);
    pugi::xml_document tree;
    const auto result = tree.load_buffer(document.data(), document.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result) throw Error("{}:{}: {}", origin, lines.lineAt(result.offset), result.description());
    return convert(tree.document_element(), lines);
}

}  // namespace qv
