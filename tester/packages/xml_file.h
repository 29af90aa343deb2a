// problem.xml read by pugixml, as Polygon's own tools read it: entities,
// character references and CDATA decoded, comments and the DOCTYPE skipped.
#pragma once

#include <pugixml.hpp>
#include <string>
#include <string_view>

namespace packages {

// Parses text into document. False with a message naming the line (and what
// pugixml found there) when it is not well-formed.
bool ParseXmlText(std::string_view text, pugi::xml_document& document, std::string& error);

// The element's text, CDATA included, as one string.
std::string ElementText(const pugi::xml_node& element);

}  // namespace packages
