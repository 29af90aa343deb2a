// The one JSON writer: strings escaped the one way in every layout, text
// that is not UTF-8 never let through, and the layouts of the files that
// contest mode and verification wrote with the library's own writer kept
// byte for byte.
#include "console/json_text.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/charset.h"

namespace {

using Json = nlohmann::ordered_json;

std::string Library(const Json& value, int indent) {
    return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

TEST(JsonText, ControlCharactersAreEscapedByTheLayoutsRule) {
    const struct {
        const char* text;
        const char* shortForms;  // records, results.json, verify.json, the page
        const char* byCode;      // tarnwell-run's --json file
    } cases[] = {
        {"a\"b\\c", R"("a\"b\\c")", R"("a\"b\\c")"},
        {"\n\t\r\b\f", R"("\n\t\r\b\f")", R"("\u000a\u0009\u000d\u0008\u000c")"},
        {"\x01\x1f", R"("\u0001\u001f")", R"("\u0001\u001f")"},
        {"\x7f/", "\"\x7f/\"", "\"\x7f/\""},  // DEL and '/' need no escape
        {"</script>", R"("</script>")", R"("</script>")"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(console::JsonString(c.text, console::kIndentedJson), c.shortForms) << c.text;
        EXPECT_EQ(console::JsonString(c.text, console::kRunFileJson), c.byCode) << c.text;
    }
    std::string nul("a\0b", 3);
    EXPECT_EQ(console::JsonString(nul, console::kIndentedJson), R"("a\u0000b")");
    // In a page's script no '<' is left to close the block.
    EXPECT_EQ(console::JsonString("</script><b>", console::kScriptJson),
              R"("\u003c/script>\u003cb>")");
}

// Names and texts of code page 1251 reach JSON through the charset module
// as UTF-8; bytes that are not UTF-8 (1251 bytes never converted, a
// participant's folder name) become U+FFFD, each broken part once, as the
// library's own writer replaces them, so no file is invalid UTF-8.
TEST(JsonText, TextThatIsNotUtf8BecomesReplacementCharacters) {
    const std::string cp1251 = "\xcf\xf0\xee\xe3\xf0\xe0\xec\xec\xe0 \xb9 1";  // "Программа № 1"
    EXPECT_EQ(console::JsonString(platform::ToUtf8(cp1251), console::kIndentedJson),
              "\"Программа № 1\"");
    const std::string r = "\xEF\xBF\xBD";
    const struct {
        std::string bytes;
        std::string written;
    } cases[] = {
        {"\xcf\xf0\xe8", "\"" + r + r + r + "\""},  // "При" in 1251, never converted
        {"a\xff", "\"a" + r + "\""},
        {"\xe0\x80z", "\"" + r + r + "z\""},        // overlong: the lead, then the byte after
        {"\xed\xa0\x80", "\"" + r + r + r + "\""},  // a surrogate
        {"\xf4\x90\x80\x80", "\"" + r + r + r + r + "\""},  // past U+10FFFF
        {"\xe2\x82", "\"" + r + "\""},                      // cut at the end: once
        {"\xe2\x82"
         "a",
         "\"" + r + "a\""},
        {"\xf0\x9f\x98\x80 \xe2\x84\x96", "\"\xf0\x9f\x98\x80 \xe2\x84\x96\""},  // whole
    };
    for (const auto& c : cases) {
        EXPECT_EQ(console::JsonString(c.bytes, console::kIndentedJson), c.written) << c.bytes;
        EXPECT_EQ(console::JsonText(Json(c.bytes), console::kIndentedJson),
                  Library(Json(c.bytes), -1))
            << c.bytes;
        EXPECT_TRUE(platform::IsValidUtf8(console::JsonString(c.bytes, console::kRunFileJson)));
    }
}

Json Sample() {
    return {{"name", "Пётр\n"},
            {"none", nullptr},
            {"empty", Json::array()},
            {"nothing", Json::object()},
            {"numbers", {0, -3, 1.5, 2.0, 1e300, 9223372036854775807LL}},
            {"flags", {true, false}},
            {"rows", {{{"a", 1}, {"b", {{"c", Json::array({1, 2})}}}}, Json::object()}}};
}

// The files contest mode and verification write keep the library's layout:
// indented by two, and the page's data on one line without blanks.
TEST(JsonText, TheIndentedAndTightLayoutsAreTheLibrarysOwn) {
    EXPECT_EQ(console::JsonText(Sample(), console::kIndentedJson), Library(Sample(), 2));
    console::JsonLayout tight = console::kScriptJson;
    tight.forScript = false;
    EXPECT_EQ(console::JsonText(Sample(), tight), Library(Sample(), -1));
    // An object of sorted fields keeps its order.
    nlohmann::json sorted = {{"who", 1}, {"file", 2}, {"groups", Json::array()}};
    EXPECT_EQ(console::JsonText(sorted, tight), R"({"file":2,"groups":[],"who":1})");
}

// tarnwell-run's layout: the containers of the first two levels over lines,
// the deeper ones on a line each, with blanks after ',' and ':'.
TEST(JsonText, TheRunFileLayoutPutsEachEntryOnALine) {
    Json document = {
        {"a", 1}, {"list", {{{"x", 1}, {"y", {1, 2}}}, Json::object()}}, {"none", Json::array()}};
    EXPECT_EQ(console::JsonText(document, console::kRunFileJson),
              "{\n  \"a\": 1,\n  \"list\": [\n    {\"x\": 1, \"y\": [1, 2]},\n    {}\n  ],\n"
              "  \"none\": []\n}");
}

}  // namespace
