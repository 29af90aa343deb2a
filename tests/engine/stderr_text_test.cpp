// What is kept of a stream's head: UTF-8 as code page 1251, a character cut
// at the end of a cut head dropped, every other byte as it is.
#include "engine/stderr_text.h"

#include <gtest/gtest.h>

#include "engine/texts.h"

namespace {

TEST(StderrText, Utf8BecomesCp1251AndACutCharacterIsDropped) {
    struct Case {
        std::string bytes;
        bool cut;  // the stream went on past the head
        std::string kept;
    } cases[] = {
        {"", false, ""},
        {"plain\n", false, "plain\n"},
        {"\x01\x1b[0m\t<&>\r\n", false, "\x01\x1b[0m\t<&>\r\n"},
        {"ошибка", true, engine::Text("ошибка")},
        {"ош\xd0", true, engine::Text("ош")},            // two-byte character, one byte left
        {"x\xe2\x82", true, "x"},                        // three-byte character, two left
        {"x\xf0\x9f\x98", true, "x"},                    // four-byte character, three left
        {"x\xe2\x9c\x93", true, "x?"},                   // whole, but not in code page 1251
        {"\xcf\xf0\xe8", false, "\xcf\xf0\xe8"},         // code page 1251 already: as it is
        {"\xcf\xf0\xe8\xd0", true, "\xcf\xf0\xe8\xd0"},  // not UTF-8 even without its end
        {"x\xe0", false, "x\xe0"},  // code page 1251 "xа", not cut: its last letter stays
    };
    for (const Case& c : cases) EXPECT_EQ(engine::StderrTextOf(c.bytes, c.cut), c.kept) << c.bytes;
}

}  // namespace
