// Participant names are folder names, which the participants may choose: in
// standings.csv one that a spreadsheet would run as a formula is text, and
// every other name reads back as it is.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "contest_fixture.h"
#include "csv_reader.h"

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
    ASSERT_EQ(run.exitCode, 0) << run.err;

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

}  // namespace
