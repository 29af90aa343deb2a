// A small XML reader for package descriptions: elements, attributes and
// text, with the five named entities and character references. Comments,
// processing instructions, a DOCTYPE line and CDATA sections are taken as
// XML has them; namespaces and DTDs mean nothing here.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace packages {

struct XmlElement {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::string text;  // the text directly inside it, entities decoded
    std::vector<XmlElement> children;

    // The first child of that name, or null.
    const XmlElement* Child(std::string_view childName) const;
    std::vector<const XmlElement*> Children(std::string_view childName) const;
    // The attribute's value; empty when it is absent.
    std::string Attribute(std::string_view attributeName) const;
    bool HasAttribute(std::string_view attributeName) const;
};

// Parses a whole document into its root element. False with a message that
// names the byte offset when the text is not well-formed.
bool ParseXml(std::string_view text, XmlElement& root, std::string& error);

}  // namespace packages
