#include "packages/xml_tree.h"

#include <cstdint>

namespace packages {

namespace {

// Deeper documents are refused rather than read by ever deeper recursion.
constexpr int kMaxDepth = 200;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool IsNameChar(char c) {
    return !IsSpace(c) && c != '<' && c != '>' && c != '/' && c != '=' && c != '"' && c != '\'' &&
           c != '&';
}

void AppendUtf8(std::string& out, uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// A character reference's digits ("#65", "#x41"); false when it is none.
bool CharacterReference(std::string_view ref, std::string& out) {
    bool hex = ref.size() > 1 && (ref[1] == 'x' || ref[1] == 'X');
    size_t start = hex ? 2 : 1;
    if (start >= ref.size()) return false;
    uint32_t code = 0;
    for (size_t i = start; i < ref.size(); ++i) {
        char c = ref[i];
        int digit = c >= '0' && c <= '9'          ? c - '0'
                    : hex && c >= 'a' && c <= 'f' ? c - 'a' + 10
                    : hex && c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                  : -1;
        if (digit < 0) return false;
        code = code * (hex ? 16 : 10) + digit;
        if (code > 0x10FFFF) return false;
    }
    AppendUtf8(out, code);
    return true;
}

bool Entity(std::string_view ref, std::string& out) {
    static const std::pair<std::string_view, char> kNamed[] = {
        {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
    for (const auto& [name, c] : kNamed) {
        if (ref == name) {
            out += c;
            return true;
        }
    }
    return !ref.empty() && ref[0] == '#' && CharacterReference(ref, out);
}

class XmlParser {
  public:
    explicit XmlParser(std::string_view text) : in_(text) {}

    bool Document(XmlElement& root) {
        if (!Misc()) return false;
        if (!At("<")) return Fail("no root element");
        if (!Element(root, 0)) return false;
        if (!Misc()) return false;
        return pos_ == in_.size() || Fail("text after the root element");
    }

    const std::string& Error() const { return error_; }

  private:
    bool At(std::string_view s) const { return in_.substr(pos_, s.size()) == s; }

    bool Fail(const std::string& what) {
        if (error_.empty()) error_ = what + " at byte " + std::to_string(pos_);
        return false;
    }

    void SkipSpace() {
        while (pos_ < in_.size() && IsSpace(in_[pos_])) ++pos_;
    }

    // Skips past the next end, which must come.
    bool SkipPast(std::string_view end) {
        size_t found = in_.find(end, pos_);
        if (found == std::string_view::npos) return Fail("unclosed markup");
        pos_ = found + end.size();
        return true;
    }

    // White space, comments, processing instructions and a DOCTYPE.
    bool Misc() {
        for (;;) {
            SkipSpace();
            if (At("<!--")) {
                if (!SkipPast("-->")) return false;
            } else if (At("<?")) {
                if (!SkipPast("?>")) return false;
            } else if (At("<!DOCTYPE")) {
                if (!SkipPast(">")) return false;
            } else {
                return true;
            }
        }
    }

    bool Name(std::string& name) {
        size_t start = pos_;
        while (pos_ < in_.size() && IsNameChar(in_[pos_])) ++pos_;
        if (pos_ == start) return Fail("a name expected");
        name = std::string(in_.substr(start, pos_ - start));
        return true;
    }

    // Text up to stop (not included), with entities decoded.
    bool Decoded(char stop, std::string& out) {
        while (pos_ < in_.size() && in_[pos_] != stop) {
            if (in_[pos_] != '&') {
                out += in_[pos_++];
                continue;
            }
            size_t semicolon = in_.find(';', pos_);
            if (semicolon == std::string_view::npos ||
                !Entity(in_.substr(pos_ + 1, semicolon - pos_ - 1), out))
                return Fail("an unknown entity");
            pos_ = semicolon + 1;
        }
        return true;
    }

    bool Attribute(XmlElement& element) {
        std::string name, value;
        if (!Name(name)) return false;
        SkipSpace();
        if (!At("=")) return Fail("'=' expected after " + name);
        ++pos_;
        SkipSpace();
        if (pos_ >= in_.size() || (in_[pos_] != '"' && in_[pos_] != '\''))
            return Fail("a quoted value expected for " + name);
        char quote = in_[pos_++];
        if (!Decoded(quote, value)) return false;
        if (pos_ >= in_.size()) return Fail("unclosed value of " + name);
        ++pos_;
        element.attributes.emplace_back(std::move(name), std::move(value));
        return true;
    }

    // The start tag after '<'; selfClosed tells whether it ended with "/>".
    bool StartTag(XmlElement& element, bool& selfClosed) {
        if (!Name(element.name)) return false;
        for (;;) {
            SkipSpace();
            if (At("/>") || At(">")) {
                selfClosed = At("/>");
                pos_ += selfClosed ? 2 : 1;
                return true;
            }
            if (pos_ >= in_.size()) return Fail("unclosed tag " + element.name);
            if (!Attribute(element)) return false;
        }
    }

    bool EndTag(const XmlElement& element) {
        pos_ += 2;
        std::string name;
        if (!Name(name)) return false;
        if (name != element.name) return Fail("</" + name + "> closes <" + element.name + ">");
        SkipSpace();
        if (!At(">")) return Fail("'>' expected");
        ++pos_;
        return true;
    }

    bool Content(XmlElement& element, int depth) {
        for (;;) {
            if (pos_ >= in_.size()) return Fail("unclosed element " + element.name);
            if (At("</")) return EndTag(element);
            if (At("<!--")) {
                if (!SkipPast("-->")) return false;
            } else if (At("<![CDATA[")) {
                size_t start = pos_ + 9;
                if (!SkipPast("]]>")) return false;
                element.text += in_.substr(start, pos_ - 3 - start);
            } else if (At("<?")) {
                if (!SkipPast("?>")) return false;
            } else if (At("<")) {
                element.children.emplace_back();
                if (!Element(element.children.back(), depth + 1)) return false;
            } else if (!Decoded('<', element.text)) {
                return false;
            }
        }
    }

    bool Element(XmlElement& element, int depth) {
        if (depth > kMaxDepth) return Fail("elements nested too deep");
        ++pos_;
        bool selfClosed = false;
        if (!StartTag(element, selfClosed)) return false;
        return selfClosed || Content(element, depth);
    }

    std::string_view in_;
    size_t pos_ = 0;
    std::string error_;
};

}  // namespace

const XmlElement* XmlElement::Child(std::string_view childName) const {
    for (const XmlElement& child : children)
        if (child.name == childName) return &child;
    return nullptr;
}

std::vector<const XmlElement*> XmlElement::Children(std::string_view childName) const {
    std::vector<const XmlElement*> found;
    for (const XmlElement& child : children)
        if (child.name == childName) found.push_back(&child);
    return found;
}

std::string XmlElement::Attribute(std::string_view attributeName) const {
    for (const auto& [name, value] : attributes)
        if (name == attributeName) return value;
    return {};
}

bool XmlElement::HasAttribute(std::string_view attributeName) const {
    for (const auto& attribute : attributes)
        if (attribute.first == attributeName) return true;
    return false;
}

bool ParseXml(std::string_view text, XmlElement& root, std::string& error) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    XmlParser parser(text);
    root = XmlElement();
    if (parser.Document(root)) return true;
    error = parser.Error();
    return false;
}

}  // namespace packages
