// Whole imports: what is written where, what is never overwritten, and the
// settings file read back by the tester's own reader.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "import_fixture.h"

using packages::kImported;
using packages::kRefused;

namespace {

// Limits are in milliseconds and bytes: 2500 is reported as 2.5 s, and 134217728 / 1048576 as 128
// MiB. The points add up to 100: 0 for the sample, 60 for group 1 as a whole, 40 for the last
// test.
const char* const kGroupsXml =
    "<time-limit>2500</time-limit><memory-limit>134217728</memory-limit>\n"
    "<test-count>4</test-count><tests>\n"
    "<test sample=\"true\" points=\"0\"/><test group=\"1\"/><test group=\"1\"/>"
    "<test points=\"40\"/></tests>\n"
    "<groups><group name=\"1\" points=\"60\" points-policy=\"complete-group\"/></groups>";

// Read back by today's settings reader: whole seconds, a group whose tests
// count one by one, points of each test.
const char* const kReadBackXml =
    "<time-limit>3000</time-limit><memory-limit>134217728</memory-limit>\n"
    "<test-count>4</test-count><tests>\n"
    "<test sample=\"true\" points=\"0\"/><test group=\"1\" points=\"30\"/>"
    "<test group=\"1\" points=\"30\"/><test points=\"40\"/></tests>\n"
    "<groups><group name=\"1\" points-policy=\"each-test\"/></groups>";

// Two names with one inode are one file. stat follows symbolic links, so a linked test would show
// up here just as a hard link would. 0 means that stat failed.
ino_t Inode(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// Goes the whole way round: a problem.xml is imported, the written sum.prm is parsed by the
// tester's reader, and the values in force are compared with the XML. A mismatch in either the
// writer or the reader fails it.
TEST(Import, TheSettingsFileReadsBackAsThePackageSaysAndIsFitForARun) {
    ImportFolder folder;
    folder.Write("pkg/problem.xml",
                 PolygonXml("input-file=\"sum.in\" output-file=\"sum.out\"", kReadBackXml));
    WritePolygonTests(folder, "pkg", 4);
    std::string error;
    ASSERT_EQ(folder.Import("pkg", "sum", false, nullptr, &error), kImported) << error;

    SettingsReader reader;
    // ASSERT, because the values compared below mean nothing if the reader refused the file.
    ASSERT_TRUE(reader.Read(folder.Path("tester/sum.prm")));
    EXPECT_TRUE(reader.messages.empty());
    EXPECT_EQ(reader.inForce.testCount, 4);
    EXPECT_EQ(reader.inForce.timeLimitMs, 3000);
    EXPECT_EQ(reader.inForce.inputName, "sum.in");
    EXPECT_EQ(reader.inForce.outputName, "sum.out");
    // The group in the XML has the policy each-test, so its two tests keep 30 points each and the
    // tester sees no group: the group number is 0 for all four.
    const int points[] = {0, 30, 30, 40}, groups[] = {0, 0, 0, 0};
    for (int k = 0; k < 4; ++k) {
        // Tests count from 0 in the reader but from 1 in file names: k = 2 gives "sum/03". The
        // names are relative to the tester folder, hence the prefix added for folder.Read.
        std::string stem = "sum/0" + std::to_string(k + 1);
        EXPECT_EQ(reader.inForce.Test(k).input, stem + ".in");
        EXPECT_EQ(reader.inForce.Test(k).answer, stem + ".ans");
        EXPECT_EQ(reader.inForce.Test(k).points, points[k]) << k;
        EXPECT_EQ(reader.inForce.Test(k).group, groups[k]) << k;
        EXPECT_EQ(folder.Read("tester/" + stem + ".in"), std::to_string(k + 1) + "\n");
    }
    // The parameters dialog would accept it for a program.
    reader.TakeFileValues();
    // The folder and the program are made-up paths; the check is expected to pass without them
    // existing.
    std::strcpy(reader.workFolder, "/w/");
    reader.programPath = "/w/prog";
    // An empty string is the answer for "nothing to object to"; a failure prints the objection
    // itself.
    EXPECT_EQ(reader.CheckForOk(), "");
}

// The task's tests are copies: a jury that edits an imported test (or
// --force imports anew) never edits the package, nor the package the task.
TEST(Import, TestsAreCopiesSoEditingOneNeverEditsThePackage) {
    // The package numbers its test "1" while the task names it "01", so the pairs compared below
    // differ in name as well as in folder.
    ImportFolder folder;
    folder.Write("pkg/1.in", "1\n");
    folder.Write("pkg/1.ans", "1\n");
    packages::ImportReport report;
    std::string error;
    ASSERT_EQ(folder.Import("pkg", "", false, &report, &error), kImported) << error;
    // Equal content would not tell a copy from a link; different inodes do.
    EXPECT_NE(Inode(folder.Path("tester/pkg/01.in")), Inode(folder.Path("pkg/1.in")));
    EXPECT_NE(Inode(folder.Path("tester/pkg/01.ans")), Inode(folder.Path("pkg/1.ans")));
    EXPECT_NE(report.summary.find("(копии)"), std::string::npos) << report.summary;
    // The edits go in opposite directions, the answer in the task and the input in the package,
    // and each time the other side must keep its bytes. Both streams are temporaries, closed at
    // the end of their statement, so the reads below see what was written.
    std::ofstream(folder.Path("tester/pkg/01.ans"), std::ios::app) << "edited\n";
    std::ofstream(folder.Path("pkg/1.in"), std::ios::app) << "edited\n";
    EXPECT_EQ(folder.Read("pkg/1.ans"), "1\n");
    EXPECT_EQ(folder.Read("tester/pkg/01.in"), "1\n");
}

// A package that reaches out of itself for its files: through a link to a
// file only the importer may read (root's), a linked tests folder, a
// linked include file, a path pattern with "..". Each is refused, naming
// the file; nothing of the outside file lands in the tester folder.
TEST(Import, APackageThatReachesOutsideIsRefused) {
    // Each case builds its package with make, and said is a piece of the message expected on
    // stderr. The lambdas capture nothing, which is what lets them convert to plain function
    // pointers; they reach the folder through their parameter.
    const struct {
        const char* fault;
        void (*make)(const ImportFolder&);
        const char* said;
    } kCases[] = {
        {"TestLinksToARootOnlyFile",
         [](const ImportFolder& f) {
             // The answer is an ordinary file, so the linked input is the only thing to refuse;
             // the next case turns the two round.
             f.Write("pkg/tests/01.a", "1\n");
             symlink(f.Path("secret").c_str(), f.Path("pkg/tests/01").c_str());
         },
         "pkg/tests/01 ведёт за пределы пакета"},
        {"AnswerLinksToARootOnlyFile",
         [](const ImportFolder& f) {
             f.Write("pkg/tests/01", "1\n");
             symlink(f.Path("secret").c_str(), f.Path("pkg/tests/01.a").c_str());
         },
         "pkg/tests/01.a ведёт за пределы пакета"},
        {"TestsFolderLinksOutside",
         [](const ImportFolder& f) {
             // The outside folder holds a complete test, input and answer, so the import cannot be
             // refused merely for finding no tests.
             f.Write("outside/01", "1\n");
             f.Write("outside/01.a", "1\n");
             // symlink does not create parent folders, and no Write has made "pkg" in this case.
             std::filesystem::create_directories(f.Path("pkg"));
             symlink(f.Path("outside").c_str(), f.Path("pkg/tests").c_str());
         },
         "ведёт за пределы пакета"},
        {"PatternClimbsOut",
         [](const ImportFolder& f) {
             // With test 1 the pattern gives ../outside/01, a file that exists. The refusal
             // therefore comes from where the pattern leads and not from a missing file.
             f.Write("pkg/problem.xml",
                     PolygonXml("",
                                "<test-count>1</test-count>"
                                "<input-path-pattern>../outside/%02d</input-path-pattern>"));
             f.Write("outside/01", "1\n");
             f.Write("pkg/tests/01.a", "1\n");
         },
         "шаблон пути выходит за пределы пакета: ../outside/%02d"},
        {"PatternClimbsOutAndBackIn",
         [](const ImportFolder& f) {
             // From the package folder, tests/../../pkg/tests/01.a climbs one level above the
             // package and comes back to its own answer file. It is refused all the same: a
             // pattern may not leave the package even on the way.
             f.Write("pkg/problem.xml",
                     PolygonXml("",
                                "<test-count>1</test-count>"
                                "<answer-path-pattern>tests/../../pkg/tests/%02d.a"
                                "</answer-path-pattern>"));
             WritePolygonTests(f, "pkg", 1);
         },
         "шаблон пути выходит за пределы пакета"},
        {"IncludedFileLinksToARootOnlyFile",
         [](const ImportFolder& f) {
             // The checker's source lies in the package and only the header it includes is a link,
             // so the import has to look at included files too, not just at those the XML names.
             f.Write("pkg/problem.xml",
                     PolygonXml("", "<test-count>1</test-count>",
                                "<assets><checker type=\"testlib\"><source path=\"files/"
                                "check.cpp\" type=\"cpp.g++17\"/></checker></assets>\n"));
             WritePolygonTests(f, "pkg", 1);
             f.Write("pkg/files/check.cpp", "#include \"testlib.h\"\nint main() {}\n");
             symlink(f.Path("secret").c_str(), f.Path("pkg/files/testlib.h").c_str());
         },
         "pkg/files/testlib.h ведёт за пределы пакета"},
    };
    for (const auto& c : kCases) {
        // A new folder for each case, since the cases reuse the names under "pkg" and a leftover
        // would change the next one.
        ImportFolder folder;
        folder.Write("secret", "the jury's secret\n");
        // Owner-only rights: a root importer could read it, so failing to open the file cannot be
        // what refuses the link.
        chmod(folder.Path("secret").c_str(), 0600);
        c.make(folder);
        // Run as a child process, so that the exit status and the stderr text are checked as a
        // user of the command gets them.
        ProgramRun run = folder.RunImport({folder.Path("pkg"), "task"});
        EXPECT_EQ(run.status, kRefused) << c.fault << ": " << run.out;
        EXPECT_NE(run.err.find(c.said), std::string::npos) << c.fault << ": " << run.err;
        // Neither the settings file nor a first test may be left behind by a refused import.
        EXPECT_FALSE(folder.Exists("tester/task.prm")) << c.fault;
        EXPECT_FALSE(folder.Exists("tester/task/01.in")) << c.fault;
    }
}

// A link that stays inside the package is the package's own file.
TEST(Import, ALinkWithinThePackageIsItsFile) {
    ImportFolder folder;
    folder.Write("pkg/inputs/1.in", "1\n");
    folder.Write("pkg/1.ans", "1\n");
    // A relative target is resolved from the folder of the link, so this is pkg/inputs/1.in. The
    // import must follow the link before it decides whether the file is inside.
    symlink("inputs/1.in", folder.Path("pkg/1.in").c_str());
    std::string error;
    ASSERT_EQ(folder.Import("pkg", "", false, nullptr, &error), kImported) << error;
    EXPECT_EQ(folder.Read("tester/pkg/01.in"), "1\n");
}

// Calls ImportPackage directly, because folder.Import would look for the package below the
// temporary folder and this one has to lie elsewhere.
TEST(Import, TestsOnAnotherFileSystemAreCopied) {
    // /dev/shm is a file system of its own on most machines: no hard link reaches it.
    ImportFolder folder;
    // The process id keeps test runs that go on at the same time out of each other's folder.
    std::string shm = "/dev/shm/tarnwell-import-" + std::to_string(getpid());
    std::error_code ec;
    std::filesystem::create_directories(shm + "/pkg", ec);
    struct stat a {
    }, b{};
    // Skips unless the folder was made, both sides can be examined and their device numbers
    // differ; on one device the test would show nothing about crossing file systems.
    if (ec || stat(shm.c_str(), &a) != 0 || stat(folder.Tester().c_str(), &b) != 0 ||
        a.st_dev == b.st_dev) {
        // Cleaned up before the skip, which returns from the test. The folder is outside
        // ImportFolder, so nothing else here removes it.
        std::filesystem::remove_all(shm, ec);
        GTEST_SKIP() << "no second file system at /dev/shm";
    }
    std::ofstream(shm + "/pkg/01") << "1\n";
    std::ofstream(shm + "/pkg/01.a") << "one\n";
    packages::ImportRequest request;
    request.package = shm + "/pkg";
    request.name = "far";
    request.destination = folder.Tester();
    packages::ImportReport report;
    std::string error;
    int status = packages::ImportPackage(request, report, error);
    // Removed before the ASSERT, which returns on failure and would leave the folder behind. It
    // also means that the reads below cannot be served by the package's own files.
    std::filesystem::remove_all(shm, ec);
    ASSERT_EQ(status, kImported) << error;
    EXPECT_EQ(folder.Read("tester/far/01.ans"), "one\n");
    EXPECT_NE(report.summary.find("(копии)"), std::string::npos) << report.summary;
}

TEST(Import, NothingIsOverwrittenWithoutForce) {
    // Either trace of an earlier task is enough to refuse: a settings file without tests, or a
    // tests folder that holds just some unrelated file.
    for (const char* existing : {"tester/pkg.prm", "tester/pkg/keep"}) {
        ImportFolder folder;
        folder.Write("pkg/01", "new\n");
        folder.Write("pkg/01.a", "new\n");
        folder.Write(existing, "old\n");
        std::string error;
        EXPECT_EQ(folder.Import("pkg", "", false, nullptr, &error), kRefused) << existing;
        // The message has to tell the user which option gets past the refusal.
        EXPECT_NE(error.find("--force"), std::string::npos) << error;
        EXPECT_EQ(folder.Read(existing), "old\n");
        // The refusal must come before the first write: no test may appear next to the old file.
        EXPECT_FALSE(folder.Exists("tester/pkg/01.in"));

        ASSERT_EQ(folder.Import("pkg", "", true, nullptr, &error), kImported) << error;
        EXPECT_EQ(folder.Read("tester/pkg/01.ans"), "new\n");
        // The first line of the settings holds the number of tests and the time limit in seconds.
        // This package has one test and states no limit, and 1 is written for it.
        EXPECT_EQ(folder.Read("tester/pkg.prm").substr(0, 4), "1 1\n");
    }
}

TEST(Import, ForceReplacesAnEarlierImport) {
    ImportFolder folder;
    folder.Write("pkg/1.in", "1\n");
    folder.Write("pkg/1.ans", "1\n");
    std::string error;
    ASSERT_EQ(folder.Import("pkg", "", false, nullptr, &error), kImported) << error;
    // A second test makes the forced import tell itself from the first one: the count in the
    // settings goes from 1 to 2.
    folder.Write("pkg/2.in", "2\n");
    folder.Write("pkg/2.ans", "2\n");
    // An import of the same package under the same name is refused as well; it is not treated as
    // an update.
    EXPECT_EQ(folder.Import("pkg", "", false, nullptr, &error), kRefused);
    ASSERT_EQ(folder.Import("pkg", "", true, nullptr, &error), kImported) << error;
    EXPECT_EQ(folder.Read("tester/pkg.prm").substr(0, 4), "2 1\n");
    EXPECT_EQ(folder.Read("tester/pkg/02.in"), "2\n");
    EXPECT_EQ(folder.Read("pkg/1.in"), "1\n");
    // No file with the suffix .part may remain beside the finished settings.
    EXPECT_FALSE(folder.Exists("tester/pkg.prm.part"));
}

TEST(Import, ThePackageFolderItselfIsNeverTheTestsFolder) {
    // Importing a folder of tests from the folder that holds it, under its own name.
    ImportFolder folder;
    // With no name given, the task is called after the package folder. Its tests would go to
    // tester/pkg, which is the package itself.
    folder.Write("tester/pkg/1.in", "1\n");
    folder.Write("tester/pkg/1.ans", "1\n");
    // Force does not lift this refusal: replacing the tests folder here would mean replacing the
    // source of the import.
    for (bool force : {false, true}) {
        std::string error;
        EXPECT_EQ(folder.Import("tester/pkg", "", force, nullptr, &error), kRefused) << force;
        EXPECT_NE(error.find("это сама папка пакета"), std::string::npos) << error;
        EXPECT_EQ(folder.Read("tester/pkg/1.in"), "1\n");
    }
    std::string error;
    // Another name is the way out: the tests then go to tester/other and the package stays apart
    // from them.
    EXPECT_EQ(folder.Import("tester/pkg", "other", false, nullptr, &error), kImported) << error;
}

TEST(Import, NamesGivenAndMadeFromTheFolder) {
    ImportFolder folder;
    folder.Write("A+B task/01", "1\n");
    folder.Write("A+B task/01.a", "1\n");
    std::string error;
    // The name comes from the last folder of the path even with a slash at the end; the plus sign
    // and the space each become an underscore, giving A_B_task.
    ASSERT_EQ(folder.Import("A+B task/", "", false, nullptr, &error), kImported) << error;
    EXPECT_TRUE(folder.Exists("tester/A_B_task.prm"));
    // A name the user gives is not mended in this way: "a b" is refused and quoted in the message.
    EXPECT_EQ(folder.Import("A+B task", "a b", false, nullptr, &error), kRefused);
    EXPECT_NE(error.find("«a b»"), std::string::npos) << error;
    // One character above the limit of 17 that the message states.
    EXPECT_EQ(folder.Import("A+B task", std::string(18, 'x'), false, nullptr, &error), kRefused);
    EXPECT_NE(error.find("задайте ИМЯ не длиннее 17 символов"), std::string::npos) << error;
    EXPECT_FALSE(folder.Exists("tester/" + std::string(18, 'x') + ".prm"));
}

TEST(Import, TheCommandSaysWhatItDidOrWhyNot) {
    ImportFolder folder;
    // The checker is only named in the XML and no check.py is written; the import still succeeds
    // and mentions it in a note.
    folder.Write("pkg/problem.xml",
                 PolygonXml("", kGroupsXml,
                            "<assets><checker type=\"testlib\"><source path=\"files/check.py\" "
                            "type=\"python.3\"/></checker></assets>\n"));
    WritePolygonTests(folder, "pkg", 4);

    ProgramRun run = folder.RunImport({folder.Path("pkg"), "task"});
    EXPECT_EQ(run.status, kImported) << run.err;
    // The whole line is compared, so any change of wording shows here. Four tests make 8 files, an
    // input and an answer each; with no file names in the XML the summary speaks of standard
    // streams in place of task.in and task.out.
    EXPECT_EQ(
        run.out,
        "пакет Polygon: 4 теста, 1 группа, время 2.5 с, память 128 МиБ, стандартные потоки "
        "вместо task.in и task.out; записаны task.prm, task.map и 8 файлов в task/ (копии)\n");
    // Notes go to stderr, which leaves stdout with the one summary line.
    EXPECT_NE(run.err.find("заметка: программа проверки " + folder.Path("pkg/files/check.py") +
                           " (python.3) здесь не собирается"),
              std::string::npos)
        << run.err;

    // The first case relies on the import above having written task.prm. The others fail on the
    // package or on the arguments: a missing folder, a folder that is no package, no operand, an
    // unknown option, one operand too many.
    const struct {
        std::vector<std::string> args;
        const char* message;
    } refusals[] = {
        {{folder.Path("pkg"), "task"}, "task.prm уже есть; --force заменит его"},
        {{folder.Path("nothing")}, "нет папки"},
        {{folder.Tester()}, "не пакет задачи"},
        {{}, "не задан ПАКЕТ"},
        {{"--frobnicate", folder.Path("pkg")}, "неизвестный параметр «--frobnicate»"},
        {{folder.Path("pkg"), "a", "b"}, "лишний операнд «b»: ожидались только ПАКЕТ и ИМЯ"},
    };
    for (const auto& refusal : refusals) {
        ProgramRun refused = folder.RunImport(refusal.args);
        EXPECT_EQ(refused.status, kRefused) << refusal.message;
        // A refusal writes to stderr alone, so a script reading stdout gets no half-finished
        // summary.
        EXPECT_EQ(refused.out, "") << refusal.message;
        EXPECT_NE(refused.err.find(refusal.message), std::string::npos) << refused.err;
    }
    // Comes last because it replaces the task that the first refusal needs; the arguments differ
    // from that case only by --force.
    EXPECT_EQ(folder.RunImport({"--force", folder.Path("pkg"), "task"}).status, kImported);
}

}  // namespace

namespace {

// NAME.map beside the task: each test's number with the package's files it
// came from (or how they were made), its group's name and the tester's group.
TEST(Import, AMapTellsWhereEachTestCameFrom) {
    ImportFolder folder;
    folder.Write("kat/problem.yaml", "type: scoring\nlimits: {time_limit: 1}\n");
    folder.Write("kat/data/sample/1.in", "s\n");
    folder.Write("kat/data/sample/1.ans", "s\n");
    // The flag min sits on the secret folder, above the groups, while each group states its own
    // score of 50.
    folder.Write("kat/data/secret/testdata.yaml", "grader_flags: min\n");
    for (const char* group : {"group1", "group2"}) {
        folder.Write(std::string("kat/data/secret/") + group + "/testdata.yaml",
                     "accept_score: 50\n");
        // Two tests share a group's 50 points, which gives the 25 per test in the map.
        for (const char* stem : {"a", "b"}) {
            folder.Write(std::string("kat/data/secret/") + group + "/" + stem + ".in", "x\n");
            folder.Write(std::string("kat/data/secret/") + group + "/" + stem + ".ans", "x\n");
        }
    }
    ProgramRun imported = folder.RunImport({folder.Path("kat"), "kat"});
    ASSERT_EQ(imported.status, packages::kImported) << imported.err;
    // The sample comes first, with an empty group name, tester group 0 and no points. Groups
    // follow in the order of their names as tester groups 1 and 2, and inside a group a comes
    // before b.
    EXPECT_EQ(folder.Read("tester/kat.map"),
              "test\tinput\tanswer\tgroup\ttester_group\tpoints\n"
              "1\tdata/sample/1.in\tdata/sample/1.ans\t\t0\t0\n"
              "2\tdata/secret/group1/a.in\tdata/secret/group1/a.ans\tsecret/group1\t1\t25\n"
              "3\tdata/secret/group1/b.in\tdata/secret/group1/b.ans\tsecret/group1\t1\t25\n"
              "4\tdata/secret/group2/a.in\tdata/secret/group2/a.ans\tsecret/group2\t2\t25\n"
              "5\tdata/secret/group2/b.in\tdata/secret/group2/b.ans\tsecret/group2\t2\t25\n");
    // Five tests make 10 files; the map is named in the summary but not counted among them.
    EXPECT_NE(imported.out.find("записаны kat.prm, kat.map и 10 файлов"), std::string::npos)
        << imported.out;
    // An earlier map is kept without --force, as the settings file is.
    ProgramRun again = folder.RunImport({folder.Path("kat"), "kat2"});
    // The same package under a new name is no conflict, so the refusal below is due to the map
    // alone.
    ASSERT_EQ(again.status, packages::kImported) << again.err;
    // Only the map exists for kat3, with no settings file or tests folder, and that is enough to
    // refuse.
    folder.Write("tester/kat3.map", "mine\n");
    ProgramRun refused = folder.RunImport({folder.Path("kat"), "kat3"});
    EXPECT_EQ(refused.status, packages::kRefused);
    EXPECT_EQ(folder.Read("tester/kat3.map"), "mine\n");
}

// A package whose programs need the sandbox, where it cannot be made,
// says which step failed: made so in a mount namespace of the import's own,
// where /run/tarnwell, the folder of a root run's ids, is a file.
TEST(Import, ASandboxThatCannotBeMadeNamesItsStep) {
    if (geteuid() != 0) GTEST_SKIP() << "only a root run takes an id of its own";
    ImportFolder folder;
    // A custom validator in C++ has to be built, and that is what brings the sandbox into this
    // import.
    folder.Write("kat/problem.yaml", "validation: custom\n");
    folder.Write("kat/output_validators/v/v.cpp", "int main() { return 42; }\n");
    folder.Write("kat/data/secret/1.in", "1\n");
    folder.Write("kat/data/secret/1.ans", "1\n");
    // The tmpfs hides the real /run, and touch puts a plain file where a folder is wanted. exec
    // then replaces the shell with the import, so its exit status reaches the test directly.
    std::string mounts = "mount -t tmpfs none /run && touch /run/tarnwell && exec \"$@\"";
    // Private propagation keeps the mount from spreading to the machine's own /run. After the
    // script, "sh" only fills $0; the import and the package path become "$@".
    ProgramRun run = folder.Run({"/usr/bin/unshare", "-m", "--propagation", "private", "/bin/sh",
                                 "-c", mounts, "sh", TARNWELL_IMPORT, folder.Path("kat")},
                                folder.Tester());
    EXPECT_EQ(run.status, kRefused) << run.err;
    EXPECT_NE(run.err.find("не удалось создать песочницу"), std::string::npos) << run.err;
    // The message has to name both the step and its cause, not just that the sandbox failed.
    EXPECT_NE(run.err.find("открытие папки /run/tarnwell: это не папка"), std::string::npos)
        << run.err;
    EXPECT_FALSE(folder.Exists("tester/kat.prm"));
}

}  // namespace
