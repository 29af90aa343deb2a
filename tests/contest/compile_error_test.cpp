// A submission that did not compile gets a protocol of verdict 15 on every
// test, written from the task's settings alone: the one results report of
// tarnwell-run and the window, in the protocol format, its columns as wide
// as the task's own points need.
#include "contest/compile_error.h"

#include <gtest/gtest.h>

#include "engine/protocol_format.h"
#include "engine/texts.h"
#include "support/temp_dir.h"

namespace {

engine::TaskSettings Task(const std::vector<int>& points) {
    engine::TaskSettings settings;
    settings.testCount = static_cast<int>(points.size());
    for (int p : points) settings.tests.push_back({"t.in", "t.ans", p, 1});
    return settings;
}

TEST(CompileErrorProtocol, IsTheResultsReportOfVerdict15OnEveryTest) {
    TempDir dir("compile-error");
    const struct {
        std::vector<int> points;
        const char* name;    // UTF-8
        std::string report;  // code page 1251, LF
    } cases[] = {
        {{5, 10},
         "решение.cpp",
         engine::Text("Программа решение.cpp, задача sum.prm\n  1   0  Ошибка компиляции\n  2   0  "
                      "Ошибка компиляции\n"
                      "Сумма баллов = 0")},
        // A test of 1000 points widens the points column, as in its runs' protocols.
        {{1000},
         "a.c",
         engine::Text(
             "Программа a.c, задача sum.prm\n  1    0  Ошибка компиляции\nСумма баллов = 0")},
        // A name code page 1251 cannot hold is left out: the task alone heads it.
        {{1},
         "名.cpp",
         engine::Text("Задача sum.prm\n  1   0  Ошибка компиляции\nСумма баллов = 0")},
    };
    for (const auto& c : cases) {
        const std::string path = dir.Path("sum.res");
        ASSERT_TRUE(
            contest::WriteCompileErrorProtocol(Task(c.points), c.name, "tasks/sum.prm", path))
            << c.name;
        std::string text;
        ASSERT_EQ(engine::ReadProtocolFile(path, text), platform::FileError::None);
        EXPECT_EQ(text, engine::WithCrLf(c.report)) << c.name;
    }
    EXPECT_FALSE(
        contest::WriteCompileErrorProtocol(Task({1}), "a.c", "sum.prm", dir.Path("no/such/a.res")));
}

}  // namespace
