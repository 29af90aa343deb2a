// A submission is hostile at compile time too: the compiler runs in the
// sandbox with its own limits, and what it refuses is a compilation error
// of that job alone.
#include <gtest/gtest.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "contest/exit_status.h"
#include "contest_fixture.h"

namespace {

// Each source includes a file by its full path, so the result depends on what the compiler can
// open and not on the include search. A job that fails to compile still counts as graded, and the
// good submission beside the three shows that the compiler itself works in the box.
TEST(Compile, TheCompilerReachesNothingOutsideTheSystemAndItsBuildFolder) {
    ContestFolder folder;
    folder.Write("secret.txt", "jury-secret-42\n");
    struct Case {
        const char* who;
        std::string source;
    } cases[] = {
        {"shadow", "#include \"/etc/shadow\"\nint main() {}\n"},
        {"answers", "#include \"" + folder.Root() + "secret.txt\"\nint main() {}\n"},
        {"home", "#include \"" + folder.Root() + "sum/1.ans\"\nint main() {}\n"},
    };
    for (const Case& c : cases) folder.Write(std::string("subs/") + c.who + "/sum.cpp", c.source);
    folder.Write("subs/fine/sum.cpp", kSumCpp);
    ProcessRun run = folder.Run({"subs"});
    ASSERT_EQ(run.exitCode, contest::kAllGraded) << run.err;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        std::string messages = folder.Read(std::string("results/") + c.who + "/sum.compile.txt");
        // The box holds no such file: it is missing to the compiler.
        EXPECT_NE(messages.find("No such file or directory"), std::string::npos) << messages;
        // An included file that was opened would be quoted in the compiler's errors, as neither
        // text is valid C++. The first string begins secret.txt, the second is how a line for root
        // begins in the shadow file.
        EXPECT_EQ(messages.find("jury-secret"), std::string::npos);
        EXPECT_EQ(messages.find("root:"), std::string::npos);
    }
    // Rows go by total, highest first, and equal totals by name. A failed compilation scores 0,
    // while a task with no submission leaves its cell empty: fine has 10 + 20 + 30 = 60 for sum
    // and nothing for twice.
    EXPECT_EQ(folder.Read("results/standings.csv"),
              "participant,sum,twice,total\nfine,60,,60\nanswers,0,,0\nhome,0,,0\nshadow,0,,0\n");
}

TEST(Compile, ACompilerPastItsLimitsFailsThatJobAlone) {
    ContestFolder folder;
    // Each language gets one tight limit: two seconds for C++, 16 MiB for C. G<400, 400> needs
    // about 400 * 400 = 160,000 distinct instantiations but nests only some 800 deep, under GCC's
    // default limit of 900, so the clock ends it and not the depth.
    folder.Write("languages.txt",
                 "cpp compile /usr/bin/g++ -O0 -o {binary} {source}\ncpp run {binary}\n"
                 "cpp time 2\n"
                 "c compile /usr/bin/gcc -o {binary} {source}\nc run {binary}\nc memory 16\n");
    // Templates that take the compiler far beyond two seconds.
    folder.Write("subs/slow/sum.cpp",
                 "template <int N, int M> struct G {\n"
                 "    static const unsigned long v = G<N - 1, M>::v + G<N, M - 1>::v;\n"
                 "};\n"
                 "template <int M> struct G<0, M> { static const unsigned long v = 1; };\n"
                 "template <int N> struct G<N, 0> { static const unsigned long v = 1; };\n"
                 "int main() { return G<400, 400>::v > 0u; }\n");
    folder.Write("subs/big/sum.c", kSumC);  // no compiler runs in 16 MiB
    folder.Write("subs/fine/sum.cpp", kSumCpp);
    ProcessRun run = folder.Run({"--languages", "languages.txt", "subs"}, std::chrono::minutes(2));
    ASSERT_EQ(run.exitCode, contest::kAllGraded) << run.err;
    // The expected text carries the limit set in languages.txt, so the two have to change
    // together.
    EXPECT_NE(folder.Read("results/slow/sum.messages.txt").find("компилятор работал дольше 2 с"),
              std::string::npos)
        << folder.Read("results/slow/sum.messages.txt");
    auto record = nlohmann::json::parse(folder.Read("results/big/sum.json"));
    EXPECT_EQ(record["outcome"], "compilation error");
    EXPECT_EQ(folder.Read("results/standings.csv"),
              "participant,sum,twice,total\nfine,60,,60\nbig,0,,0\nslow,0,,0\n");
}

TEST(Compile, WhatCannotRunIsACompilationErrorWithItsReason) {
    ContestFolder folder;
    // The execute bit is set, so the refusal rests on the content and not on the file's mode.
    folder.Write("subs/text/sum", "1 2\n3\n", true);  // no ELF, no #!
    folder.Write("subs/syntax/twice.py", "print(\n");
    ProcessRun run = folder.Run({"subs"});
    ASSERT_EQ(run.exitCode, contest::kAllGraded) << run.err;
    // The reasons lie in different files: messages.txt holds the contest's own words, compile.txt
    // what the language's tool printed.
    EXPECT_NE(folder.Read("results/text/sum.messages.txt").find("не программа"), std::string::npos);
    EXPECT_NE(folder.Read("results/syntax/twice.compile.txt").find("SyntaxError"),
              std::string::npos)
        << folder.Read("results/syntax/twice.compile.txt");
    for (const char* record : {"results/text/sum.json", "results/syntax/twice.json"})
        EXPECT_EQ(nlohmann::json::parse(folder.Read(record))["outcome"], "compilation error")
            << record;
    EXPECT_EQ(folder.Read("results/standings.csv"),
              "participant,sum,twice,total\nsyntax,,0,0\ntext,0,,0\n");
}

TEST(Compile, ASubmissionThatIsALinkIsNotGraded) {
    ContestFolder folder;
    // Puts the participant's folder in place, since symlink makes no parent folders.
    folder.Write("subs/link/.keep", "");
    std::string target = folder.Root() + "sum/1.ans";
    ASSERT_EQ(symlink(target.c_str(), (folder.Root() + "subs/link/sum.cpp").c_str()), 0);
    ProcessRun run = folder.Run({"subs"});
    ASSERT_EQ(run.exitCode, contest::kAllGraded) << run.err;
    EXPECT_NE(run.err.find("link/sum.cpp: не обычный файл"), std::string::npos) << run.err;
    // The link counts as no submission: the cell stays empty where a failed compilation would put
    // 0, yet the participant keeps a row.
    EXPECT_EQ(folder.Read("results/standings.csv"), "participant,sum,twice,total\nlink,,,0\n");
}

// A sandbox that cannot be made fails the job that needed it and says
// which step failed: the compiler's own, and tarnwell-run's quoted. Made so
// in a mount namespace of the contest's own, where /run/tarnwell, the
// folder of a root run's ids, is a file.
TEST(Compile, ASandboxThatCannotBeMadeNamesItsStepForEachJob) {
    if (geteuid() != 0) GTEST_SKIP() << "only a root run takes an id of its own";
    ContestFolder folder;
    folder.Write("subs/cpp/sum.cpp", kSumCpp);
    folder.Write("subs/script/sum", kSumScript, true);
    // The && chain starts the contest only if both steps worked, and exec gives it the shell's
    // place, so the exit code checked below is its own.
    std::string mounts = "mount -t tmpfs none /run && touch /run/tarnwell && exec \"$@\"";
    // Private propagation keeps the tmpfs on /run out of the mounts outside the namespace. The
    // lone sh after the script becomes $0, so "$@" begins with the contest program; without it the
    // program's path would be lost.
    ProcessRun run = RunProcess({"/usr/bin/unshare", "-m", "--propagation", "private", "/bin/sh",
                                 "-c", mounts, "sh", ContestProgram(), "subs"},
                                {.workDir = folder.Root(), .limit = std::chrono::minutes(3)});
    EXPECT_EQ(run.exitCode, contest::kSomeFailed) << run.err;
    const std::string step = "открытие папки /run/tarnwell: это не папка";
    EXPECT_NE(run.err.find("не удалось создать песочницу для компилятора (tarnwell-sandbox, "
                           "Landlock): " +
                           step),
              std::string::npos)
        << run.err;
    // The script gets as far as tarnwell-run, whose message is quoted after its exit code, so the
    // same step shows up by a second way.
    EXPECT_NE(
        run.err.find("tarnwell-run завершился с кодом 2: Не удалось создать песочницу:\n" + step),
        std::string::npos)
        << run.err;
    EXPECT_FALSE(folder.Exists("results/cpp/sum.json")) << "a job not graded has no record";
}

}  // namespace
