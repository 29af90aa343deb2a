// Every checker convention, run as the tester runs it: for each row a real
// checker and a real interactor written from what the convention is known to
// be (shell scripts that exit 213 unless their arguments and standard input
// are as the convention says), and each exit code they may end with judged
// by the row. A new row needs its conventions here, nothing else.
#include "engine/checker_conventions.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/interaction.h"
#include "engine/verdicts.h"
#include "judge/checker.h"
#include "platform/charset.h"
#include "platform/process.h"
#include "platform/unique_fd.h"
#include "support/files.h"
#include "support/temp_dir.h"

using engine::CheckerConvention;
using engine::JuryArg;
using engine::JuryPoints;

namespace {

constexpr int kOk = engine::kVerdictOk, kWrong = engine::kVerdictWrong,
              kPresentation = engine::kVerdictPresentation, kFailed = engine::kVerdictCheckerFailed;
constexpr int kMisled = 213;  // the scripts' code for arguments not as the convention says

// A convention that no task uses, to show that a row alone is a working
// convention: the feedback folder first and the files in reverse, its own
// codes, points required in a file while the comment stays on standard error.
constexpr CheckerConvention kHypothetical = {
    .name = "reversed",
    .checkerArgs = {JuryArg::FeedbackDir, JuryArg::Answer, JuryArg::Output, JuryArg::Input},
    .interactorArgs = {JuryArg::FeedbackDir, JuryArg::Answer, JuryArg::Output, JuryArg::Input},
    .exits =
        {{5, kOk}, {6, kWrong}, {8, kPresentation}, {9, kOk, JuryPoints::Required}, {10, kFailed}},
    .scoreFile = "points.txt",
    .zeroPointsWrong = true,
};

struct Case {
    uint32_t exit;
    const char* points;  // the F it gives; nullptr: none
    int verdict;
    int earned;  // of 10; -1: all the test's
};

// A convention as its own documents tell it.
struct Known {
    // The arguments in order: input, output, answer, feedback (a folder);
    // "<output" is the output on standard input.
    const char* checker;
    const char* interactor;   // its output an OUTPUT file it writes
    const char* message;      // the comment's file in the feedback folder; nullptr: stderr
    const char* score;        // the points' file there; nullptr: "points F" in the comment
    std::vector<Case> cases;  // for a test worth 10, points read as a share
};

const std::map<std::string, Known> kKnown = {
    {"testlib",
     {"input output answer",
      "input output answer",
      nullptr,
      nullptr,
      {
          {0, nullptr, kOk, -1},
          {1, nullptr, kWrong, -1},
          {2, nullptr, kPresentation, -1},
          {3, nullptr, kFailed, -1},
          {4, nullptr, kFailed, -1},
          {7, "0.5", kOk, 5},
          {7, "0", kWrong, -1},
          {7, "1.5", kFailed, -1},
          {7, nullptr, kFailed, -1},
          {42, nullptr, kFailed, -1},
      }}},
    {"kattis",
     {"input answer feedback <output",
      "input answer feedback",
      "judgemessage.txt",
      "score.txt",
      {
          {42, nullptr, kOk, -1},
          {43, nullptr, kWrong, -1},
          {42, "0.5", kOk, 5},
          {42, "0", kOk, 0},
          {42, "six", kFailed, -1},
          {43, "1", kWrong, -1},
          {0, nullptr, kFailed, -1},
          {1, nullptr, kFailed, -1},
          {7, "0.5", kFailed, -1},
      }}},
    {"reversed",
     {"feedback answer output input",
      "feedback answer output input",
      nullptr,
      "points.txt",
      {
          {5, nullptr, kOk, -1},
          {6, nullptr, kWrong, -1},
          {8, nullptr, kPresentation, -1},
          {9, "0.3", kOk, 3},
          {9, "0", kWrong, -1},
          {9, nullptr, kFailed, -1},
          {10, nullptr, kFailed, -1},
          {0, nullptr, kFailed, -1},
      }}},
};

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// The script's lines that check its arguments as args says: the output
// file is read, or written when writesOutput. feedback gets the shell's name
// of the feedback folder, output that of the output file.
std::string ArgumentChecks(const char* args, bool writesOutput, std::string& feedback,
                           std::string& output) {
    const std::string misled = " || exit " + std::to_string(kMisled) + "\n";
    std::istringstream words(args);
    std::string word, checks;
    int count = 0;
    while (words >> word) {
        if (word == "<output") {
            checks += "[ \"$(cat)\" = output ]" + misled;
            continue;
        }
        const std::string name = "\"$" + std::to_string(++count) + "\"";
        if (word == "feedback") {
            feedback = name;
            checks += "[ -d " + name + " ]" + misled;
        } else if (word == "output") {
            output = name;
            if (!writesOutput) checks += "[ \"$(cat " + name + ")\" = output ]" + misled;
        } else {
            checks += "[ \"$(cat " + name + ")\" = " + word + " ]" + misled;
        }
    }
    return checks + "[ $# -eq " + std::to_string(count) + " ]" + misled;
}

// The line that writes comment where the convention keeps it.
std::string CommentLine(const Known& known, const std::string& feedback,
                        const std::string& comment) {
    const std::string to =
        known.message != nullptr ? " " + feedback + "/" + known.message : std::string("&2");
    return "printf '%s\\n' " + Quoted(comment) + " >" + to + "\n";
}

// A checker that ends as c says, with "said" in its comment.
std::string CheckerScript(const Known& known, const Case& c) {
    std::string feedback, output;
    std::string script = "#!/bin/sh\n" + ArgumentChecks(known.checker, false, feedback, output);
    std::string comment = "said";
    if (c.points != nullptr && known.score != nullptr)
        script += "printf %s " + Quoted(c.points) + " > " + feedback + "/" + known.score + "\n";
    else if (c.points != nullptr)
        comment = "points " + std::string(c.points) + " " + comment;
    return script + CommentLine(known, feedback, comment) + "exit " + std::to_string(c.exit) + "\n";
}

std::vector<const CheckerConvention*> RowsUnderTest() {
    std::vector<const CheckerConvention*> rows;
    for (const CheckerConvention& row : engine::CheckerConventions()) rows.push_back(&row);
    rows.push_back(&kHypothetical);
    return rows;
}

const Known& KnownOf(const CheckerConvention& row) {
    auto it = kKnown.find(row.name);
    if (it == kKnown.end()) throw std::runtime_error(std::string("no cases for ") + row.name);
    return it->second;
}

void MakeExecutable(const std::string& path) {
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}

TEST(CheckerConventions, EachExitCodeOfEachRowGivesItsVerdictAndPoints) {
    TempDir dir("conventions");
    judge::CheckerFiles files{dir.Write("input.txt", "input\n"),
                              dir.Write("output.txt", "output\n"),
                              dir.Write("answer.txt", "answer\n")};
    for (const CheckerConvention* row : RowsUnderTest()) {
        for (const Case& c : KnownOf(*row).cases) {
            const std::string where = std::string(row->name) + " exit " + std::to_string(c.exit) +
                                      " points " + (c.points ? c.points : "none");
            const std::string checker = dir.Write("check.sh", CheckerScript(KnownOf(*row), c));
            MakeExecutable(checker);
            platform::UniqueFd output(::open(files.output.c_str(), O_RDONLY | O_CLOEXEC));
            files.outputFd = output.Get();
            engine::Judgement judged = judge::RunChecker(*row, checker, files, 10000, 10);
            EXPECT_EQ(judged.verdict, c.verdict) << where << ": " << judged.comment;
            EXPECT_EQ(judged.points, c.earned) << where;
            EXPECT_TRUE(judged.checked) << where;
            EXPECT_NE(judged.comment.find("said"), std::string::npos) << where;
        }
    }
}

// The scripts refuse files in another order, so the cases above judge the
// convention's own order.
TEST(CheckerConventions, ACheckerGivenItsFilesInAnotherOrderFails) {
    TempDir dir("conventions");
    judge::CheckerFiles swapped{dir.Write("input.txt", "answer\n"),
                                dir.Write("output.txt", "output\n"),
                                dir.Write("answer.txt", "input\n")};
    for (const CheckerConvention* row : RowsUnderTest()) {
        const Known& known = KnownOf(*row);
        const std::string checker = dir.Write("check.sh", CheckerScript(known, known.cases[0]));
        MakeExecutable(checker);
        platform::UniqueFd output(::open(swapped.output.c_str(), O_RDONLY | O_CLOEXEC));
        swapped.outputFd = output.Get();
        engine::Judgement judged = judge::RunChecker(*row, checker, swapped, 10000, 10);
        EXPECT_EQ(judged.verdict, kFailed) << row->name;
    }
}

// An interactor that checks its arguments, asks "hello?", wants "hello"
// back, leaves "output" as its OUTPUT when it has one and ends with exit,
// "said" in its comment.
std::string InteractorScript(const Known& known, uint32_t exit) {
    const std::string misled = " || exit " + std::to_string(kMisled) + "\n";
    std::string feedback = "/nowhere", output;
    std::string script = "#!/bin/sh\n" + ArgumentChecks(known.interactor, true, feedback, output);
    if (!output.empty()) script += "printf 'output\\n' > " + output + misled;
    script += "echo hello?\nread reply\n[ \"$reply\" = hello ]" + misled;
    return script + CommentLine(known, feedback, "said") + "exit " + std::to_string(exit) + "\n";
}

// The first of the cases' codes that gives verdict without points.
uint32_t CodeOf(const Known& known, int verdict) {
    for (const Case& c : known.cases)
        if (c.verdict == verdict && c.points == nullptr) return c.exit;
    ADD_FAILURE() << "no code for verdict " << verdict;
    return 0;
}

// Each row wires an interactive test: its interactor gets the convention's
// arguments, and its word is heard by the row's codes and message.
TEST(CheckerConventions, EachRowWiresAnInteractor) {
    TempDir dir("conventions");
    const std::string input = dir.Write("input.txt", "input\n");
    const std::string answer = dir.Write("answer.txt", "answer\n");
    for (const CheckerConvention* row : RowsUnderTest()) {
        const Known& known = KnownOf(*row);
        for (int verdict : {kOk, kWrong}) {
            SCOPED_TRACE(std::string(row->name) + " verdict " + std::to_string(verdict));
            const std::string interactor =
                dir.Write("interact.sh", InteractorScript(known, CodeOf(known, verdict)));
            MakeExecutable(interactor);
            engine::Interaction interaction;
            ASSERT_TRUE(interaction.Open());
            platform::StartOptions streams;
            streams.stdinFd = interaction.ProgramIn();
            streams.stdoutFd = interaction.ProgramOut();
            platform::Process program;
            ASSERT_EQ(program.Start({"/bin/sh", "-c", "read question; echo hello"}, "", streams),
                      0u);
            ASSERT_TRUE(interaction.StartInteractor(interactor, input, answer, *row));
            ASSERT_EQ(interaction.WaitSlice(program, 10000), platform::WaitResult::Ended);
            engine::ProgramEnd ended;
            ended.exitCode = program.End().exitCode;
            const engine::InteractorEnd& end = interaction.Finish(10000);
            EXPECT_EQ(engine::InteractionBlame(ended, end, *row), -1);
            engine::Judgement judged = judge::JuryJudgement(
                *row,
                judge::HeardFrom(*row, interaction.Folder(), end.exitCode,
                                 judge::CheckerComment(interaction.StderrHead())),
                10, engine::PointsMode::Share);
            EXPECT_EQ(judged.verdict, verdict) << "exit " << end.exitCode;
            EXPECT_EQ(judged.comment, "said");
            const bool leavesOutput = engine::NamesArg(row->interactorArgs, JuryArg::Output);
            EXPECT_EQ(ContentOf(interaction.Folder().Path() + engine::Interaction::kOutputName),
                      leavesOutput ? "output\n" : "");
        }
    }
}

// What the rows themselves must hold for the code that reads them.
TEST(CheckerConventions, EveryRowIsWhole) {
    for (const CheckerConvention* row : RowsUnderTest()) {
        SCOPED_TRACE(row->name);
        // Its files live in the folder its programs are given.
        if (row->messageFile != nullptr || row->scoreFile != nullptr) {
            EXPECT_TRUE(engine::NamesArg(row->checkerArgs, JuryArg::FeedbackDir));
            EXPECT_TRUE(engine::NamesArg(row->interactorArgs, JuryArg::FeedbackDir));
        }
        // Points come from somewhere when an exit code brings them.
        bool points = false;
        for (const engine::JuryExit& exit : row->exits)
            points = points || (exit.verdict >= 0 && exit.points != JuryPoints::None);
        if (points) {
            EXPECT_TRUE(row->scoreFile != nullptr || row->pointsPrefix != nullptr);
        }
        EXPECT_EQ(engine::JuryExitOf(*row, kMisled), nullptr);
        EXPECT_TRUE(engine::NamesArg(row->checkerArgs, JuryArg::Input));
        EXPECT_TRUE(engine::NamesArg(row->checkerArgs, JuryArg::Answer));
    }
}

// checker_style names each row, and a name of none is refused with the list.
TEST(CheckerConventions, TheSettingsFileNamesEachRow) {
    const auto rows = engine::CheckerConventions();
    for (size_t i = 0; i < rows.size(); ++i) {
        engine::CheckerStyle style = engine::CheckerStyle::Kattis;
        if (i == static_cast<size_t>(style)) style = engine::CheckerStyle::Testlib;
        EXPECT_EQ(engine::ParseCheckerStyle(rows[i].name, style), "");
        EXPECT_EQ(static_cast<size_t>(style), i);
        EXPECT_STREQ(engine::CheckerStyleText(style), rows[i].name);
        EXPECT_EQ(&engine::ConventionOf(style), &rows[i]);
    }
    engine::CheckerStyle style = engine::CheckerStyle::Kattis;
    EXPECT_EQ(engine::ParseCheckerStyle("Testlib", style),
              platform::Cp1251Text("testlib или kattis"));
    EXPECT_EQ(style, engine::CheckerStyle::Kattis);
}

}  // namespace
