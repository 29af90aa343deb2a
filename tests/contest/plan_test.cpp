// What a submissions folder holds: the jobs, in order, and what is said of
// the files that are none. Also the shell line of a job and the progress line.
#include "contest/plan.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "contest/job_command.h"
#include "contest/pool.h"
#include "support/run_process.h"
#include "support/temp_dir.h"

namespace {

std::vector<std::string> Names(const contest::Plan& plan) {
    std::vector<std::string> names;
    for (const contest::Job& job : plan.jobs)
        names.push_back(contest::JobName(job) + ":" + job.extension);
    return names;
}

TEST(Plan, JobsByParticipantThenTaskAndWhyOtherFilesAreNot) {
    TempDir root("contest-plan");
    for (const char* name : {"b.prm", "a.PRM", "subs/zed/b.py", "subs/zed/a", "subs/amy/b.cpp",
                             "subs/amy/b.c", "subs/amy/c.cpp", "subs/amy/a.rb", "subs/amy/.hidden",
                             "subs/.git/a.c", "subs/empty/.keep", "subs/results/contest.json"})
        root.Write(name, "x");
    symlink("/etc/passwd", root.Path("subs/zed/b.c").c_str());
    std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(root.Folder());
    contest::Plan plan;
    std::vector<std::string> warnings;
    std::string error;
    bool scanned = contest::ScanContest("subs", std::filesystem::canonical("subs/results"),
                                        languages::BuiltInLanguages(), plan, warnings, error);
    std::filesystem::current_path(previous);
    ASSERT_TRUE(scanned) << error;
    ASSERT_EQ(plan.tasks.size(), 2u);
    EXPECT_EQ(plan.tasks[0].name, "a");
    EXPECT_EQ(plan.tasks[0].settingsFile, "a.PRM");
    EXPECT_EQ(plan.participants, (std::vector<std::string>{"amy", "empty", "zed"}));
    // A file of no language is a job all the same: its cell says so.
    EXPECT_EQ(Names(plan), (std::vector<std::string>{"amy/a:rb", "amy/b:c", "zed/a:", "zed/b:py"}));
    EXPECT_EQ(warnings, (std::vector<std::string>{
                            "amy/a.rb: нет языка для .rb, не проверяется",
                            "amy/b.cpp: второе решение задачи b, не проверяется",
                            "amy/c.cpp: нет задачи с таким именем (файла с настройками), не "
                            "проверяется",
                            "zed/b.c: не обычный файл, не проверяется",
                        }));
}

TEST(JobCommand, TheShellLineGivesTheJobItsWordsUnchanged) {
    TempDir root("contest-command");
    std::string echo = root.Write("it's/echo", "#!/bin/sh\npwd\nprintf '%s\\n' \"$@\"\n");
    chmod(echo.c_str(), 0755);
    contest::CommandSetup setup{echo, root.Folder(), "/r e's", "/sub$HOME/`x`", "", false};
    ProcessRun run = RunProcess({"/bin/sh", "-c", contest::JobShellLine(setup, "o'neil/a b")});
    EXPECT_EQ(run.out, std::filesystem::canonical(root.Folder()).string() +
                           "\n--job\no'neil/a b\n-o\n/r e's\n--no-sandbox\n--\n/sub$HOME/`x`\n")
        << run.err;
}

// Names a participant may give a folder, each through the listed line and
// sh -c: the word that arrives is the name, byte for byte, and the line is
// one line with no control character for a terminal or a line reader.
TEST(JobCommand, HostileNamesArriveWhole) {
    const std::vector<std::string> kNames = {
        "x\ntouch PWNED #",   // a line feed that would start a second command
        "x\n",                // line feeds a command substitution drops
        "\n\n",               //
        "a\rb",               // a carriage return that hides the line before it
        "it's\\'\"",          // quotes and a backslash
        "$(touch PWNED)",     // command substitution
        "`touch PWNED`",      // the old form
        "${HOME}$IFS",        // parameters
        "-rf",                // a leading dash
        "\x01\x1b[2J\x7f\t",  // other controls: escape sequences, tab, delete
        "\xff\xfe\x80name",   // bytes that are no UTF-8
        "\xd0\xbf\xd0\xb5\xd1\x82\xd1\x8f "
        "\xd0\xb8\xd0\xb2\xd0\xb0\xd0\xbd\xd0\xbe\xd0\xb2",  // Cyrillic
        "*?[a]~",                                            // patterns and the home tilde
    };
    TempDir root("contest-hostile-command");
    std::string echo = root.Write("echo", "#!/bin/sh\nprintf '%s\\0' \"$@\"\n");
    chmod(echo.c_str(), 0755);
    for (const std::string& name : kNames) {
        contest::CommandSetup setup{echo, root.Folder(), "/r", name + "/subs", "", true};
        std::string line = contest::JobShellLine(setup, name + "/t");
        for (char c : line)
            EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
                << int(c) << " in the line of " << name << ": " << line;
        ProcessRun run = RunProcess({"/bin/sh", "-c", line}, {.workDir = root.Folder()});
        std::string expected = "--job|" + name + "/t|-o|/r|--|" + name + "/subs|";
        std::string arrived = run.out;
        for (char& c : arrived) c = c == '\0' ? '|' : c;
        EXPECT_EQ(arrived, expected) << line << "\n" << run.err;
        EXPECT_FALSE(root.Exists("PWNED")) << line;
    }
}

TEST(Progress, TheLineSaysDoneRunningAndTimeLeftWithinItsWidth) {
    contest::PoolProgress progress{12, 40, {"alice/max", "борис/cable"}, 80.4};
    EXPECT_EQ(contest::ProgressLine(progress, 200),
              "готово 12 из 40 · осталось около 1 мин 20 с · идут alice/max, борис/cable");
    EXPECT_EQ(contest::ProgressLine(progress, 60),
              "готово 12 из 40 · осталось около 1 мин 20 с · идут alice/max");
    EXPECT_EQ(contest::ProgressLine({0, 3, {}, -1}, 80), "готово 0 из 3");
}

}  // namespace
