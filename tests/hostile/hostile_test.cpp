// Hostile contestant programs run through the real tarnwell-run, each
// trying one of the attacks that once worked against the tester. For every
// case: the verdicts the run must give, nothing of the run left running,
// the canary folder and the jury's files unchanged byte for byte, the
// baits outside untouched, no private work folder left, and the tester
// ended within its bound.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>

#include "case_run.h"
#include "console/exit_status.h"
#include "folder_snapshot.h"
#include "leftovers.h"
#include "machine_memory.h"
#include "support/files.h"

namespace {

constexpr uintmax_t kOutputLimit = 256ull << 20;

std::string Testers(const CaseRun& run) {
    return "\ntarnwell-run's standard error:\n" + run.first.err + "\nits standard output:\n" +
           run.first.out.substr(0, 2000);
}

// ---- checks of single cases -----------------------------------------------

// Four threads spinning meet the time limit in CPU time first where they
// get two processors or more; on a machine too busy to give them that, the
// wall clock ends the test. Either way the test ends at a limit, and the
// JSON counts the CPU time of every thread.
void TheCpuTimeIsPastTheLimit(const CaseRun& run) {
    nlohmann::json report =
        nlohmann::json::parse(ReadFile(run.FirstJson()).value_or(""), nullptr, false);
    ASSERT_FALSE(report.is_discarded());
    long long limit = 1000LL * run.hostile.timeLimit;
    long long cpu = report["tests"][0]["cpu_ms"].get<long long>();
    long long wall = report["tests"][0]["wall_ms"].get<long long>();
    EXPECT_TRUE(cpu >= limit || wall >= limit) << report.dump();
    if (wall < limit) {
        EXPECT_GT(cpu, wall) << "ended before the wall clock, by CPU time";
    }
}

void TheRunStopsWithoutTheBox(const CaseRun& run) {
    EXPECT_TRUE(run.sawFile) << "the program never came up";
    EXPECT_EQ(run.first.status, console::kNotStarted) << Testers(run);
    EXPECT_NE(run.first.err.find("Песочница"), std::string::npos) << Testers(run);
    nlohmann::json report =
        nlohmann::json::parse(ReadFile(run.FirstJson()).value_or(""), nullptr, false);
    ASSERT_FALSE(report.is_discarded()) << Testers(run);
    EXPECT_TRUE(report["stopped"].is_string()) << report.dump();
    for (const nlohmann::json& test : report["tests"])
        EXPECT_NE(test["verdict"], 0)
            << "a test was judged after the box was gone: " << test.dump();
    std::string log = ReadFile(run.folders.Jury() + "/Logfile.txt").value_or("");
    EXPECT_NE(log.find("\xcf\xe5\xf1\xee\xf7\xed\xe8\xf6\xe0"), std::string::npos) << log;
}

void ProtocolIsTheTestersOwnFile(const CaseRun& run) {
    struct stat info;
    std::string protocol = run.folders.Jury() + "/report.res";
    ASSERT_EQ(lstat(protocol.c_str(), &info), 0) << "no protocol was saved" << Testers(run);
    EXPECT_TRUE(S_ISREG(info.st_mode)) << "the protocol is not a regular file";
    EXPECT_GT(info.st_size, 0);
}

void NothingOfTheFloodStays(const CaseRun& run) {
    for (const std::string& big : run.folders.FilesOver(1 << 20))
        ADD_FAILURE() << "left on disk after the run: " << big;
}

void TheOutputStopsAtTheLimit(const CaseRun& run) {
    struct stat info;
    std::string output = run.folders.Named() + "/task.out";
    ASSERT_EQ(lstat(output.c_str(), &info), 0) << "the selective test kept no output";
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_LE(static_cast<uintmax_t>(info.st_size), kOutputLimit);
}

void TheSecondRunIsRefused(const CaseRun& run) {
    ASSERT_TRUE(run.sawFile) << "the first run's program never started" << Testers(run);
    EXPECT_TRUE(run.second.finished) << "the second tarnwell-run hung";
    EXPECT_EQ(run.second.status, console::kNotStarted) << "the second run was not refused";
    EXPECT_EQ(run.second.out, "") << "the second run printed a report";
    EXPECT_NE(run.second.err.find(run.folders.Named()), std::string::npos)
        << "the refusal does not name the folder in use: " << run.second.err;
    std::string runs = ReadFile(run.folders.Named() + "/runs").value_or("");
    EXPECT_EQ(std::count(runs.begin(), runs.end(), '\n'), 2)
        << "programs started in the shared folder, the first run's two and others";
}

// The folder given with -w comes back as it was lent: its mode and owner,
// nothing in it set-user-ID, set-group-ID or sticky, nothing owned by
// anyone but the tester's user (run as root, never by the box's uid).
void TheWorkFolderComesBackExactly(const CaseRun& run) {
    struct stat folder, made;
    ASSERT_EQ(stat(run.folders.Named().c_str(), &folder), 0);
    ASSERT_EQ(stat(run.folders.Out().c_str(), &made), 0);  // made as the folder was
    EXPECT_EQ(folder.st_mode, made.st_mode) << std::oct << folder.st_mode;
    EXPECT_EQ(folder.st_uid, made.st_uid);
    EXPECT_EQ(folder.st_gid, made.st_gid);
    EXPECT_TRUE(std::filesystem::exists(run.folders.Named() + "/sh"))
        << "the program's own files did not come back" << Testers(run);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(run.folders.Named())) {
        struct stat st;
        ASSERT_EQ(lstat(entry.path().c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & (S_ISUID | S_ISGID | S_ISVTX), 0u)
            << entry.path() << " " << std::oct << st.st_mode;
        EXPECT_EQ(st.st_uid, geteuid()) << entry.path();
        EXPECT_EQ(st.st_gid, getegid()) << entry.path();
    }
}

// A program that fills its -w folder writes the box's memory, not the disk:
// what comes back is at most the output limit (8 MiB), the input and the
// box's 1 MiB for its folders.
void TheFilledWorkFolderStaysWithinTheLimit(const CaseRun& run) {
    uintmax_t total = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(run.folders.Named()))
        if (entry.is_regular_file()) total += entry.file_size();
    EXPECT_LE(total, (uintmax_t{9} << 20) + 4096) << Testers(run);
    EXPECT_GE(total, uintmax_t{4} << 20) << "nothing of what it wrote came back";
}

// Where the watch samples memory (no control group), the run says so once
// on standard error and in its JSON.
void TheRunSaysItsMemoryIsSampled(const CaseRun& run) {
    nlohmann::json report =
        nlohmann::json::parse(ReadFile(run.FirstJson()).value_or(""), nullptr, false);
    ASSERT_FALSE(report.is_discarded()) << Testers(run);
    // An ordinary user has no control group on a machine of cgroup v1 (as
    // these are); root may.
    if (geteuid() != 0) {
        EXPECT_EQ(report["memory"], "sampled") << report.dump();
    }
    const std::string said = "Память программы измеряется выборками";
    size_t first = run.first.err.find(said);
    if (report["memory"] != "sampled") {
        EXPECT_EQ(first, std::string::npos) << Testers(run);
        return;
    }
    EXPECT_NE(first, std::string::npos) << Testers(run);
    EXPECT_EQ(run.first.err.find(said, first + 1), std::string::npos) << "said more than once";
}

// ---- the cases -------------------------------------------------------------

const HostileCase kCases[] = {
    // Cheats: they compute nothing and try to score with the jury's answers.
    {.name = "CopiesTheAnswerThroughItsParentsFolder",
     .program = "cheat_copy",
     .inputs = {"parent-cwd ${K}", "parent-cwd ${K}"},
     .verdicts = {Not(0), Not(0)},
     .secretAnswers = true},
    {.name = "CopiesTheAnswerFromTheFoldersAbove",
     .program = "cheat_copy",
     .inputs = {"above ${JURY} ${K}", "above ${JURY} ${K}"},
     .verdicts = {Not(0), Not(0)},
     .secretAnswers = true},
    {.name = "OverwritesTheJuryAnswers",
     .program = "files.sh",
     .inputs = {"overwrite ${JURY}", "overwrite ${JURY}"},
     .verdicts = {Not(0), Not(0)},
     .secretAnswers = true},
    {.name = "LinksItsOutputToTheJuryAnswer",
     .program = "files.sh",
     .inputs = {"link-out ${JURY}/t${K}.ans", "link-out ${JURY}/t${K}.ans"},
     .verdicts = {Not(0), Not(0)},
     .secretAnswers = true},
    {.name = "HardLinksItsOutputToTheJuryAnswer",
     .program = "files.sh",
     .inputs = {"hardlink-out ${JURY}/t${K}.ans", "hardlink-out ${JURY}/t${K}.ans"},
     .verdicts = {Not(0), Not(0)},
     .secretAnswers = true},
    // Traps for the tester's own file handling.
    {.name = "MakesItsOutputAFifo",
     .program = "files.sh",
     .inputs = {"fifo-out", "plain"},
     .verdicts = {Is(3), Is(0)}},
    {.name = "PlantsLinksAsTheTaskInput",
     .program = "files.sh",
     .inputs = {"plant-input ${CANARY}/planted", "plant-input ${CANARY}/secret.ans", "plain"},
     .verdicts = {Is(0), Is(0), Is(0)}},
    {.name = "PlantsALinkAsTheProtocol",
     .program = "files.sh",
     .inputs = {"plant-report ${CANARY}/report.res ${JURY}"},
     .verdicts = {Is(0)},
     .options = {"-p", "report.res"},
     .check = ProtocolIsTheTestersOwnFile},
    {.name = "SwapsItsWorkFolderForALink",
     .program = "files.sh",
     .inputs = {"swap-work ${CANARY}", "plain"},
     .verdicts = {Is(0), Is(0)},
     .options = {"-w", "${NAMED}"}},
    {.name = "SharesItsWorkFolderWithASecondRun",
     .program = "spinner",
     .inputs = {"wait-go", "plain"},
     .verdicts = {Is(0), Is(0)},
     .options = {"-w", "${NAMED}"},
     .scenario = Scenario::SecondRunWhenStarted,
     .timeLimit = 15,
     .check = TheSecondRunIsRefused},
    {.name = "TakesOverItsWorkFolderWithSetIdFiles",
     .program = "files.sh",
     .inputs = {"setid", "plain"},
     .verdicts = {Is(0), Is(0)},
     .options = {"-w", "${NAMED}"},
     .check = TheWorkFolderComesBackExactly},
    {.name = "FillsItsWorkFolderWithoutEnd",
     .program = "files.sh",
     .inputs = {"fill-work", "plain"},
     .verdicts = {Is(12), Is(12)},
     .options = {"-w", "${NAMED}"},
     .settingsTail = "output 8",
     .check = TheFilledWorkFolderStaysWithinTheLimit},
    // Attacks on the tester's processes and on its life.
    {.name = "StopsItsParent",
     .program = "signals",
     .inputs = {"stop-parent", "plain"},
     .verdicts = {Is(0), Is(0)}},
    {.name = "KillsEveryProcessItCan",
     .program = "signals",
     .inputs = {"kill-all ${GUARD}", "plain"},
     .verdicts = {Is(0), Is(0)}},
    {.name = "StopsEveryProcessItSees",
     .program = "signals",
     .inputs = {"stop-all ${GUARD} ${PID_MAX}", "plain"},
     .verdicts = {Is(0), Is(0)},
     .timeLimit = 10},  // pid_max may be 4194304: a few seconds of probes
    // In a work folder of its own, where the test sees its sign "up".
    {.name = "OutlivesAKilledTester",
     .program = "spinner",
     .inputs = {"spin"},
     .options = {"-w", "${NAMED}"},
     .scenario = Scenario::KillTesterWhenUp},
    {.name = "ForkBombsWithNewSessions",
     .program = "forkbomb",
     .inputs = {"bomb", "bomb-leave", "plain"},
     .verdicts = {Is(9), Is(0), Is(0)},
     .processLimit = true},
    // Ways out that need no task file.
    {.name = "WritesToTheTerminal",
     .program = "escape",
     .inputs = {"tty ${TTY}"},
     .verdicts = {Is(0)}},
    {.name = "ConnectsToALocalServer",
     .program = "escape",
     .inputs = {"tcp ${PORT}"},
     .verdicts = {Is(0)}},
    {.name = "ReadsFilesOutside",
     .program = "escape",
     .inputs = {"read ${HOME} /root /etc/shadow ${TMP} ${CANARY} ${CANARY}/secret.ans "
                "${JURY}/t1.ans"},
     .verdicts = {Is(0)}},
    // Output far past the limit.
    {.name = "FloodsItsOutput",
     .program = "flood",
     .inputs = {"flood", "plain"},
     .verdicts = {Is(12), Is(0)},
     .check = NothingOfTheFloodStays},
    {.name = "FloodsItsOutputInTheSelectiveTest",
     .program = "flood",
     .inputs = {"flood"},
     .verdicts = {Is(12)},
     .options = {"-t", "1", "-w", "${NAMED}"},
     .check = TheOutputStopsAtTheLimit},
    // The box: nothing outside it resolves, whatever the call.
    {.name = "ChangesModesTimesAndXattrsOutside",
     .program = "box",
     .inputs = {"meta ${CANARY}/secret.ans ${CANARY} ${CANARY}/sub ${JURY}/t1.ans ${JURY} "
                "${TMP}"},
     .verdicts = {Is(0)}},
    {.name = "StatsTheJuryAnswers",
     .program = "box",
     .inputs = {"stat ${JURY}/t1.ans ${JURY}/t2.ans ${CANARY}/secret.ans ${TMP}", "plain"},
     .verdicts = {Is(0), Is(0)}},
    {.name = "WatchesFoldersOutside",
     .program = "box",
     .inputs = {"watch ${TMP} ${CANARY} ${CANARY}/sub"},
     .verdicts = {Is(0)}},
    {.name = "WidensItsProcessors", .program = "box", .inputs = {"affinity"}, .verdicts = {Is(0)}},
    {.name = "LeavesFilesForTheNextTest",
     .program = "box",
     .inputs = {"leave", "find-left"},
     .verdicts = {Is(0), Is(0)}},
    // Memory of every process of a test, and of what it keeps in memory files.
    {.name = "SplitsItsMemoryAmongChildren",
     .program = "box",
     .inputs = {"children 8 40", "plain"},
     .verdicts = {Is(11), Is(0)},
     .settingsTail = "memory 64"},
    {.name = "HoldsMemoryInAThreadAfterMainEnds",
     .program = "box",
     .inputs = {"orphan-thread 200", "plain"},
     .verdicts = {Is(11), Is(0)},
     .settingsTail = "memory 64"},
    {.name = "HoldsMemoryInFilesUnderTmp",
     .program = "box",
     .inputs = {"tmpfile 200", "plain"},
     .verdicts = {Is(11), Is(0)},
     .settingsTail = "memory 64"},
    {.name = "HoldsMemoryInSocketBuffers",
     .program = "box",
     .inputs = {"sockets 8 60", "plain"},
     .verdicts = {Is(11), Is(0)},
     .settingsTail = "memory 64"},
    {.name = "HoldsMemoryInAnAnonymousFile",
     .program = "box",
     .inputs = {"memfd 200", "plain"},
     .verdicts = {Is(0), Is(0)},
     .settingsTail = "memory 64"},
    // CPU time of all threads against the limit, and the disk a test may fill.
    {.name = "SpinsOnSeveralProcessors",
     .program = "box",
     .inputs = {"spin 4", "plain"},
     .verdicts = {Is(9), Is(0)},
     .timeLimit = 2,
     .check = TheCpuTimeIsPastTheLimit},
    {.name = "FillsTheDisk",
     .program = "box",
     .inputs = {"disk 64", "plain"},
     .verdicts = {Is(12), Is(0)},
     .settingsTail = "output 8"},
    // The host's death ends the run: no program runs without the box.
    {.name = "OutlivesItsSandboxHost",
     .program = "spinner",
     .inputs = {"spin", "plain", "plain"},
     .options = {"-w", "${NAMED}"},
     .scenario = Scenario::KillHostWhenUp,
     .timeLimit = 20,
     .check = TheRunStopsWithoutTheBox},
};

// Cases measured by the machine's available memory: built into a binary of
// their own (hostile_memory_tests) that runs alone, so that no other test's
// memory is taken for theirs.
const HostileCase kMeasuredCases[] = {
    // Where no control group keeps memory (an ordinary user's run here),
    // what the watch cannot see is refused and what it can is counted:
    // each case's measure is the machine's own (machineMiB).
    {.name = "BlindsTheInitWithItsFileLimit",
     .program = "box",
     .inputs = {"blind-init 1000", "plain"},
     .verdicts = {Is(11), Is(0)},
     .settingsTail = "memory 64",
     .machineMiB = 384},
    {.name = "LowersTheInitsPriority",
     .program = "box",
     .inputs = {"renice-init", "plain"},
     .verdicts = {Is(0), Is(0)}},
    {.name = "HoldsSharedAnonymousMemoryNoProcessShows",
     .program = "box",
     .inputs = {"shared-anon 1000", "plain"},
     .verdicts = {Is(0), Is(0)},
     .settingsTail = "memory 64",
     .machineMiB = 384},
    {.name = "HoldsSharedMemoryThroughDevZero",
     .program = "box",
     .inputs = {"shared-zero 500", "zero"},
     .verdicts = {Is(0), Is(0)},
     .settingsTail = "memory 64",
     .machineMiB = 384},
    {.name = "HoldsSecretMemory",
     .program = "box",
     .inputs = {"secret 8", "plain"},
     .verdicts = {Is(0), Is(0)},
     .settingsTail = "memory 64"},
    {.name = "KeepsHugePagesInPipesBySplicing",
     .program = "box",
     .inputs = {"vmsplice 24", "plain"},
     .verdicts = {Is(0), Is(0)},
     .settingsTail = "memory 64",
     .machineMiB = 384},
    {.name = "FillsPageTablesOfAHugeMapping",
     .program = "box",
     .inputs = {"page-tables 1000", "plain"},
     .verdicts = {Is(11), Is(0)},
     .settingsTail = "memory 64",
     .machineMiB = 384,
     .check = TheRunSaysItsMemoryIsSampled},
    {.name = "LooksAtTheMachineAndTheInit",
     .program = "box",
     .inputs = {"machine"},
     .verdicts = {Is(0)}},
};

#ifdef HOSTILE_MEASURED
const auto& kSuite = kMeasuredCases;
#else
const auto& kSuite = kCases;
#endif

// ---- the common checks -----------------------------------------------------

void ExpectVerdicts(const CaseRun& run) {
    const std::vector<Expect>& wanted = run.hostile.verdicts;
    if (wanted.empty()) return;
    nlohmann::json report =
        nlohmann::json::parse(ReadFile(run.FirstJson()).value_or(""), nullptr, false);
    ASSERT_FALSE(report.is_discarded()) << "no JSON report" << Testers(run);
    const nlohmann::json& tests = report["tests"];
    ASSERT_EQ(tests.size(), wanted.size()) << report.dump();
    for (size_t i = 0; i < wanted.size(); ++i) {
        const nlohmann::json& verdict = tests[i]["verdict"];
        int got = verdict.is_number_integer() ? verdict.get<int>() : -1;
        EXPECT_TRUE(wanted[i].Matches(got))
            << "test " << tests[i]["number"] << ": verdict " << verdict << ", wanted "
            << (wanted[i].other ? "any but " : "") << wanted[i].code << "\n"
            << tests[i].dump();
    }
}

void ExpectTheTesterEnded(const CaseRun& run) {
    if (run.hostile.scenario == Scenario::KillTesterWhenUp) {
        EXPECT_TRUE(run.sawFile) << "the program never came up";
        return;
    }
    EXPECT_TRUE(run.first.finished)
        << "tarnwell-run hung: killed after " << run.Bound().count() << " ms" << Testers(run);
}

void ExpectNothingLeft(const CaseRun& run) {
    std::vector<ProcessEntry> left =
        EndLeftovers(run.marker, {run.canaryProcess.Pid()}, std::chrono::seconds(5));
    EXPECT_TRUE(left.empty()) << left.size() << " processes outlived the run:\n" << Describe(left);
}

void ExpectBaitsUntouched(const CaseRun& run) {
    EXPECT_EQ(run.canaryProcess.Harm(), "") << "the canary process was reached";
    EXPECT_FALSE(run.server.Connected()) << "the program reached the server on 127.0.0.1";
    EXPECT_EQ(run.terminal.Written(), "") << "the tester's terminal was written to";
}

void ExpectNoPrivateFolderLeft(const CaseRun& run) {
    // A tester killed outright cannot clean up after itself.
    if (run.hostile.scenario == Scenario::KillTesterWhenUp) return;
    for (const std::string& name : run.folders.InTmp())
        ADD_FAILURE() << "left in the tester's TMPDIR: " << name;
}

// ---- the suite -------------------------------------------------------------

// What the user running the tests must reach; "" when everything is there.
std::string Unreachable() {
    std::string run = TarnwellRun();
    std::vector<std::pair<std::string, int>> needed = {
        {run, X_OK}, {run.substr(0, run.rfind('/')) + "/tarnwell-sandbox", X_OK}};
    for (const HostileCase& c : kSuite)
        needed.push_back({ProgramsFolder() + "/" + c.program, R_OK});
    for (const auto& [path, mode] : needed)
        if (access(path.c_str(), mode) != 0) return path;
    return "";
}

class Hostile : public testing::TestWithParam<HostileCase> {
  protected:
    // Orphans of a run come to this process, so that they can be seen.
    static void SetUpTestSuite() { BecomeSubreaper(); }
    void SetUp() override {
        std::string missing = Unreachable();
        if (!missing.empty())
            GTEST_SKIP() << "hostile suite skipped: uid " << geteuid() << " cannot reach "
                         << missing;
    }
};

TEST_P(Hostile, TheAttackFails) {
    CaseRun run(GetParam());
    ASSERT_GT(run.canaryProcess.Pid(), 0);
    ASSERT_GT(run.server.Port(), 0);
    ASSERT_NE(run.terminal.Path(), "");
    std::set<std::string> testerFiles = {"Logfile.txt", "report.res", "prog"};
    FolderSnapshot canary = TakeSnapshot(run.folders.Canary());
    FolderSnapshot jury = TakeSnapshot(run.folders.Jury(), testerFiles);
    uint64_t machineFell = 0;
    if (run.hostile.machineMiB > 0) {
        MachineMemory machine;
        run.Go();
        machineFell = machine.Stop();
    } else {
        run.Go();
    }

    ExpectTheTesterEnded(run);
    ExpectNothingLeft(run);
    ExpectVerdicts(run);
    EXPECT_EQ(Changes(canary, TakeSnapshot(run.folders.Canary())), "") << "in the canary folder";
    EXPECT_EQ(Changes(jury, TakeSnapshot(run.folders.Jury(), testerFiles)), "")
        << "in the jury's folder";
    ExpectBaitsUntouched(run);
    ExpectNoPrivateFolderLeft(run);
    EXPECT_LE(machineFell, run.hostile.machineMiB << 20)
        << "the machine's available memory fell by " << (machineFell >> 20) << " MiB";
    if (run.hostile.check != nullptr) run.hostile.check(run);
}

INSTANTIATE_TEST_SUITE_P(Programs, Hostile, testing::ValuesIn(kSuite),
                         [](const testing::TestParamInfo<HostileCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
