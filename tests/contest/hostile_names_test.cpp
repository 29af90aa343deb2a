// Participant names are folder names, which the participants may choose: in
// standings.csv one that a spreadsheet would run as a formula is text, and
// every other name reads back as it is; on the jury's terminal the control
// characters of a name are shown, not obeyed.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "contest/exit_status.h"
#include "contest_fixture.h"
#include "csv_reader.h"
#include "platform/charset.h"

namespace {

TEST(FormulaNames, ReadBackAsTextWhileOrdinaryNamesStayAsTheyAre) {
    // Name -> the field a CSV reader must give back.
    const std::map<std::string, std::string> kNames = {
        {"=HYPERLINK(\"x\")", "'=HYPERLINK(\"x\")"},
        {"@SUM(1+1)", "'@SUM(1+1)"},
        {"+1", "'+1"},
        {"-2", "'-2"},
        {"\tcmd", "'\tcmd"},
        {"smith, \"jr\"", "smith, \"jr\""},
        {"o'neil", "o'neil"},
        {"a=b", "a=b"},
    };
    ContestFolder folder;
    for (const auto& [name, field] : kNames)
        folder.Write("subs/" + name + "/sum", kSumScript, true);
    ProcessRun run = folder.Run({"subs"});
    ASSERT_EQ(run.exitCode, contest::kAllGraded) << run.err;

    std::string csv = folder.Read("results/standings.csv");
    std::vector<std::vector<std::string>> records;
    ASSERT_TRUE(ReadCsv(csv, records)) << csv;
    ASSERT_EQ(records.size(), kNames.size() + 1) << csv;
    EXPECT_EQ(records[0], (std::vector<std::string>{"participant", "sum", "twice", "total"}));
    std::map<std::string, std::vector<std::string>> rows;
    for (size_t i = 1; i < records.size(); ++i) {
        ASSERT_EQ(records[i].size(), 4u) << csv;
        const std::string& first = records[i][0];
        EXPECT_EQ(std::string("=+-@\t\r").find(first.substr(0, 1)), std::string::npos)
            << "a spreadsheet would run " << first;
        rows[first] = records[i];
    }
    for (const auto& [name, field] : kNames)
        EXPECT_EQ(rows[field], (std::vector<std::string>{field, "60", "", "60"})) << name << "\n"
                                                                                  << csv;
}

// A warning that names a participant whose folder name holds escape
// sequences, on a terminal: only the progress line's own carriage returns
// and erase sequences are obeyed.
TEST(HostileNames, AreShownWithTheirControlsOnTheTerminal) {
    ContestFolder folder;
    const std::string who = "evil\x1b]0;pwned\x07\x1b[2J";
    folder.Write("subs/" + who + "/sum", kSumScript, true);
    folder.Write("subs/" + who + "/sum.sh", kSumScript);
    ProcessRun run =
        RunProcess({ContestProgram(), "subs"}, {.workDir = folder.Root(),
                                                .terminal = OnTerminal::OutputAndErrors,
                                                .limit = std::chrono::minutes(3)});
    ASSERT_EQ(run.exitCode, contest::kAllGraded) << run.out;
    std::string shown = run.out;
    for (const std::string own : {"\x1b[K", "\r"})
        for (size_t at = shown.find(own); at != std::string::npos; at = shown.find(own, at))
            shown.erase(at, own.size());
    EXPECT_NE(shown.find("evil^[]0;pwned^G^[[2J/sum"), std::string::npos) << shown;
    EXPECT_TRUE(platform::IsValidUtf8(shown));
    for (char c : shown)
        EXPECT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= 0x20)
            << int(c) << " in " << shown;
}

}  // namespace
