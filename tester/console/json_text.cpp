#include "console/json_text.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace console {
namespace {

constexpr const char* kReplacement = "\xEF\xBF\xBD";  // U+FFFD

bool IsContinuation(unsigned char c, unsigned char low = 0x80, unsigned char high = 0xBF) {
    return c >= low && c <= high;
}

// How many bytes of the UTF-8 sequence at text[at] are well formed (by
// Unicode's table of well-formed sequences), and how many it needs; 0
// needed: no lead byte.
struct Sequence {
    size_t valid = 0;
    size_t needed = 0;
};

Sequence SequenceAt(std::string_view text, size_t at) {
    const auto c = static_cast<unsigned char>(text[at]);
    if (c < 0x80) return {1, 1};
    size_t needed = c >= 0xC2 && c <= 0xDF   ? 2
                    : c >= 0xE0 && c <= 0xEF ? 3
                    : c >= 0xF0 && c <= 0xF4 ? 4
                                             : 0;
    if (needed == 0) return {0, 0};
    // The second byte's range narrows after E0, ED, F0 and F4.
    unsigned char low = c == 0xE0 ? 0xA0 : c == 0xF0 ? 0x90 : 0x80;
    unsigned char high = c == 0xED ? 0x9F : c == 0xF4 ? 0x8F : 0xBF;
    size_t valid = 1;
    for (; valid < needed && at + valid < text.size(); ++valid) {
        const auto next = static_cast<unsigned char>(text[at + valid]);
        if (valid == 1 ? !IsContinuation(next, low, high) : !IsContinuation(next)) break;
    }
    return {valid, needed};
}

void PutControl(unsigned char c, const JsonLayout& layout, std::string& out) {
    const char* shortForm = c == '\n'   ? "\\n"
                            : c == '\t' ? "\\t"
                            : c == '\r' ? "\\r"
                            : c == '\b' ? "\\b"
                            : c == '\f' ? "\\f"
                                        : nullptr;
    if (shortForm != nullptr && !layout.controlsByCode) {
        out += shortForm;
        return;
    }
    char code[8];
    std::snprintf(code, sizeof code, "\\u%04x", c);
    out += code;
}

void PutAscii(char c, const JsonLayout& layout, std::string& out) {
    if (c == '"' || c == '\\') {
        out += '\\';
        out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
        PutControl(static_cast<unsigned char>(c), layout, out);
    } else if (c == '<' && layout.forScript) {
        out += "\\u003c";
    } else {
        out += c;
    }
}

// Whether c needs no escape: printable ASCII but '"', '\\' and, for a
// script, '<'.
bool IsPlain(unsigned char c, const JsonLayout& layout) {
    return c >= 0x20 && c < 0x80 && c != '"' && c != '\\' && !(c == '<' && layout.forScript);
}

void AppendString(std::string_view text, const JsonLayout& layout, std::string& out) {
    out += '"';
    for (size_t at = 0; at < text.size();) {
        size_t plain = at;
        while (plain < text.size() && IsPlain(static_cast<unsigned char>(text[plain]), layout))
            ++plain;
        out.append(text.substr(at, plain - at));
        if (plain == text.size()) break;
        at = plain;
        const Sequence sequence = SequenceAt(text, at);
        if (sequence.needed == 1) {
            PutAscii(text[at], layout, out);
        } else if (sequence.needed > 0 && sequence.valid == sequence.needed) {
            out.append(text.substr(at, sequence.needed));
        } else {
            out += kReplacement;
        }
        // A byte that broke a sequence is read again as the start of the next.
        at += sequence.valid > 0 ? sequence.valid : 1;
    }
    out += '"';
}

template <class Number>
void AppendNumber(Number number, std::string& out) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    out.append(digits, end);
}

template <class Json>
class Writer {
  public:
    explicit Writer(const JsonLayout& layout) : layout_(layout) {}

    void Value(const Json& value, int depth) {
        if (value.is_string()) {
            AppendString(value.template get_ref<const std::string&>(), layout_, out);
        } else if (value.is_object() || value.is_array()) {
            Container(value, depth);
        } else if (value.is_number_unsigned()) {
            AppendNumber(value.template get<uint64_t>(), out);
        } else if (value.is_number_integer()) {
            AppendNumber(value.template get<int64_t>(), out);
        } else {
            out += value.dump();  // a number, true, false or null, as the library spells it
        }
    }

    std::string out;

  private:
    void Container(const Json& value, int depth) {
        const bool object = value.is_object();
        out += object ? '{' : '[';
        const bool spaced = layout_.indent >= 0;
        const bool overLines = spaced && depth < layout_.oneLineFrom;
        bool first = true;
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (!first) out += overLines || !spaced ? "," : ", ";
            first = false;
            if (overLines) LineAt(depth + 1);
            if (object) {
                AppendString(it.key(), layout_, out);
                out += spaced ? ": " : ":";
            }
            Value(*it, depth + 1);
        }
        if (overLines && !value.empty()) LineAt(depth);
        out += object ? '}' : ']';
    }

    void LineAt(int depth) {
        out += '\n';
        out.append(static_cast<size_t>(depth) * static_cast<size_t>(layout_.indent), ' ');
    }

    const JsonLayout& layout_;
};

}  // namespace

std::string JsonString(std::string_view text, const JsonLayout& layout) {
    std::string out;
    AppendString(text, layout, out);
    return out;
}

std::string JsonText(const nlohmann::ordered_json& value, const JsonLayout& layout) {
    Writer<nlohmann::ordered_json> writer(layout);
    writer.Value(value, 0);
    return writer.out;
}

std::string JsonText(const nlohmann::json& value, const JsonLayout& layout) {
    Writer<nlohmann::json> writer(layout);
    writer.Value(value, 0);
    return writer.out;
}

}  // namespace console
