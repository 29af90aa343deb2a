// The languages table: the built-in one, a jury's file, and what it refuses.
#include "contest/languages.h"

#include <gtest/gtest.h>

namespace {

using contest::Language;

TEST(Languages, TheBuiltInTableCompilesCCppPascalAndRunsPython) {
    const std::vector<Language>& table = contest::BuiltInLanguages();
    for (const char* extension : {"c", "cpp", "pas", "py"})
        EXPECT_NE(contest::FindLanguage(table, extension), nullptr) << extension;
    const Language& python = *contest::FindLanguage(table, "py");
    EXPECT_EQ(python.run, (std::vector<std::string>{"/usr/bin/python3", "{source}"}));
    EXPECT_EQ(contest::FindLanguage(table, "java"), nullptr);
    // What --show-languages prints reads back as the same table.
    std::vector<Language> again;
    std::string error;
    ASSERT_TRUE(contest::ParseLanguages(contest::FormatLanguages(table), again, error)) << error;
    EXPECT_EQ(contest::FormatLanguages(again), contest::FormatLanguages(table));
}

TEST(Languages, AJuryFileAddsALanguageWithItsLimits) {
    std::vector<Language> table;
    std::string error;
    ASSERT_TRUE(
        contest::ParseLanguages("# Go and Java\n"
                                ".go compile /usr/bin/go build -o {binary} {source}\n"
                                "go run {binary}   # the program\n"
                                "go time 60\ngo memory 4096\n"
                                "java run /usr/bin/java {source}\n"
                                "java read /etc/java-17-openjdk\n",
                                table, error))
        << error;
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[0].extension, "go");
    EXPECT_EQ(table[0].compileSeconds, 60);
    EXPECT_EQ(table[0].compileMemoryMb, 4096);
    EXPECT_TRUE(table[1].compile.empty());
    EXPECT_EQ(table[1].readable, std::vector<std::string>{"/etc/java-17-openjdk"});
    EXPECT_EQ(contest::Expand(table[0].compile, "a.go", "a"),
              (std::vector<std::string>{"/usr/bin/go", "build", "-o", "a", "a.go"}));
}

TEST(Languages, ABadLineIsRefusedWithItsNumber) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"c run {binary}\nc compile gcc {source}\n", "line 2: the compiler must be named"},
        {"c compile /usr/bin/gcc {source}\nc run {binary} now\n", "line 2: run takes"},
        {"c run python3 {source}\n", "line 1: run takes"},
        {"c compile /usr/bin/gcc\nc run {binary}\nc speed 3\n", "line 3: unknown key 'speed'"},
        {"c time 0\n", "line 1: time takes"},
        {"c memory 8\n", "line 1: memory takes"},
        {"c read etc/x\n", "line 1: read takes full paths"},
        {"c run\n", "line 1: expected EXTENSION KEY VALUE"},
        {"c compile /usr/bin/gcc -o {binary} {source}\n", "c: no run command"},
        {"sh run {binary}\n", "sh: {binary} is run, but nothing compiles it"},
    };
    for (const Case& c : cases) {
        std::vector<Language> table;
        std::string error;
        EXPECT_FALSE(contest::ParseLanguages(c.text, table, error)) << c.text;
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " -> " << error;
    }
}

}  // namespace
