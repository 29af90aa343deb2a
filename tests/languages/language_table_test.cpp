// The languages table: the built-in one, a jury's file, and what it refuses.
#include "languages/language_table.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using languages::Language;

TEST(Languages, TheBuiltInTableHasTheContestLanguages) {
    const std::vector<Language>& table = languages::BuiltInLanguages();
    for (const char* extension :
         {"c", "cpp", "cc", "cxx", "c++", "pas", "dpr", "pp", "py", "java", "kt", "js", "rs", "go"})
        EXPECT_NE(languages::FindLanguage(table, extension), nullptr) << extension;
    const Language& python = *languages::FindLanguage(table, "py");
    EXPECT_EQ(python.run, (std::vector<std::string>{"/usr/bin/python3", "{source}"}));
    EXPECT_TRUE(languages::IsPlainRun(python));
    const Language& java = *languages::FindLanguage(table, "java");
    EXPECT_TRUE(java.classNamed);
    EXPECT_FALSE(languages::IsPlainRun(java));
    EXPECT_EQ(java.readable, std::vector<std::string>{"/etc/java-17-openjdk"});
    for (const char* delphi : {"dpr", "pp"}) {
        const std::vector<std::string>& compile = languages::FindLanguage(table, delphi)->compile;
        EXPECT_NE(std::find(compile.begin(), compile.end(), "-Mdelphi"), compile.end()) << delphi;
    }
    // What --show-languages prints reads back as the same table.
    std::vector<Language> again;
    std::string error;
    ASSERT_TRUE(languages::ParseLanguages(languages::FormatLanguages(table), again, error))
        << error;
    EXPECT_EQ(languages::FormatLanguages(again), languages::FormatLanguages(table));
}

TEST(Languages, AJuryFileAddsALanguageWithItsLimits) {
    std::vector<Language> table;
    std::string error;
    ASSERT_TRUE(
        languages::ParseLanguages("# Go and Java\n"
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
    EXPECT_EQ(languages::Expand(table[0].compile, "a.go", "a"),
              (std::vector<std::string>{"/usr/bin/go", "build", "-o", "a", "a.go"}));
}

TEST(Languages, ARunCommandOfMoreWordsTakesTheTasksLimitsAndTheClass) {
    std::vector<Language> table;
    std::string error;
    ASSERT_TRUE(languages::ParseLanguages(
        "java compile /usr/bin/javac {source}\njava source class\n"
        "java run /usr/bin/java -Xmx{memory}m -Xss{stack}m -cp {folder} {class}\n",
        table, error))
        << error;
    languages::Placeholders values;
    values.folder = "/tmp/b {x}";  // a value that holds a mark is not expanded again
    values.className = "Main";
    values.memoryMb = 64;
    values.stackMb = 32;
    EXPECT_EQ(languages::Expand(table[0].run, values),
              (std::vector<std::string>{"/usr/bin/java", "-Xmx64m", "-Xss32m", "-cp", "/tmp/b {x}",
                                        "Main"}));
    EXPECT_TRUE(table[0].classNamed);
    EXPECT_FALSE(languages::UsesBinary(table[0].run));
    // The table's text keeps the key.
    std::vector<Language> again;
    ASSERT_TRUE(languages::ParseLanguages(languages::FormatLanguages(table), again, error))
        << error;
    EXPECT_TRUE(again[0].classNamed);
}

TEST(Languages, ABadLineIsRefusedWithItsNumber) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"c run {binary}\nc compile gcc {source}\n",
         "строка 2: компилятор должен быть указан полным путём"},
        {"c compile /usr/bin/gcc {source}\nc run {binary} now\n", "строка 2: run: ожидалось"},
        {"c run python3 {source}\n", "строка 1: run: ожидалось"},
        {"java source named\n", "строка 1: source: ожидалось"},
        {"x compile /usr/bin/cc -o {binary} {source}\nx run /usr/bin/env {binary}\n"
         "y run /usr/bin/env X={binary}\n",
         "y: запускается {binary}, но его ничто не компилирует"},
        {"c compile /usr/bin/gcc\nc run {binary}\nc speed 3\n",
         "строка 3: неизвестный ключ «speed»"},
        {"c time 0\n", "строка 1: time: ожидалось"},
        {"c memory 8\n", "строка 1: memory: ожидалось"},
        {"c read etc/x\n", "строка 1: read: ожидались полные пути"},
        {"c run\n", "строка 1: ожидалось: РАСШИРЕНИЕ КЛЮЧ ЗНАЧЕНИЕ"},
        {"c compile /usr/bin/gcc -o {binary} {source}\n", "c: нет команды запуска (run)"},
        {"sh run {binary}\n", "sh: запускается {binary}, но его ничто не компилирует"},
    };
    for (const Case& c : cases) {
        std::vector<Language> table;
        std::string error;
        EXPECT_FALSE(languages::ParseLanguages(c.text, table, error)) << c.text;
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " -> " << error;
    }
}

// A package names a language by its own words (Polygon's types): the row
// whose word starts the type, the longest word first.
TEST(Languages, APackagesTypeFindsItsRow) {
    const std::vector<Language>& table = languages::BuiltInLanguages();
    const struct {
        const char* type;
        const char* extension;  // "": no row
    } cases[] = {
        {"cpp.g++17", "cpp"}, {"c.gcc", "c"},
        {"java21", "java"},   {"kotlin1.9", "kt"},
        {"python.3", "py"},   {"python.pypy3", "py"},
        {"python.2", ""},     {"pas.fpc", "pas"},
        {"pas.dpr", "dpr"},   {"delphi.7", "dpr"},
        {"rust.2021", "rs"},  {"go", "go"},
        {"cs.mono", ""},      {"", ""},
    };
    for (const auto& c : cases) {
        const Language* row = languages::FindPackageLanguage(table, c.type);
        EXPECT_EQ(row == nullptr ? "" : row->extension, c.extension) << c.type;
    }
    // A jury's row brings its own words, and the table's text keeps them.
    std::vector<Language> jury;
    std::string error;
    ASSERT_TRUE(languages::ParseLanguages("cs run /usr/bin/mono {source}\ncs package cs. csharp\n",
                                          jury, error))
        << error;
    ASSERT_NE(languages::FindPackageLanguage(jury, "cs.mono"), nullptr);
    std::vector<Language> again;
    ASSERT_TRUE(languages::ParseLanguages(languages::FormatLanguages(jury), again, error)) << error;
    EXPECT_EQ(again[0].packageWords, (std::vector<std::string>{"cs.", "csharp"}));
    // A job's key holds what builds and runs it, not how packages name it.
    EXPECT_EQ(languages::FormatCommands(jury[0]).find("package"), std::string::npos);
}

}  // namespace
