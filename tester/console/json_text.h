// The one writer of JSON text for every front end: tarnwell-run's --json
// file, contest mode's records, results.json and page, verify.json. The
// values are nlohmann's (its ordered kind keeps the fields as written); the
// text is this writer's, in the layout each file has always had.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace console {

struct JsonLayout {
    // Spaces per level of a container written over lines of its own; below
    // 0, everything on one line without blanks ({"a":1,"b":[2,3]}).
    int indent = 2;
    // Containers this deep or deeper are written on one line, with ", " and
    // ": " between their parts (the top value is at depth 0).
    int oneLineFrom = 1 << 20;
    // Every control character as \u00XX, \n and \t included, rather than
    // the short forms \n, \t, \r, \b, \f.
    bool controlsByCode = false;
    // '<' as \u003c, so that text placed in a page's script cannot close it.
    bool forScript = false;
};

// Each member and element on a line of its own, two spaces a level.
inline constexpr JsonLayout kIndentedJson{};
// tarnwell-run's --json file: the document's fields and arrays over lines,
// each test and group on one line, control characters by their code.
inline constexpr JsonLayout kRunFileJson{2, 2, true, false};
// Data in a page's script: one line, no blanks, no '<'.
inline constexpr JsonLayout kScriptJson{-1, 0, false, true};

// The value as JSON text, without a line end after it. Bytes of a string
// that are not UTF-8 become U+FFFD each maximal invalid part, so the text is
// always valid UTF-8.
std::string JsonText(const nlohmann::ordered_json& value, const JsonLayout& layout);
// A value whose objects keep their fields sorted by name.
std::string JsonText(const nlohmann::json& value, const JsonLayout& layout);

// A JSON string literal of text.
std::string JsonString(std::string_view text, const JsonLayout& layout);

}  // namespace console
