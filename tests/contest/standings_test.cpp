// The standings from a results folder: order, ties, empty cells, and names
// that must not break the CSV or the page.
#include "contest/standings.h"

#include <gtest/gtest.h>

#include "contest/job_record.h"
#include "support/temp_dir.h"

namespace {

using contest::JobRecord;

class Results : public ::testing::Test {
  protected:
    // A record of tests with these points and verdicts (0 passed).
    void Record(const std::string& who, const std::string& task, std::vector<int> verdicts,
                bool compileError = false) {
        JobRecord record;
        record.participant = who;
        record.task = task;
        record.submission = task + ".cpp";
        record.key = "k";
        record.compileError = compileError;
        record.haveSum = true;
        for (size_t i = 0; i < verdicts.size(); ++i) {
            contest::TestDetail test;
            test.number = static_cast<int>(i) + 1;
            test.verdict = verdicts[i];
            test.message = verdicts[i] == 0 ? "Ok!" : "Wrong";
            test.points = verdicts[i] == 0 ? 10 : 0;
            record.sum += test.points;
            record.tests.push_back(test);
        }
        results_.Write(who + "/" + task + ".json", contest::RecordToJson(record));
        manifest_.jobs.push_back(who + "/" + task);
    }

    contest::Standings Build() { return contest::BuildStandings(manifest_, results_.Folder()); }

    TempDir results_{"contest-results"};
    contest::Manifest manifest_{{{"a", 20}, {"b", 20}}, {}, {}};
};

TEST_F(Results, RowsGoByTotalThenNameAndEmptyCellsStayEmpty) {
    manifest_.participants = {"zoe", "amy", "bo", "cy", "dan"};
    Record("zoe", "a", {0, 0});
    Record("zoe", "b", {0, 1});
    Record("amy", "a", {0, 1});
    Record("amy", "b", {0, 0});
    Record("bo", "a", {1, 1}, true);
    Record("cy", "b", {0, 1});
    manifest_.jobs.push_back("dan/a");  // submitted, not graded yet
    contest::Standings standings = Build();
    EXPECT_EQ(contest::StandingsCsv(standings),
              "participant,a,b,total\namy,10,20,30\nzoe,20,10,30\ncy,,10,10\nbo,0,,0\ndan,,,0\n");
    EXPECT_EQ(contest::Places(standings), (std::vector<int>{1, 1, 3, 4, 4}));
    EXPECT_EQ(standings.pending, std::vector<std::string>{"dan/a"});
}

TEST_F(Results, NamesAreQuotedInTheCsvAndEscapedOnThePage) {
    const std::string hostile = "a,\"b\" <script>alert(1)</script>";
    manifest_.participants = {hostile};
    Record(hostile, "a", {0, 0});
    contest::Standings standings = Build();
    EXPECT_EQ(contest::StandingsCsv(standings),
              "participant,a,b,total\n\"a,\"\"b\"\" <script>alert(1)</script>\",20,,20\n");
    std::string page = contest::StandingsHtml(standings);
    EXPECT_EQ(page.find("<script>alert"), std::string::npos);
    EXPECT_EQ(page.find("</script>\""), std::string::npos) << "a name ends the data block";
    EXPECT_NE(page.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
    for (const char* external : {"http:", "https:", "src=", "href="})
        EXPECT_EQ(page.find(external), std::string::npos) << external;
}

// Task names are settings files' names: the header guards them as it does
// the participants' names.
TEST_F(Results, ATaskNameThatLooksLikeAFormulaIsTextInTheHeader) {
    manifest_.tasks = {{"=1+1", 20}, {"-b", 20}, {"c-d", 20}};
    manifest_.participants = {"@x"};
    Record("@x", "c-d", {0});
    EXPECT_EQ(contest::StandingsCsv(Build()),
              "participant,\"'=1+1\",\"'-b\",c-d,total\n\"'@x\",,,10,10\n");
}

TEST(JobRecords, ATornOrForeignFileIsNoRecord) {
    JobRecord record;
    record.key = "abc";
    record.tests.push_back({1, 0, "Ok!", 5, 0, 3, 2, 100, 0, "5 of 5", "warn\x01<b>\n"});
    std::string text = contest::RecordToJson(record);
    JobRecord back;
    ASSERT_TRUE(contest::RecordFromJson(text, back));
    EXPECT_EQ(back.tests[0].memoryKb, 100);
    EXPECT_EQ(back.tests[0].comment, "5 of 5");
    EXPECT_EQ(back.tests[0].stderrText, "warn\x01<b>\n") << "control bytes survive the record";
    for (const std::string& bad : {text.substr(0, text.size() / 2), std::string("{}"),
                                   std::string("[1, 2]"), std::string("not json")})
        EXPECT_FALSE(contest::RecordFromJson(bad, back)) << bad;
}

}  // namespace
