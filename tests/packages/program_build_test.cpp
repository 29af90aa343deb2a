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
        const char* row;  // the table's row that builds it; "": none
    } cases[] = {
        {"cpp.g++17", "files/gen.cpp", "C++17", "cpp"},
        {"cpp.g++11", "files/gen.cpp", "C++11", "cpp"},
        {"cpp.gcc13-64-winlibs-g++20", "files/gen.cpp", "C++20", "cpp"},
        {"cpp.msys2-mingw64-9-g++17", "files/gen.cpp", "C++17", "cpp"},
        {"cpp.ms2017", "files/gen.cpp", "C++17", "cpp"},  // no standard named: C++17
        {"c.gcc", "files/gen.c", "C", "c"},
        {"", "submissions/accepted/a.cc", "C++17", "cc"},
        {"", "submissions/accepted/a.C", "C++17", "cpp"},
        {"", "output_validators/v/v.c", "C", "c"},
        {"python.3", "solutions/sol.py", "python.3", "py"},
        {"python.pypy3", "solutions/sol.py", "python.pypy3", "py"},
        {"python.2", "solutions/sol.py", "python.2", ""},  // no Python 2 in the table
        {"java21", "solutions/Main.java", "java21", "java"},
        {"kotlin17", "solutions/a.kt", "kotlin17", "kt"},
        {"pas.fpc", "solutions/a.pas", "pas.fpc", "pas"},
        {"pas.dpr", "solutions/a.dpr", "pas.dpr", "dpr"},
        {"cs.mono", "solutions/a.cs", "cs.mono", ""},
        {"python.3", "solutions/odd.cpp", "python.3", "py"},  // the package's word holds
        {"", "solutions/sol.py", "py", "py"},
        {"", "solutions/sol.rb", "rb", ""},
    };
    const auto& table = languages::BuiltInLanguages();
    for (const auto& c : cases) {
        PackageProgram program;
        program.type = c.type;
        program.sources = {c.source};
        EXPECT_EQ(LanguageName(program), c.language) << c.type << " " << c.source;
        const languages::Language* row = packages::LanguageOf(program, table);
        EXPECT_EQ(row == nullptr ? "" : row->extension, c.row) << c.type << " " << c.source;
    }
}

}  // namespace
