// Code page 1251 against UTF-8 and UTF-16.
#include "platform/charset.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

using namespace platform;

// UTF-16LE bytes of the given units.
std::string Utf16Le(std::initializer_list<char16_t> units) {
    std::string bytes;
    for (char16_t u : units) {
        // The low byte goes first, so 0x4E2D becomes the bytes 2D 4E.
        bytes += static_cast<char>(u & 0xFF);
        bytes += static_cast<char>(u >> 8);
    }
    return bytes;
}

TEST(CharsetTest, KnownCharactersMapBothWays) {
    struct Case {
        const char* utf8;
        const char* cp1251;
    };
    // Each pair is checked in both directions, and the empty text must succeed as an empty result,
    // not count as a failure.
    const Case cases[] = {
        {"Тест", "\xD2\xE5\xF1\xF2"},           {"Ёё", "\xA8\xB8"}, {"№ €", "\xB9 \x88"},
        {"plain ASCII\r\n", "plain ASCII\r\n"}, {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        std::string cp1251, utf8;
        EXPECT_TRUE(Utf8ToCp1251(c.utf8, cp1251));
        EXPECT_EQ(cp1251, c.cp1251);
        EXPECT_TRUE(Cp1251ToUtf8(c.cp1251, utf8));
        EXPECT_EQ(utf8, c.utf8);
        EXPECT_EQ(ToUtf8(c.cp1251), c.utf8);
        EXPECT_STREQ(Cp1251Text(c.utf8), c.cp1251);
    }
}

TEST(CharsetTest, EveryDefinedByteSurvivesARoundTrip) {
    std::string all;
    for (int byte = 1; byte <= 0xFF; ++byte) {
        // 0x98 is the one byte the code page leaves undefined, so it has no character to come back
        // from. Zero is not tried either, as the loop starts at 1.
        if (byte != 0x98) all += static_cast<char>(byte);
    }
    // These are UTF-8 bytes, read here as single characters of the code page. None of them is
    // 0x98, so the conversion still succeeds.
    all += "Тестирование программ";
    std::string utf8, back;
    ASSERT_TRUE(Cp1251ToUtf8(all, utf8));
    ASSERT_TRUE(Utf8ToCp1251(utf8, back));
    EXPECT_EQ(back, all);
}

TEST(CharsetTest, UndefinedByteIsRefusedOrReplaced) {
    std::string utf8 = "stale";
    EXPECT_FALSE(Cp1251ToUtf8("a\x98z", utf8));
    // The strict conversion fails on the whole text, while ToUtf8 puts U+FFFD (EF BF BD) for each
    // undefined byte and still converts the 0xD2 between them.
    EXPECT_EQ(ToUtf8("a\x98\xD2\x98"), "a\xEF\xBF\xBDТ\xEF\xBF\xBD");
}

TEST(CharsetTest, Utf8OutsideCodePage1251IsRefused) {
    const char* cases[] = {
        "中文",                 // not in code page 1251
        "Ok \xF0\x9F\x98\x80",  // beyond the first 65536 characters
        "\xC3",                 // cut off
        "\xC0\xAF",             // overlong '/'
        "\xED\xA0\x80",         // a surrogate half
        "\xFF",                 // never valid
    };
    // One bad character refuses the whole text, even after a convertible start such as "Ok".
    for (const char* utf8 : cases) {
        SCOPED_TRACE(utf8);
        std::string cp1251;
        EXPECT_FALSE(Utf8ToCp1251(utf8, cp1251));
    }
}

TEST(CharsetTest, Utf16CharactersOutsideCodePage1251BecomeOneQuestionMark) {
    struct Case {
        const char* what;
        std::string utf16le;
        const char* expected;  // UTF-8
    };
    // Unlike the conversion from UTF-8, this one replaces and goes on. A surrogate pair is one
    // character and gives one mark, while each lone half, and a last byte without its partner,
    // gives its own.
    const Case cases[] = {
        {"Russian and ASCII", Utf16Le({u'П', u'р', u'и', u'в', u'е', u'т', u'!'}), "Привет!"},
        {"Chinese character", Utf16Le({u'a', 0x4E2D, u'b'}), "a?b"},
        {"surrogate pair", Utf16Le({u'a', 0xD83D, 0xDE00, u'b'}), "a?b"},
        {"lone halves", Utf16Le({0xDE00, u'a', 0xD83D}), "?a?"},
        {"odd byte at the end", Utf16Le({u'a'}) + "b", "a?"},
        {"euro and numero", Utf16Le({0x20AC, 0x2116}), "€№"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Utf16LeToCp1251(c.utf16le), Cp1251Text(c.expected));
    }
}

TEST(CharsetTest, InternedTextsStayPut) {
    const char* first = Cp1251Text("Задайте программу");
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // The number is captured by value, since the loop changes it while the threads run. The 4
        // threads add 2000 different texts, because their numbers start 1000 apart and run for
        // 500.
        threads.emplace_back([t] {
            for (int i = 0; i < 500; ++i)
                Cp1251Text(("текст " + std::to_string(t * 1000 + i)).c_str());
        });
    }
    for (std::thread& thread : threads) thread.join();
    // This compares addresses, not characters: a pointer handed out earlier must stay valid and be
    // returned again for the same text, however many were added since.
    EXPECT_EQ(Cp1251Text("Задайте программу"), first);
    EXPECT_STREQ(first, "\xC7\xE0\xE4\xE0\xE9\xF2\xE5 \xEF\xF0\xEE\xE3\xF0\xE0\xEC\xEC\xF3");
}

}  // namespace
