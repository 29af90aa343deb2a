// tarnwell-run on tasks that score the way Polygon and Kattis do: checkers'
// absolute points, Kattis output validators, token comparison, group
// policies and needs, time limits with a fraction, partial tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli_task.h"
#include "cli_text.h"
#include "console/exit_status.h"

namespace {

// task.prm for the tests, with tail after them.
void WriteTaskWith(const CliTask& task, const std::vector<TaskTest>& tests,
                   const std::string& tail) {
    task.WriteTask(tests);
    task.Write("task.prm", task.Read("task.prm").value_or("") + tail);
}

// An executable script of the test's own in the tester folder.
void WriteScript(const CliTask& task, const std::string& name, const std::string& text) {
    task.Write(name, text);
    std::filesystem::permissions(task.Root() + name, std::filesystem::perms::owner_all);
}

nlohmann::json Json(const CliTask& task) { return ParseJson(task.Read("r.json").value_or("")); }

// A testlib checker that reports the contestant's number as its points.
const char* const kPointsChecker =
    "#!/bin/sh\n"
    "read p < \"$2\"\n"
    "echo \"points $p given\" >&2\n"
    "exit 7\n";

TEST(AbsolutePoints, TheCheckersPointsCappedAtTheTests) {
    CliTask task;
    WriteTaskWith(task,
                  {{"echo 10", "-", 10},
                   {"echo 12.5", "-", 10},
                   {"echo 4", "-", 10},
                   {"echo 2.5", "-", 10},
                   {"echo 0", "-", 10},
                   {"echo -1", "-", 10},
                   {"echo x", "-", 10}},
                  "checker check\npoints absolute\n");
    WriteScript(task, "check", kPointsChecker);
    CliRun run = task.RunTask(task.AddContestant(), {"--json", "r.json"});
    EXPECT_EQ(run.out,
              "Программа contestant, задача task.prm\n  1  10  Ok!   \n  2  10  Ok!   \n  3   4  "
              "Частичное решение\n"
              "  4   3  Частичное решение\n  5   0  Решение не совпадает!  \n"
              "  6   0  Ошибка программы проверки\n  7   0  Ошибка программы проверки\n"
              "Сумма баллов = 27\n")
        << run.err;
    EXPECT_EQ(run.status, console::kSomeFailed);
    nlohmann::json json = Json(task);
    ASSERT_TRUE(json.is_object());
    EXPECT_EQ(json["tests"][2]["verdict"], 16);
    EXPECT_EQ(json["tests"][2]["message"], "Частичное решение");
    EXPECT_EQ(json["tests"][2]["points"], 4);
    EXPECT_EQ(json["tests"][2]["comment"], "points 4 given");
    EXPECT_EQ(json["sum"], 27);

    // The same checker read as testlib's share: 10 and 4 are no shares.
    WriteTaskWith(task, {{"echo 1", "-", 10}, {"echo 0.4", "-", 10}, {"echo 4", "-", 10}},
                  "checker check\n");
    run = task.RunTask(task.AddContestant());
    EXPECT_EQ(run.out,
              "Программа contestant, задача task.prm\n  1  10  Ok!   \n  2   4  Частичное решение\n"
              "  3   0  Ошибка программы проверки\nСумма баллов = 14\n")
        << run.err;
}

TEST(PartialTest, ExitsOneThoughNoTestFailedOutright) {
    CliTask task;
    WriteTaskWith(task, {{"echo 5", "-", 5}, {"echo 6", "-", 7}},
                  "checker check\npoints absolute\n");
    WriteScript(task, "check", kPointsChecker);
    CliRun run = task.RunTask(task.AddContestant());
    EXPECT_EQ(run.out,
              "Программа contestant, задача task.prm\n  1   5  Ok!   \n  2   6  Частичное "
              "решение\nСумма баллов = 11\n")
        << run.err;
    EXPECT_EQ(run.status, console::kSomeFailed);
    run = task.RunTask(task.AddContestant(), {"-t", "2"});
    EXPECT_EQ(run.status, console::kSomeFailed);
    EXPECT_NE(run.err.find("2: Частичное решение"), std::string::npos) << run.err;
}

// A Kattis output validator: the output on its standard input, the test
// input, the answer and a feedback folder as its arguments. It keeps each
// call's arguments in calls.txt.
const char* const kValidator =
    "#!/bin/sh\n"
    "echo \"$1 $2 $3\" >> calls.txt\n"
    "ls -A \"$3\" >> calls.txt\n"
    "read got\n"
    "read want < \"$2\"\n"
    "read first < \"$1\"\n"
    "case \"$got\" in\n"
    "  \"$want\") echo \"right: $got\" > \"$3/judgemessage.txt\"; exit 42;;\n"
    "  score*) echo \"${got#score }\" > \"$3/score.txt\"; exit 42;;\n"
    "  crash) kill -SEGV $$;;\n"
    "  other) exit 1;;\n"
    "  *) printf 'expected %s, got %s\\nsecond line\\n' \"$want\" \"$got\" > "
    "\"$3/judgemessage.txt\"; exit 43;;\n"
    "esac\n";

TEST(KattisValidator, ItsProtocolExitCodesMessageAndScore) {
    CliTask task;
    WriteTaskWith(task,
                  {{"echo 5", "5", 10},
                   {"echo 4", "5", 10},
                   {"echo score 0.5", "5", 10},
                   {"echo crash", "5", 10},
                   {"echo other", "5", 10},
                   {"echo score many", "5", 10},
                   {"no-output", "5", 10}},
                  "checker validate\nchecker_style kattis\n");
    WriteScript(task, "validate", kValidator);
    CliRun run = task.RunTask(task.AddContestant(), {"--json", "r.json"});
    EXPECT_EQ(
        run.out,
        "Программа contestant, задача task.prm\n  1  10  Ok!   \n  2   0  Решение не совпадает!  \n"
        "  3   5  Частичное решение\n  4   0  Ошибка программы проверки\n"
        "  5   0  Ошибка программы проверки\n  6   0  Ошибка программы проверки\n"
        "  7   0  Нет выходного файла участника\nили неправильное имя файла\n"
        "Сумма баллов = 15\n")
        << run.err;
    EXPECT_EQ(run.status, console::kSomeFailed);
    nlohmann::json json = Json(task);
    ASSERT_TRUE(json.is_object());
    EXPECT_EQ(json["tests"][0]["comment"], "right: 5");
    EXPECT_EQ(json["tests"][1]["comment"], "expected 5, got 4");
    EXPECT_EQ(json["tests"][2]["points"], 5);

    // Six calls (no output, no call): the jury's input and answer by full
    // paths, and a feedback folder of its own each time, empty at the start
    // and gone after.
    std::vector<std::string> lines = SplitLines(task.Read("calls.txt").value_or(""), "\n");
    ASSERT_EQ(lines.size(), 6u) << "an empty folder lists nothing";
    std::vector<std::string> folders;
    for (size_t k = 0; k < lines.size(); ++k) {
        std::string stem = task.Root() + "t" + std::to_string(k + 1);
        EXPECT_EQ(lines[k].rfind(stem + ".in " + stem + ".ans /", 0), 0u) << lines[k];
        std::string folder = lines[k].substr(lines[k].rfind(' ') + 1);
        EXPECT_FALSE(std::filesystem::exists(folder)) << folder;
        for (const std::string& seen : folders) EXPECT_NE(seen, folder);
        folders.push_back(folder);
    }
}

TEST(KattisValidator, AScoreAsAbsolutePoints) {
    CliTask task;
    WriteTaskWith(task, {{"echo score 7", "5", 10}, {"echo score 70", "5", 10}},
                  "checker_style kattis\npoints absolute\nchecker validate\n");
    WriteScript(task, "validate", kValidator);
    CliRun run = task.RunTask(task.AddContestant());
    EXPECT_EQ(run.out,
              "Программа contestant, задача task.prm\n  1   7  Частичное решение\n  2  10  Ok!   "
              "\nСумма баллов = 17\n")
        << run.err;
}

TEST(TokenCompare, AsKattissDefaultValidator) {
    struct Case {
        const char* tail;
        const char* verdicts;  // the report's lines of tests 1 and 2
    } cases[] = {
        {"",
         "  1   0  Не совпадает количество символов \n  2   0  Пустые строки в выходном файле\n"},
        {"compare tokens\n",
         "  1   0  Решение не совпадает!  \n  2   0  Решение не совпадает!  \n"},
        {"compare tokens-nocase\n", "  1   1  Ok!   \n  2   0  Решение не совпадает!  \n"},
        {"compare tokens-nocase\ntolerance_rel 1e-6\n", "  1   1  Ok!   \n  2   1  Ok!   \n"},
        {"compare tokens\ntolerance_abs 0.001\n",
         "  1   0  Решение не совпадает!  \n  2   1  Ok!   \n"},
    };
    for (const Case& c : cases) {
        CliTask task;
        WriteTaskWith(task,
                      {{"echo hello   world!\n", "Hello World!\n"},
                       {"echo 3.1415929\n2e3", "3.14159265 \n\n 2000.000\n"}},
                      c.tail);
        CliRun run = task.RunTask(task.AddContestant());
        EXPECT_EQ(run.out.substr(0, run.out.find("Сумма")),
                  std::string("Программа contestant, задача task.prm\n") + c.verdicts)
            << c.tail << run.err;
    }
}

// Tests 1 and 2 in group 1, 3 and 4 in group 2, 5 in group 3; test 2 is
// wrong. One task per policy.
TEST(Groups, EachPolicyAndNeedsInTheReportAndTheJson) {
    struct Case {
        const char* tail;
        const char* lines;  // after the tests' lines
        int sum;
        const char* reason1;  // JSON reason of group 1, or "" for null
        const char* reason3;
    } cases[] = {
        {"", "", 30, "", ""},
        {"groups classic\n", "", 30, "", ""},
        {"groups complete\n", "Группа 1 не засчитана: тест 2 не пройден полностью\n", 25,
         "incomplete", ""},
        {"groups min\n", "Группа 1 не засчитана: тест 2 не принёс баллов\n", 25, "no_share", ""},
        {"needs 3:1\n", "Группа 3 не засчитана: группа 1 не пройдена полностью\n", 25, "", "needs"},
        {"needs 3:2\n", "", 30, "", ""},
        {"groups complete\nneeds 3:1+2\n",
         "Группа 1 не засчитана: тест 2 не пройден полностью\n"
         "Группа 3 не засчитана: группа 1 не пройдена полностью\n",
         20, "incomplete", "needs"},
    };
    for (const Case& c : cases) {
        CliTask task;
        WriteTaskWith(task,
                      {{"echo 1", "1", 5, 1},
                       {"echo 2", "3", 5, 1},
                       {"echo 3", "3", 10, 2},
                       {"echo 4", "4", 10, 2},
                       {"echo 5", "5", 5, 3}},
                      c.tail);
        CliRun run = task.RunTask(task.AddContestant(), {"--json", "r.json"});
        std::string tests =
            "Программа contestant, задача task.prm\n  1   5  Ok!   \n  2   0  Решение не "
            "совпадает!  \n  3  10  Ok!   \n"
            "  4  10  Ok!   \n  5   5  Ok!   \n";
        EXPECT_EQ(run.out, tests + c.lines + "Сумма баллов = " + std::to_string(c.sum) + "\n")
            << c.tail << run.err;
        nlohmann::json json = Json(task);
        ASSERT_TRUE(json.is_object()) << c.tail;
        EXPECT_EQ(json["sum"], c.sum) << c.tail;
        ASSERT_EQ(json["groups"].size(), 3u) << c.tail;
        auto reason = [](const nlohmann::json& group) {
            return group["reason"].is_null() ? std::string() : group["reason"].get<std::string>();
        };
        EXPECT_EQ(reason(json["groups"][0]), c.reason1) << c.tail;
        EXPECT_EQ(reason(json["groups"][2]), c.reason3) << c.tail;
        EXPECT_EQ(json["groups"][1]["points"], 20) << c.tail;
        EXPECT_EQ(json["groups"][1]["full"], true) << c.tail;
        EXPECT_EQ(json["groups"][0]["full"], false) << c.tail;
        if (std::string(c.reason1) == "incomplete") {
            EXPECT_EQ(json["groups"][0]["test"], 2);
        }
        if (std::string(c.reason3) == "needs") {
            EXPECT_EQ(json["groups"][2]["needs_group"], 1);
        }
    }
}

TEST(Groups, AClassicGroupVoidedByATimeOutSaysWhichInTheJson) {
    CliTask task;
    WriteTaskWith(task, {{"echo 1", "1", 5, 1}, {"hang", "1", 5, 1}}, "");
    CliRun run = task.RunTask(task.AddContestant(), {"--json", "r.json"});
    EXPECT_EQ(
        WithoutClockNotes(run.out),
        "Программа contestant, задача task.prm\n  1   5  Ok!   \n  2   0  Превышен лимит времени\n"
        "Сумма баллов = 0\n")
        << "the old report, as it always was: " << run.err;
    EXPECT_NE(run.out.find("\n         по реальному времени: "), std::string::npos) << run.out;
    nlohmann::json json = Json(task);
    ASSERT_TRUE(json.is_object());
    EXPECT_EQ(json["groups"][0]["policy"], "classic");
    EXPECT_EQ(json["groups"][0]["reason"], "voided");
    EXPECT_EQ(json["groups"][0]["test"], 2);
    EXPECT_EQ(json["groups"][0]["worth"], 10);
}

TEST(TimeLimit, AFractionIsTheLimitAndTheSelectiveTestGetsTenTimesIt) {
    CliTask task;
    task.WriteTask({{"echo 1", "1"}, {"burn 1800 2", "2"}});
    std::string settings = task.Read("task.prm").value_or("");
    task.Write("task.prm", "2 1.5" + settings.substr(settings.find('\n')));
    std::string program = task.AddContestant();
    CliRun run = task.RunTask(program, {"--json", "r.json"});
    EXPECT_EQ(WithoutClockNotes(run.out),
              "Программа contestant, задача task.prm\n  1   1  Ok!   \n  2   0  Превышен лимит "
              "времени\nСумма баллов = 1\n")
        << "1.8 s is past 1.5 s, though not past 2: " << run.err;
    EXPECT_NE(run.out.find("\n         по процессорному времени: "), std::string::npos) << run.out;
    nlohmann::json json = Json(task);
    ASSERT_TRUE(json.is_object());
    EXPECT_GE(json["tests"][1]["wall_ms"].get<long long>(), 1500);

    run = task.RunTask(program, {"-t", "2"});
    EXPECT_EQ(run.status, console::kAllPassed) << "15 s for the selective test: " << run.err;

    task.Write("task.prm", "2 0.0001" + settings.substr(settings.find('\n')));
    run = task.RunTask(program);
    EXPECT_EQ(run.status, console::kNotStarted);
    EXPECT_NE(run.err.find("Время тестирования должно быть числом секунд"), std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find(": 0.0001"), std::string::npos) << run.err;
}

TEST(ManyTests, MoreThanAHundredRunAndCount) {
    CliTask task;
    std::vector<TaskTest> tests(150, TaskTest{"echo 1", "1", 1, 0});
    tests[119].jury = "2";
    task.WriteTask(tests);
    CliRun run = task.RunTask(task.AddContestant(), {"--json", "r.json"});
    EXPECT_EQ(run.status, console::kSomeFailed) << run.err;
    EXPECT_NE(run.out.find("\n120   0  Решение не совпадает!  \n"), std::string::npos);
    EXPECT_NE(run.out.find("\n150   1  Ok!   \nСумма баллов = 149\n"), std::string::npos);
    nlohmann::json json = Json(task);
    ASSERT_TRUE(json.is_object());
    EXPECT_EQ(json["tests"].size(), 150u);
    EXPECT_EQ(json["tests"][149]["number"], 150);
}

}  // namespace
