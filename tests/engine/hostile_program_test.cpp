// A program under test that attacks the tester through the work folder: it
// plants links, hard links, FIFOs and folders at the task file names, or
// swaps the folder itself for a link. The program is a shell script that
// runs its task input as shell commands, so each test input is one attack.
// The runs go without the sandbox, which would stop some of these attacks
// itself: what is tried here is the tester's own care.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/file_error_report.h"
#include "engine/run_fixture.h"

using engine::CopyToField;
using engine::FileErrorText;
using engine::ProgramKind;
using engine::Prompt;
using engine::TaskDocument;

namespace {

namespace fs = std::filesystem;

class HostileProgram : public RunFixture, public ::testing::WithParamInterface<bool> {
  protected:
    void SetUp() override {
        RunFixture::SetUp();
        doc.programKind = ProgramKind::Script;
        doc.interpreterPath = "/bin/sh";
        doc.programPath = dir.Write("attack.sh", ". ./task.in\n");
        doc.privateWorkFolder = GetParam();
        doc.sandbox = false;
        dir.Write("victim", "precious");
    }
    // The folder where the last run placed the task files.
    std::string RunFolder() const { return view.Driver().RunFolder().Path(); }
};

TEST_P(HostileProgram, AnythingButARegularFileAtTheOutputNameIsNoOutput) {
    struct Case {
        const char* name;
        const char* before;  // the command: before, the jury answer's path, after
        const char* after;
        int verdict;
        bool noFile;  // no output file of its own at all: the group is void too
    } cases[] = {
        {"a copy of the answer", "cat ", " > task.out", 0, false},
        {"link to the answer", "ln -s ", " task.out", 3, true},
        {"hard link to the answer", "ln ", " task.out", 3, false},
        {"fifo", "mkfifo task.out # ", "", 3, true},
        {"folder", "mkdir task.out # ", "", 3, true},
    };
    for (const Case& c : cases) {
        doc.task.testCount = 0;
        AddTest("", "the answer\n", 10, 1);
        dir.Write("tests/1.in", c.before + doc.task.Test(0).answer + c.after + "\n");
        view.Driver().OnTestAll();
        EXPECT_EQ(view.Driver().RunRecords()[0].verdict, c.verdict) << c.name;
        EXPECT_EQ(view.Driver().GroupFailed()[1], c.noFile) << c.name;
        EXPECT_EQ(dir.Read("tests/1.ans"), "the answer\n") << c.name;
    }
}

// Test 1 leaves a dangling link at the input name, aimed outside the work
// folder; test 3 a link at the output name to a file outside.
TEST_P(HostileProgram, LinksAtTheTaskFileNamesReachNothingOutside) {
    std::string outside = dir.Path("made-outside");
    AddTest("rm task.in; ln -s " + outside + " task.in\n", "x", 1, 0);
    AddTest("echo 2 > task.out\n", "2", 1, 0);
    AddTest("ln -s " + dir.Path("victim") + " task.out\n", "precious", 1, 0);
    view.Driver().OnTestAll();
    EXPECT_FALSE(fs::exists(fs::symlink_status(outside)));
    EXPECT_EQ(view.Driver().RunRecords()[1].verdict, 0);
    EXPECT_EQ(view.Driver().RunRecords()[2].verdict, 3);
    EXPECT_EQ(dir.Read("victim"), "precious");
    EXPECT_FALSE(fs::exists(fs::symlink_status(RunFolder() + "task.out")));
}

TEST_P(HostileProgram, APrivateFolderNeverHoldsTheProgramAndGoesAfterItsRun) {
    doc.task.inputName = "attack.sh";  // would name the program in its own folder
    CopyToField(doc.workFolder, sizeof doc.workFolder, dir.Folder());
    AddTest("echo 1 > task.out\n", "1", 1, 0);
    view.Driver().OnTestAll();
    if (!doc.privateWorkFolder) {
        ASSERT_EQ(view.messages.size(), 1u);
        EXPECT_EQ(view.messages[0].rfind(Cp("Имя файла задания совпадает с тестируемой"), 0), 0u);
        EXPECT_FALSE(view.Driver().RunBegan());
        EXPECT_EQ(dir.Read("attack.sh"), ". ./task.in\n");
        return;
    }
    // Placed as attack.sh in the private folder, the input ran as the script
    // does not: the script itself is untouched and found no task.in.
    EXPECT_EQ(dir.Read("attack.sh"), ". ./task.in\n");
    std::string folder = RunFolder();
    EXPECT_NE(folder, dir.Folder());
    EXPECT_EQ(view.Driver().InputPath(), folder + "attack.sh");
    struct stat st;
    ASSERT_EQ(stat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0700u);

    doc.task.inputName = "task.in";
    doc.selectedTest = 1;
    view.Driver().OnTestAll();  // the next run: the old folder goes
    doc.selectedTest = 0;
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_EQ(view.Driver().RunRecords()[0].verdict, 0);
    std::string shown;
    EXPECT_EQ(view.Judge().ReadOutputText(shown),
              judge::ReadOutcome::Ok);  // one-test output, read after the run
    EXPECT_EQ(shown, "1");
    EXPECT_FALSE(dir.Exists("task.out"));
    view.Driver().ReleaseRun();  // as the selective test does once it has read the output
    {
        TaskDocument other = doc;
        auto shortLived = std::make_unique<FakeView>(other);
        shortLived->Driver().SetCopyRetryMs(1);
        shortLived->Driver().OnTestAll();
        EXPECT_TRUE(fs::exists(shortLived->Driver().RunFolder().Path()));
        folder = shortLived->Driver().RunFolder().Path();
    }
    EXPECT_FALSE(fs::exists(folder));  // and with the view that made it
}

// Under the sandbox the program gets its rights on the private folder.
TEST_P(HostileProgram, APrivateFolderIsTheSandboxedProgramsWorkFolder) {
    doc.sandbox = true;
    AddTest("echo 1 > task.out\n", "1", 1, 0);
    view.Driver().OnTestAll();
    if (!view.Driver().RunBegan() && !view.messages.empty() &&
        view.messages[0].find("--no-sandbox") != std::string::npos)
        GTEST_SKIP() << "no sandbox on this kernel";
    EXPECT_EQ(view.Driver().RunRecords()[0].verdict, 0);
    EXPECT_EQ(dir.Exists("work/task.in"), !doc.privateWorkFolder);
}

INSTANTIATE_TEST_SUITE_P(WorkFolder, HostileProgram, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Private" : "Shared";
                         });

using SharedFolder = RunFixture;

// The program renames its folder and puts a link to a decoy in its place:
// later tests still happen in the folder that was opened, and the decoy's
// files with the task names are left alone.
TEST_F(SharedFolder, AFolderSwappedForALinkKeepsTheRunInTheOriginal) {
    doc.sandbox = false;
    doc.programKind = ProgramKind::Script;
    doc.interpreterPath = "/bin/sh";
    doc.programPath = dir.Write("attack.sh", ". ./task.in\n");
    dir.Write("decoy/task.in", "decoy in");
    dir.Write("decoy/task.out", "decoy out");
    AddTest("mv " + dir.Path("work") + " " + dir.Path("moved") + "; ln -s " + dir.Path("decoy") +
                " " + dir.Path("work") + "\n",
            "x", 1, 0);
    AddTest("echo 2 > task.out\n", "2", 1, 0);
    view.Driver().OnTestAll();
    ASSERT_TRUE(fs::is_symlink(dir.Path("work")));
    // Started in the real folder, found its input.
    EXPECT_EQ(view.Driver().RunRecords()[1].verdict, 0);
    EXPECT_EQ(dir.Read("decoy/task.in"), "decoy in");
    EXPECT_EQ(dir.Read("decoy/task.out"), "decoy out");
    EXPECT_EQ(dir.Read("moved/task.in"), "echo 2 > task.out\n");
    EXPECT_FALSE(dir.Exists("moved/task.out"));  // deleted after the run, in the right place
}

TEST_F(SharedFolder, TheProgramIsNeverATaskFile) {
    std::string program = dir.Read("work/contestant");
    struct {
        const char* name;
        void (*set)(TaskDocument&, TempDir&);
    } cases[] = {
        {"input", [](TaskDocument& d, TempDir&) { d.task.inputName = "contestant"; }},
        {"output", [](TaskDocument& d, TempDir&) { d.task.outputName = "contestant"; }},
        {"script",
         [](TaskDocument& d, TempDir& t) {
             d.programKind = ProgramKind::Script, d.interpreterPath = "/bin/sh";
             d.programPath = t.Write("work/run.sh", "echo 1 > task.out\n");
             d.task.outputName = "run.sh";
         }},
        {"interpreter",
         [](TaskDocument& d, TempDir& t) {
             d.programKind = ProgramKind::Script, d.interpreterPath = t.Path("work/contestant");
             d.programPath = t.Write("run.sh", "");
             d.task.inputName = "contestant";
         }},
    };
    AddTest("echo 1", "1", 1, 0);
    for (const auto& c : cases) {
        TaskDocument saved = doc;
        c.set(doc, dir);
        view.messages.clear();
        view.Driver().OnTestAll();
        ASSERT_EQ(view.messages.size(), 1u) << c.name;
        EXPECT_NE(view.messages[0].find(Cp("совпадает с тестируемой программой")),
                  std::string::npos)
            << c.name;
        EXPECT_EQ(view.prompts.back(), Prompt::BadTaskName) << c.name;
        EXPECT_FALSE(view.Driver().RunBegan()) << c.name;
        EXPECT_EQ(dir.Read("work/contestant"), program) << c.name;
        doc = saved;
    }
    EXPECT_EQ(dir.Read("work/run.sh"), "echo 1 > task.out\n");
}

// One run per work folder and per run log (in the current directory): a
// folder that another run holds refuses this run at once, and a run is not
// refused by its own locks when the work folder is the current directory.
TEST_F(SharedFolder, AFolderInUseByAnotherRunRefusesTheRun) {
    AddTest("echo 1", "1", 1, 0);
    struct {
        const char* held;  // the folder another run holds; null: none
        const char* work;  // this run's work folder
    } cases[] = {
        {"work/", "work/"},
        {"", "work/"},
        {nullptr, ""},
    };
    for (const auto& c : cases) {
        std::string label = c.held ? c.held : "none";
        CopyToField(doc.workFolder, sizeof doc.workFolder, dir.Path(c.work));
        fs::remove(dir.Path("Logfile.txt"));
        fs::remove(dir.Path(std::string(c.work) + "task.in"));
        view.messages.clear();
        platform::WorkFolder other;
        if (c.held) {
            ASSERT_TRUE(other.Open(dir.Path(c.held)) && other.Lock()) << label;
            view.Driver().OnTestAll();
            EXPECT_FALSE(view.Driver().RunBegan()) << label;
            std::string shown = fs::canonical(dir.Path(c.held)).string() + "/";
            EXPECT_EQ(
                view.messages,
                std::vector<std::string>{Cp("В папке уже идёт другое тестирование:\n") +
                                         (std::string(c.held).empty() ? shown : dir.Path(c.held))})
                << label;
            EXPECT_EQ(view.prompts.back(), Prompt::FolderInUse) << label;
            EXPECT_FALSE(dir.Exists("Logfile.txt")) << label;
            EXPECT_FALSE(dir.Exists(std::string(c.work) + "task.in")) << label;
            other.Close();
            view.messages.clear();
        }
        view.Driver().OnTestAll();
        EXPECT_TRUE(view.Driver().RunBegan()) << label;
        EXPECT_EQ(view.Driver().RunRecords()[0].verdict, 0) << label;
        for (const char* folder : {"", "work/"})
            EXPECT_TRUE(other.Open(dir.Path(folder)) && other.Lock()) << label << ": released";
    }
}

TEST_F(SharedFolder, ARunLogThatCannotBeMadeIsReportedOnceAndTheRunGoesOn) {
    dir.Write("Logfile.txt/last run", "kept");  // a folder where the log should go
    AddTest("echo 1", "1", 1, 0);
    AddTest("echo 2", "2", 1, 0);
    view.Driver().OnTestAll();
    EXPECT_TRUE(view.Driver().LogFailed());
    EXPECT_EQ(view.prompts.front(), Prompt::FileProblem);
    EXPECT_EQ(view.messages, (std::vector<std::string>{
                                 FileErrorText(platform::FileError::AccessDenied, "Logfile.txt"),
                                 Cp("Сохранить содержимое окна?")}));
    EXPECT_EQ(view.Driver().RunRecords()[1].verdict, 0);
    EXPECT_EQ(dir.Read("Logfile.txt/last run"), "kept");

    fs::remove_all(dir.Path("Logfile.txt"));
    view.messages.clear();
    view.Driver().OnTestAll();
    EXPECT_FALSE(view.Driver().LogFailed());
    EXPECT_EQ(LogLine(1).substr(0, 2), " 2");
}

}  // namespace
