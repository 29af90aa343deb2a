// A whole contest through the real tarnwell-contest: every language, the
// broken and hostile submissions, the files a job leaves, and reruns.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "contest/exit_status.h"
#include "contest_fixture.h"
#include "engine/protocol_format.h"
#include "platform/charset.h"

namespace {

using nlohmann::json;

json ReadJson(const ContestFolder& folder, const std::string& name) {
    return json::parse(folder.Read(name), nullptr, false);
}

std::vector<int> Verdicts(const json& record) {
    std::vector<int> verdicts;
    for (const json& test : record["tests"])
        verdicts.push_back(test["verdict"].is_number() ? test["verdict"].get<int>() : -1);
    return verdicts;
}

// The first line of a job's protocol, in UTF-8.
std::string ProtocolHeader(const ContestFolder& folder, const std::string& name) {
    std::string text;
    if (engine::DecodeProtocol(folder.Read(name), text) != platform::FileError::None)
        return "<not a protocol>";
    return platform::ToUtf8(text.substr(0, text.find("\r\n")));
}

class SampleContest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!Installed("/usr/bin/fpc")) GTEST_SKIP() << "no /usr/bin/fpc (Debian's fp-compiler)";
        WriteSampleContest(folder_);
    }
    ContestFolder folder_;
};

TEST_F(SampleContest, StandingsAndTheFilesOfEveryJob) {
    ProcessRun run = folder_.Run({"-j", "4", "subs"});
    ASSERT_EQ(run.exitCode, contest::kAllGraded) << run.err;
    EXPECT_EQ(folder_.Read("results/standings.csv"), kSampleStandings);
    EXPECT_NE(run.err.find("alice/notes.txt: нет задачи"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("bob/sum.cs: нет языка для .cs"), std::string::npos) << run.err;

    json compiled = ReadJson(folder_, "results/alice/sum.json");
    EXPECT_EQ(Verdicts(compiled), (std::vector<int>{0, 0, 0}));
    for (const json& test : compiled["tests"]) {
        EXPECT_TRUE(test["wall_ms"].is_number()) << test;
        EXPECT_TRUE(test["cpu_ms"].is_number()) << test;
    }
    json refused = ReadJson(folder_, "results/bob/twice.json");
    EXPECT_EQ(refused["outcome"], "compilation error");
    EXPECT_EQ(Verdicts(refused), (std::vector<int>{15, 15}));
    EXPECT_EQ(refused["tests"][0]["message"], "Ошибка компиляции");
    EXPECT_NE(folder_.Read("results/bob/twice.compile.txt").find("undeclared"), std::string::npos);
    // A job's protocol names the task beside the program, run or refused.
    EXPECT_EQ(ProtocolHeader(folder_, "results/bob/twice.res"),
              "Программа twice.cpp, задача twice.prm");
    EXPECT_EQ(ProtocolHeader(folder_, "results/alice/sum.res"), "Программа sum, задача sum.prm");

    EXPECT_EQ(Verdicts(ReadJson(folder_, "results/erin/sum.json")), (std::vector<int>{9, 9, 9}));
    EXPECT_EQ(Verdicts(ReadJson(folder_, "results/frank/sum.json")), (std::vector<int>{3, 3, 3}))
        << "the cheater reached the jury's answers";
    EXPECT_EQ(Verdicts(ReadJson(folder_, "results/dave/sum.json")), (std::vector<int>{0, 0, 6}));
    for (const char* file : {"sum.json", "sum.res", "sum.log", "sum.compile.txt"})
        EXPECT_TRUE(folder_.Exists(std::string("results/carol/") + file)) << file;
    EXPECT_FALSE(folder_.Exists("Logfile.txt")) << "a job wrote the shared run log";
}

TEST_F(SampleContest, ARerunKeepsCompleteJobsAndRegradesAChangedSubmission) {
    ASSERT_EQ(folder_.Run({"-j", "4", "subs"}).exitCode, contest::kAllGraded);
    std::string kept = folder_.Read("results/alice/sum.json");

    ProcessRun again = folder_.Run({"-j", "4", "subs"});
    EXPECT_NE(again.err.find("Проверено сейчас: 0 заданий, сохранено с прошлого раза: 10"),
              std::string::npos)
        << again.err;
    EXPECT_EQ(folder_.Read("results/standings.csv"), kSampleStandings);

    folder_.Write("subs/dave/sum.py",
                  "a, b = map(int, open('sum.in').read().split())\n"
                  "open('sum.out', 'w').write(str(a + b) + '\\n')\n");
    folder_.Write("results/alice/sum.json", kept.substr(0, kept.size() / 2));  // a torn record
    ProcessRun changed = folder_.Run({"-j", "4", "subs"});
    EXPECT_NE(changed.err.find("Проверено сейчас: 2 задания, сохранено с прошлого раза: 8"),
              std::string::npos)
        << changed.err;
    std::string csv = folder_.Read("results/standings.csv");
    EXPECT_NE(csv.find("\ndave,60,,60\n"), std::string::npos) << csv;
    json regraded = ReadJson(folder_, "results/alice/sum.json");
    EXPECT_EQ(regraded["sum"], 60);
    EXPECT_EQ(regraded["key"], json::parse(kept)["key"]);
}

}  // namespace

namespace {

// A participant is whatever the folder is called: names code page 1251
// cannot hold, names that look like options, names the CSV must quote.
TEST(Participants, AnyFolderNameIsAParticipant) {
    ContestFolder folder;
    for (const char* who : {"王小明", "-j 9", "o'neil, \"jr\""})
        folder.Write(std::string("subs/") + who + "/sum.c", kSumC);
    ProcessRun run = folder.Run({"subs"});
    ASSERT_EQ(run.exitCode, contest::kAllGraded) << run.err;
    EXPECT_EQ(folder.Read("results/standings.csv"),
              "participant,sum,twice,total\n\"'-j 9\",60,,60\n\"o'neil, \"\"jr\"\"\",60,,60\n"
              "王小明,60,,60\n");
}

}  // namespace

namespace {

// The sandbox is what keeps the jury's answers from the cheater: without it
// (for programs a jury trusts) the same submission reads them.
TEST(Participants, NoSandboxTrustsTheProgramWithTheJurysFiles) {
    ContestFolder folder;
    folder.Write("subs/frank/sum.c", CheaterSource(folder.Root()));
    ASSERT_EQ(folder.Run({"-o", "boxed", "subs"}).exitCode, contest::kAllGraded);
    ProcessRun open = folder.Run({"-o", "open", "--no-sandbox", "subs"});
    ASSERT_EQ(open.exitCode, contest::kAllGraded) << open.err;
    EXPECT_EQ(folder.Read("boxed/standings.csv"), "participant,sum,twice,total\nfrank,0,,0\n");
    EXPECT_EQ(folder.Read("open/standings.csv"), "participant,sum,twice,total\nfrank,60,,60\n");
}

}  // namespace

namespace {

// The records and results.json say why a group scored nothing, as the run's
// JSON does.
TEST(Groups, WhyAGroupScoredNothingIsInTheRecordsAndTheResults) {
    ContestFolder folder;
    folder.Write("sum.prm", folder.Read("sum.prm") + "groups complete\n");
    folder.Write("subs/dave/sum.py",
                 "a, b = map(int, open('sum.in').read().split())\n"
                 "open('sum.out', 'w').write(str(a + b if a < 100 else 0) + '\\n')\n");
    ProcessRun run = folder.Run({"subs"});
    ASSERT_EQ(run.exitCode, contest::kAllGraded) << run.err;
    json record = ReadJson(folder, "results/dave/sum.json");
    ASSERT_TRUE(record["groups"].is_array()) << record.dump();
    ASSERT_EQ(record["groups"].size(), 1u) << record.dump();
    EXPECT_EQ(record["groups"][0]["reason"], "incomplete") << record.dump();
    EXPECT_EQ(record["groups"][0]["points"], 0) << record.dump();
    json results = ReadJson(folder, "results/results.json");
    EXPECT_NE(results.dump().find("\"incomplete\""), std::string::npos) << results.dump();
    EXPECT_NE(folder.Read("results/standings.html").find("не засчитана"), std::string::npos);
}

}  // namespace

namespace {

// A task's grader scores its groups in the contest as in a run: the
// standings total holds its points, and a grader that fails leaves its
// group nothing, said in the records and on the page.
TEST(Groups, AGradersPointsAreTheStandingsAndItsFailureIsSaid) {
    struct Case {
        const char* grader;
        const char* standings;  // the line of the participant
        const char* reason;     // group 1's in the record; "": none
        const char* page;       // what the page's data holds of it
    } cases[] = {
        {"#!/bin/sh\ncat >/dev/null\necho AC 35\n", "erin,45,,45\n", "", "\"verdict\":\"AC\""},
        {"#!/bin/sh\ncat >/dev/null\necho WA 35\n", "erin,10,,10\n", "grader",
         "\"verdict\":\"WA\""},
        {"#!/bin/sh\ncat >/dev/null\nexit 2\n", "erin,10,,10\n", "grader_failed",
         "оценщик завершился с кодом 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grader);
        ContestFolder folder;
        folder.Write("sum.prm", folder.Read("sum.prm") + "grader grade\n");
        folder.Write("grade", c.grader, true);
        folder.Write("subs/erin/sum.c", kSumC);
        ProcessRun run = folder.Run({"subs"});
        ASSERT_EQ(run.exitCode, contest::kAllGraded) << run.err;
        EXPECT_NE(folder.Read("results/standings.csv").find(c.standings), std::string::npos)
            << folder.Read("results/standings.csv");
        json record = ReadJson(folder, "results/erin/sum.json");
        ASSERT_EQ(record["groups"].size(), 1u) << record.dump();
        const json& reason = record["groups"][0]["reason"];
        EXPECT_EQ(reason.is_string() ? reason.get<std::string>() : "", c.reason) << record.dump();
        EXPECT_NE(folder.Read("results/standings.html").find(c.page), std::string::npos);
    }
}

}  // namespace
