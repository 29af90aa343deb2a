// tarnwell-run on a task with a grader (Kattis's custom grader): after a
// whole run the grader reads each group's test results and its verdict and
// score are the group's; a grader that fails, hangs or prints garbage makes
// its group a jury error, with no points and no process left behind.
#include <gtest/gtest.h>
#include <signal.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "cli_task.h"
#include "cli_text.h"

namespace {

void WriteScript(const CliTask& task, const std::string& name, const std::string& text) {
    task.Write(name, text);
    std::filesystem::permissions(task.Root() + name, std::filesystem::perms::owner_all);
}

// Group 1: an accepted test worth 3 and a wrong one worth 4; group 2: two
// accepted tests worth 2 and 5; test 5 in no group, worth 1.
const std::vector<TaskTest> kTests = {{"echo 3", "3\n", 3, 1},
                                      {"echo 1", "2\n", 4, 1},
                                      {"echo 2", "2\n", 2, 2},
                                      {"echo 5", "5\n", 5, 2},
                                      {"echo 1", "1\n", 1, 0}};

void WriteGraderTask(const CliTask& task, const std::string& grader, const std::string& tail = "") {
    task.WriteTask(kTests);
    task.Write("task.prm", task.Read("task.prm").value_or("") + "grader grade\n" + tail);
    WriteScript(task, "grade", grader);
}

nlohmann::json Json(const CliTask& task) { return ParseJson(task.Read("r.json").value_or("")); }

// Copies what it read to seen.N (N its run) and gives the sum of the scores,
// AC: Kattis's default grader.
const char* const kSumGrader =
    "#!/bin/sh\n"
    "n=$(ls seen.* 2>/dev/null | wc -l)\n"
    "tee seen.$n | awk '{s += $2} END {print \"AC\", s}'\n";

TEST(Grader, ReadsEachGroupsResultsAndItsScoreIsTheGroups) {
    CliTask task;
    WriteGraderTask(task, kSumGrader);
    CliRun run = task.RunTask(task.AddContestant(), {"--json", "r.json"});
    EXPECT_EQ(run.out,
              "Программа contestant, задача task.prm\n  1   3  Ok!   \n"
              "  2   0  Решение не совпадает!  \n  3   2  Ok!   \n  4   5  Ok!   \n"
              "  5   1  Ok!   \n"
              "Группа 1: оценщик групп дал AC, 3 балла из 7\n"
              "Группа 2: оценщик групп дал AC, 7 баллов из 7\n"
              "Сумма баллов = 11\n")
        << run.err;
    EXPECT_EQ(task.Read("seen.0"), "AC 3\nWA 0\n");
    EXPECT_EQ(task.Read("seen.1"), "AC 2\nAC 5\n");
    EXPECT_FALSE(task.Exists("seen.2")) << "the grader ran for group 0 or twice";
    nlohmann::json json = Json(task);
    ASSERT_TRUE(json.is_object());
    EXPECT_EQ(json["sum"], 11);
    ASSERT_EQ(json["groups"].size(), 2u);
    EXPECT_EQ(json["groups"][0]["policy"], "grader");
    EXPECT_EQ(json["groups"][0]["grader"]["verdict"], "AC");
    EXPECT_EQ(json["groups"][0]["grader"]["score"], 3.0);
    EXPECT_EQ(json["groups"][0]["points"], 3);
    EXPECT_EQ(json["groups"][1]["points"], 7);
}

// A test out of time voids a classic group, but with a grader its TLE is
// a result the grader reads like any other: the grader's word decides.
TEST(Grader, ItsWordReplacesTheGroupPolicy) {
    CliTask task;
    task.WriteTask({{"echo 3", "3\n", 3, 1}, {"hang", "1\n", 4, 1}});
    task.Write("task.prm", task.Read("task.prm").value_or("") + "grader grade\n");
    WriteScript(task, "grade", kSumGrader);
    CliRun run = task.RunTask(task.AddContestant(), {"--json", "r.json"});
    EXPECT_EQ(task.Read("seen.0"), "AC 3\nTLE 0\n");
    EXPECT_NE(run.out.find("Группа 1: оценщик групп дал AC, 3 балла из 7\nСумма баллов = 3\n"),
              std::string::npos)
        << run.out << run.err;
    nlohmann::json json = Json(task);
    ASSERT_TRUE(json.is_object());
    EXPECT_TRUE(json["groups"][0]["reason"].is_null()) << json.dump();
    EXPECT_EQ(json["groups"][0]["full"], false);
}

// The grader's verdict and score decide the group, whatever its tests
// earned one by one: a score above the group's worth is its worth, as
// absolute points are; a verdict other than AC earns nothing.
TEST(Grader, ItsVerdictAndScoreDecideTheGroup) {
    struct Case {
        const char* output;  // what the grader prints for every group
        const char* lines;   // the report's group lines and sum
        const char* reason;  // the JSON's reason for group 1; "": none (null)
    };
    const Case cases[] = {
        {"AC 6.4",
         "Группа 1: оценщик групп дал AC, 6 баллов из 7\n"
         "Группа 2: оценщик групп дал AC, 6 баллов из 7\nСумма баллов = 13\n",
         ""},
        {"AC 100",
         "Группа 1: оценщик групп дал AC, 7 баллов из 7\n"
         "Группа 2: оценщик групп дал AC, 7 баллов из 7\nСумма баллов = 15\n",
         ""},
        {"WA 5",
         "Группа 1 не засчитана: оценщик групп дал вердикт WA\n"
         "Группа 2 не засчитана: оценщик групп дал вердикт WA\nСумма баллов = 1\n",
         "grader"},
    };
    for (const Case& c : cases) {
        CliTask task;
        WriteGraderTask(task, std::string("#!/bin/sh\ncat >/dev/null\necho ") + c.output + "\n");
        CliRun run = task.RunTask(task.AddContestant(), {"--json", "r.json"});
        const size_t at = run.out.find("Группа 1");
        ASSERT_NE(at, std::string::npos) << c.output << "\n" << run.out << run.err;
        EXPECT_EQ(run.out.substr(at), c.lines) << c.output;
        nlohmann::json json = Json(task);
        ASSERT_TRUE(json.is_object()) << c.output;
        const nlohmann::json& reason = json["groups"][0]["reason"];
        EXPECT_EQ(reason.is_string() ? reason.get<std::string>() : "", c.reason) << c.output;
        // What the grader printed, as it printed it.
        const std::string printed = c.output;
        const nlohmann::json& grader = json["groups"][0]["grader"];
        EXPECT_EQ(grader["verdict"], printed.substr(0, 2)) << c.output;
        EXPECT_EQ(grader["score"], std::stod(printed.substr(3))) << c.output;
        EXPECT_TRUE(grader["problem"].is_null()) << c.output;
    }
}

TEST(Grader, GetsItsArgumentsInOrder) {
    CliTask task;
    WriteGraderTask(task,
                    "#!/bin/sh\ncat >/dev/null\n"
                    "if [ \"$#\" = 2 ] && [ \"$1\" = first_error ] && [ \"$2\" = x ]; then\n"
                    "  echo AC 1\nelse\n  echo AC 0\nfi\n",
                    "grader_args first_error+x\n");
    CliRun run = task.RunTask(task.AddContestant());
    EXPECT_NE(run.out.find("Сумма баллов = 3\n"), std::string::npos) << run.out << run.err;
}

// A grader that does not give one result is the jury's error: its group
// earns nothing, the report says verdict 13 and why, never a guess.
TEST(Grader, AGraderThatFailsIsAJuryError) {
    struct Case {
        const char* name;
        const char* script;
        const char* why;  // in the report's line for group 1
    };
    const Case cases[] = {
        {"exits 1", "echo AC 7\nexit 1\n", "оценщик завершился с кодом 1"},
        {"prints nothing", "true\n", "оценщик вывел не «ВЕРДИКТ БАЛЛЫ»"},
        {"prints garbage", "echo hello\n", "оценщик вывел не «ВЕРДИКТ БАЛЛЫ»: hello"},
        {"prints two results", "echo AC 1; echo AC 2\n", "оценщик вывел не «ВЕРДИКТ БАЛЛЫ»"},
        {"gives no number", "echo AC seven\n", "не неотрицательное число баллов: AC seven"},
        {"gives a negative score", "echo AC -1\n", "не неотрицательное число баллов"},
        {"gives an unknown verdict", "echo OK 7\n", "оценщик вывел не «ВЕРДИКТ БАЛЛЫ»: OK 7"},
        {"says judge error", "echo JE 0\n", "оценщик сообщил об ошибке жюри (JE)"},
    };
    for (const Case& c : cases) {
        CliTask task;
        WriteGraderTask(task, std::string("#!/bin/sh\ncat >/dev/null\n") + c.script);
        CliRun run = task.RunTask(task.AddContestant(), {"--json", "r.json"});
        const std::string line =
            "Группа 1 не засчитана: Ошибка программы проверки (13), "
            "оценщик групп: ";
        const size_t at = run.out.find(line);
        ASSERT_NE(at, std::string::npos) << c.name << "\n" << run.out << run.err;
        EXPECT_NE(run.out.find(c.why, at), std::string::npos) << c.name << "\n" << run.out;
        EXPECT_NE(run.out.find("Сумма баллов = 1\n"), std::string::npos) << c.name;
        nlohmann::json json = Json(task);
        ASSERT_TRUE(json.is_object()) << c.name;
        EXPECT_EQ(json["groups"][0]["reason"], "grader_failed") << c.name;
        EXPECT_EQ(json["groups"][0]["points"], 0) << c.name;
        const nlohmann::json& grader = json["groups"][0]["grader"];
        EXPECT_TRUE(grader["verdict"].is_null()) << c.name;
        ASSERT_TRUE(grader["problem"].is_string()) << c.name;
        EXPECT_NE(grader["problem"].get<std::string>().find(c.why), std::string::npos) << c.name;
        EXPECT_EQ(json["sum"], 1) << c.name;
    }
}

// A grader out of its time (the checker's) is ended with what it started.
TEST(Grader, AGraderThatHangsIsEndedAndAJuryError) {
    CliTask task;
    WriteGraderTask(task, "#!/bin/sh\nsleep 600 &\necho $! > sleeper.pid\nwait\n",
                    "checker_time 0.5\n");
    CliRun run = task.RunTask(task.AddContestant());
    EXPECT_NE(run.out.find("Группа 1 не засчитана: Ошибка программы проверки (13), оценщик "
                           "групп: Программа проверки не уложилась в 500 мс\n"),
              std::string::npos)
        << run.out << run.err;
    EXPECT_NE(run.out.find("Сумма баллов = 1\n"), std::string::npos) << run.out;
    std::optional<std::string> pid = task.Read("sleeper.pid");
    ASSERT_TRUE(pid && !pid->empty());
    int rc = kill(std::stoi(*pid), 0), error = errno;
    EXPECT_EQ(rc, -1) << "the grader's child " << *pid << " lives";
    EXPECT_EQ(error, ESRCH);
}

// A test run alone, or a run stopped short, gives the grader nothing to read.
TEST(Grader, RunsOnlyAfterAWholeRun) {
    CliTask task;
    WriteGraderTask(task, kSumGrader);
    CliRun run = task.RunTask(task.AddContestant(), {"-t", "1"});
    EXPECT_FALSE(task.Exists("seen.0")) << run.out << run.err;
}

TEST(Grader, AMissingGraderRefusesTheRun) {
    CliTask task;
    task.WriteTask(kTests);
    task.Write("task.prm", task.Read("task.prm").value_or("") + "grader nowhere\n");
    CliRun run = task.RunTask(task.AddContestant());
    EXPECT_NE(run.err.find("Нет оценщика групп, или его нельзя запустить"), std::string::npos)
        << run.out << run.err;
    EXPECT_NE(run.status, 0);
}

}  // namespace
