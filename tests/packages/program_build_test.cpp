// Which language a package's program is built as, from the package's word
// for it or, without one, its sources' endings.
#include "packages/program_build.h"

#include <gtest/gtest.h>

#include <string>

using packages::LanguageName;
using packages::PackageProgram;

namespace {

TEST(ProgramBuild, TheLanguageFromThePackagesTypeElseTheSource) {
    const struct {
        const char* type;
        const char* source;
        const char* language;
    } cases[] = {
        {"cpp.g++17", "files/gen.cpp", "C++17"},
        {"cpp.g++11", "files/gen.cpp", "C++11"},
        {"cpp.gcc13-64-winlibs-g++20", "files/gen.cpp", "C++20"},
        {"cpp.msys2-mingw64-9-g++17", "files/gen.cpp", "C++17"},
        {"cpp.ms2017", "files/gen.cpp", "C++17"},  // no standard named: C++17
        {"c.gcc", "files/gen.c", "C"},
        {"", "submissions/accepted/a.cc", "C++17"},
        {"", "output_validators/v/v.c", "C"},
        {"python.3", "solutions/sol.py", "python.3"},
        {"java21", "solutions/Main.java", "java21"},
        {"python.3", "solutions/odd.cpp", "python.3"},  // the package's word holds
        {"", "solutions/sol.py", "py"},
    };
    for (const auto& c : cases) {
        PackageProgram program;
        program.type = c.type;
        program.sources = {c.source};
        EXPECT_EQ(LanguageName(program), c.language) << c.type << " " << c.source;
        bool built = std::string(c.language).rfind("C", 0) == 0;
        EXPECT_EQ(packages::LanguageOf(program) != packages::SourceLanguage::None, built)
            << c.type << " " << c.source;
    }
}

}  // namespace
