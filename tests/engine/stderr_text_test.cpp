// What is kept of a stream's head: UTF-8 as code page 1251, a character cut
// at the end dropped, every other byte as it is.
#include "engine/stderr_text.h"

#include <gtest/gtest.h>

#include "engine/texts.h"

namespace {

TEST(StderrText, Utf8BecomesCp1251AndACutCharacterIsDropped) {
    struct Case {
        std::string bytes;
        std::string kept;
    } cases[] = {
        {"", ""},
        {"plain\n", "plain\n"},
        {"\x01\x1b[0m\t<&>\r\n", "\x01\x1b[0m\t<&>\r\n"},
        {"ошибка", engine::Text("ошибка")},
        {"ош\xd0", engine::Text("ош")},            // two-byte character, one byte left
        {"x\xe2\x82", "x"},                        // three-byte character, two left
        {"x\xf0\x9f\x98", "x"},                    // four-byte character, three left
        {"x\xe2\x9c\x93", "x?"},                   // whole, but not in code page 1251
        {"\xcf\xf0\xe8", "\xcf\xf0\xe8"},          // code page 1251 already: as it is
        {"\xcf\xf0\xe8\xd0", "\xcf\xf0\xe8\xd0"},  // not UTF-8 even without its end
    };
    for (const Case& c : cases) EXPECT_EQ(engine::StderrTextOf(c.bytes), c.kept) << c.bytes;
}

}  // namespace
