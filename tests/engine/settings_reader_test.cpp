// Reading settings files into the dialog's buffers.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/message_box.h"
#include "engine/params_engine.h"
#include "engine/settings_writer.h"
#include "engine/task_document.h"
#include "engine/texts.h"
#include "engine/time_limit.h"
#include "support/recording_params.h"
#include "support/task_entry.h"
#include "support/temp_dir.h"

using engine::BoxAnswer;
using engine::MAX_TESTS;
using engine::ParamsEngine;
using engine::Prompt;
using engine::Text;

namespace {

using Reader = RecordingParams;

// What a read should leave in inForce. The limit is in the dialog's whole seconds, so 1.5 is
// expected as 2. Both lists hold two entries a test: for test k these are 2k and 2k + 1.
struct Expected {
    int count, limit;
    std::string input, output;
    std::vector<std::string> names;  // test input and jury names, in turn
    std::vector<int> numbers;        // points and groups, in turn
};

// Compares as many tests as names has pairs, and numbers must be at least as long. Tests beyond
// those are not looked at, even when the count is larger, so a case lists the ones it cares about.
void Check(const Reader& r, const Expected& e, const std::string& label) {
    EXPECT_EQ(r.inForce.testCount, e.count) << label;
    EXPECT_EQ(engine::WholeSeconds(r.inForce.timeLimitMs), e.limit) << label;
    EXPECT_EQ(r.inForce.inputName, e.input.c_str()) << label;
    EXPECT_EQ(r.inForce.outputName, e.output.c_str()) << label;
    for (size_t k = 0; k < e.names.size() / 2; ++k) {
        EXPECT_EQ(r.inForce.Test(k).input, e.names[2 * k].c_str()) << label << " test " << k;
        EXPECT_EQ(r.inForce.Test(k).answer, e.names[2 * k + 1].c_str()) << label << " test " << k;
        EXPECT_EQ(r.inForce.Test(k).points, e.numbers[2 * k]) << label << " test " << k;
        EXPECT_EQ(r.inForce.Test(k).group, e.numbers[2 * k + 1]) << label << " test " << k;
    }
}

struct ReadCase {
    const char* label;
    std::string content;
    Expected expected;
};

TEST(ReadSettingsFile, ItemsWhereverTheLinesBreak) {
    // Six layouts must give this one result, since the items count and not the lines. For test 0
    // the names are 1.in and 1.ans with 5 points in group 1.
    const Expected two{2, 3, "a.in", "a.out", {"1.in", "1.ans", "2.in", "2.ans"}, {5, 1, 10, 2}};
    // The row with the zero byte gives its length, 18, because a string made from the literal
    // alone would stop at that byte. The 15 characters before it are a whole file; the 9 after it
    // must not be read.
    const ReadCase cases[] = {
        {"conventional", "2 3\na.in\na.out\n1.in 1.ans 5 1\n2.in 2.ans 10 2\n", two},
        {"one line", "2 3 a.in a.out 1.in 1.ans 5 1 2.in 2.ans 10 2", two},
        {"crlf and tabs", "2\t3\r\na.in\r\na.out\r\n1.in\t1.ans 5 1\r\n\v2.in 2.ans\f10 2\r\n",
         two},
        {"extra items ignored", "2 3 a.in a.out 1.in 1.ans 5 1 2.in 2.ans 10 2 junk 7 8", two},
        {"signs",
         "1 +3 a.in a.out 1.in 1.ans +5 -0",
         {1, 3, "a.in", "a.out", {"1.in", "1.ans"}, {5, 0}}},
        {"decimal comma in the time limit",
         "1 1,5 a b x.in x.ans 4 0",
         {1, 2, "a", "b", {"x.in", "x.ans"}, {4, 0}}},  // the dialog's whole seconds
        {"a tail of free text",
         "1 3 a b x.in x.ans 4 0\nЗадача о деньгах: input два числа",
         {1, 3, "a", "b", {"x.in", "x.ans"}, {4, 0}}},
        {"zero byte ends content",
         std::string("1 2 a b c d 3 4\0 9", 18),
         {1, 2, "a", "b", {"c", "d"}, {3, 4}}},
        {"windows-1251 names",
         "1 1 \xe2\xf5\xee\xe4 b c d 3 4",
         {1, 1, "\xe2\xf5\xee\xe4", "b", {"c", "d"}, {3, 4}}},
    };
    TempDir dir;
    for (const ReadCase& c : cases) {
        // A new reader for each row: values from an earlier row would hide an item that was not
        // read.
        Reader r;
        r.settingsPath = dir.Write("t.prm", c.content);
        EXPECT_TRUE(r.ReadSettingsFile());
        Check(r, c.expected, c.label);
        EXPECT_TRUE(r.messages.empty()) << c.label;
    }
    // Check sees only whole seconds, and 2 would also fit a limit of 1.7. The milliseconds show
    // that the digit after the comma was really used.
    Reader comma;
    comma.settingsPath = dir.Write("t.prm", "1 1,5 a b x.in x.ans 4 0");
    ASSERT_TRUE(comma.ReadSettingsFile());
    EXPECT_EQ(comma.inForce.timeLimitMs, 1500) << "the comma is the decimal sign";
}

// After the first item that does not fit, nothing later is stored, even if it would fit its place.
// Names not reached come out empty, whereas numbers not reached keep what they had.
TEST(ReadSettingsFile, AFailedItemFailsEveryLaterOne) {
    TempDir dir;
    Reader r;
    // 77 and 88 are put into the second test beforehand, so that numbers left alone can be told
    // from numbers set to zero.
    Entry(r.inForce, 1).points = 77;
    Entry(r.inForce, 1).group = 88;
    // Three items per test: the second test's input name is taken for a group.
    r.settingsPath = dir.Write("t.prm", "2 1\na.in\na.out\nt1.in t1.ans 5\nt2.in t2.ans 10\n");
    EXPECT_FALSE(r.ReadSettingsFile());
    Check(r, {2, 1, "a.in", "a.out", {"t1.in", "t1.ans", "", ""}, {5, 0, 77, 88}}, "three items");
    EXPECT_EQ(r.messages, std::vector<std::string>{Text("Файл с настройками ") + r.settingsPath +
                                                   Text(", строка 5:\nОжидалось: номер группы от "
                                                        "0 до 9 теста 1, а в файле: t2.in")});

    // 2147483648 is 2^31, one more than a 32-bit int holds. The count before it is stored, the
    // limit stays 0, and a and b are not taken as names although they are valid.
    Reader overflow;
    overflow.settingsPath = dir.Write("t.prm", "1 2147483648 a b");
    overflow.ReadSettingsFile();
    Check(overflow, {1, 0, "", "", {"", ""}, {0, 0}}, "overflow");
}

TEST(ReadSettingsFile, ShortAndEmptyFilesKeepOldNumbers) {
    TempDir dir;
    Reader r;
    // Three tests are promised and one is described. The count stays 3, and the two tests without
    // data have empty names and zero numbers.
    r.settingsPath = dir.Write("t.prm", "3 4 a b 1.in 1.ans 5 6");
    EXPECT_FALSE(r.ReadSettingsFile());
    Check(r, {3, 4, "a", "b", {"1.in", "1.ans", "", "", "", ""}, {5, 6, 0, 0, 0, 0}}, "short");
    // The same reader goes on to a blank file. The names are emptied, but the count, the limit and
    // the numbers of the first file remain, so after a refusal inForce can mix two files.
    r.settingsPath = dir.Write("t.prm", " \r\n ");
    EXPECT_FALSE(r.ReadSettingsFile());
    Check(r, {3, 4, "", "", {"", "", "", ""}, {5, 6, 0, 0}}, "blank");
    // The messages were not cleared between the reads, so there is one for each file.
    EXPECT_EQ(r.messages.size(), 2u) << "each file refused";
    // A count of 0 or below is stored as it is, but no test is read for it: the name is empty and
    // the 9 points set before are still there.
    for (const char* n : {"0", "-4"}) {
        Reader none;
        Entry(none.inForce, 0).points = 9;
        none.settingsPath = dir.Write("t.prm", std::string(n) + " 1 a b x y 1 1");
        none.ReadSettingsFile();
        EXPECT_EQ(none.inForce.testCount, std::atoi(n));
        EXPECT_EQ(none.inForce.Test(0).input, "");
        EXPECT_EQ(none.inForce.Test(0).points, 9);
    }
}

// Each way a file may say something else than it means is refused, naming
// the line and what was expected there: the file is never guessed at.
TEST(ReadSettingsFile, EveryMisreadingIsRefusedNamingItsLine) {
    const std::string head = "2 1\na.in\na.out\nt/1.in t/1.ans 5 1\nt/2.in t/2.ans 10 2\n";
    struct {
        const char* label;
        std::string content;
        int line;
        const char* message;  // UTF-8: the start of what follows the file and line
    } cases[] = {
        {"count run into letters", "2x 1\na\nb\n", 1, "Количество тестов должно быть числом"},
        {"time limit run into letters", "1 1.5s a b c d 1 0", 1,
         "Время тестирования должно быть числом секунд от 0.001 до 214748, например 2, 1.5 или "
         "1,5"},
        {"time limit with letters before", "1 1sec a b c d 1 0", 1, "Время тестирования"},
        {"count larger than the list", "3 1\na\nb\n1 1 1 0\n2 2 1 0\n", 5,
         "Первая строка обещает 3 теста, а в файле описано 2 (строка теста: входной файл, ответ "
         "жюри, баллы, группа)"},
        {"the file ends inside a test", "2 1\na\nb\n1 1 1 0\n2 2\n", 5,
         "Файл кончился, а ожидалось: целое число — баллы теста 2"},
        {"count smaller than the list by one", "1 1\na\nb\n1 1 1 0\n2 2 1 0\n", 5,
         "Первая строка обещает 1 тест, а в файле после них описан ещё один тест (всего 2 теста)"},
        {"count smaller by many",
         "1 1\na\nb\n1 1 1 0\n2 2 1 0\n3 3 1 0\n4 4 1 0\n5 5 1 0\n6 6 1 0\n", 5,
         "Первая строка обещает 1 тест, а в файле после них описаны ещё тесты (всего 6 тестов)"},
        {"eleven promised, more given",
         "11 1 a b" +
             [] {
                 std::string tests;
                 for (int k = 0; k < 12; ++k) tests += "\ni j 1 0";
                 return tests;
             }(),
         13,
         "Первая строка обещает 11 тестов, а в файле после них описан ещё один тест (всего 12 "
         "тестов)"},
        {"misspelt option alone", head + "memroy 64\n", 6,
         "Неизвестный параметр: memroy (может быть, memory?)"},
        {"option in capitals", head + "\n\nMemory 64\n", 8,
         "Неизвестный параметр: Memory (может быть, memory?)"},
        {"option with a colon", head + "memory: 64\n", 6,
         "Неизвестный параметр: memory: (может быть, memory?)"},
        {"misspelt option after a good one", head + "memory 64\nchekcer chk\n", 7,
         "Неизвестный параметр: chekcer (может быть, checker?)"},
        {"output name missing, a test's read in its place",
         "2 1\na.in\nt/1.in t/1.ans 1 0\nt/2.in t/2.ans 1 0\n", 3,
         "Имя выходного файла задачи должно быть именем файла без папки"},
        {"input name with a folder", "1 1\nsub/a.in\na.out\nx y 1 0\n", 2,
         "Имя входного файла задачи должно быть именем файла без папки"},
        {"points run into letters", "1 1\na\nb\nc d 5x 0", 4,
         "Ожидалось: целое число — баллы теста 1, а в файле: 5x"},
        {"points with a decimal comma", "1 1\na\nb\nc d 2,5 0", 4,
         "Ожидалось: целое число — баллы теста 1, а в файле: 2,5"},
        {"group out of range", "1 1\na\nb\nc d 5 10", 4,
         "Номер группы должен быть от 0 до 9 у теста 1: 10"},
        {"a long name on its line", "1 1\na\nb\n\n" + std::string(25, 'n') + " d 5 1", 5,
         "Имя длиннее 24 символов:"},
    };
    TempDir dir;
    for (const auto& c : cases) {
        // A new reader for each row, so that the single message belongs to this content.
        Reader r;
        r.settingsPath = dir.Write("t.prm", c.content);
        EXPECT_FALSE(r.ReadSettingsFile()) << c.label;
        ASSERT_EQ(r.messages.size(), 1u) << c.label;
        // File, line number and the start of the explanation are compared as one text. A right
        // explanation with a wrong line therefore fails as well.
        const std::string start = Text("Файл с настройками ") + r.settingsPath + Text(", строка ") +
                                  std::to_string(c.line) + ":\n" + Text(c.message);
        EXPECT_EQ(r.messages[0].substr(0, start.size()), start) << c.label;
    }
}

// An absent file differs from a blank one: a blank file empties the names, but here even the input
// name keeps its old value, so the file has to be opened before anything is cleared.
TEST(ReadSettingsFile, AMissingFileIsReportedAndChangesNothing) {
    Reader r;
    r.inForce.testCount = 4;
    r.inForce.inputName = "old";
    r.settingsPath = "/no/such/file.prm";
    EXPECT_FALSE(r.ReadSettingsFile());
    EXPECT_EQ(r.messages, std::vector<std::string>{std::string(Text("Нет файла с настройками\n")) +
                                                   "/no/such/file.prm"});
    EXPECT_EQ(r.prompts, std::vector<Prompt>{Prompt::NoSettingsFile});
    EXPECT_EQ(r.inForce.testCount, 4);
    EXPECT_EQ(r.inForce.inputName, "old");
}

TEST(ReadSettingsFile, StaysInsideItsBuffers) {
    TempDir dir;
    Reader longName;
    // One character more than the 24 a name may have.
    std::string name(25, 'n');
    longName.settingsPath = dir.Write("t.prm", "1 1 " + name + " b c d 1 1");
    longName.ReadSettingsFile();
    // A name that is too long is left out, not cut. A shortened name could point to another file
    // without anyone noticing.
    EXPECT_EQ(longName.inForce.inputName, "");
    EXPECT_EQ(longName.inForce.outputName, "");  // reading stopped at the long name
    ASSERT_EQ(longName.messages.size(), 1u);
    // The message holds the name in full, with the character that did not fit, so it can be found
    // in the file.
    EXPECT_NE(longName.messages[0].find(name), std::string::npos);
    EXPECT_EQ(longName.prompts, std::vector<Prompt>{Prompt::LongNameInSettings});

    Reader exact;
    // 24 characters still fit. The count of 0 is refused too, but it does not stop the reading of
    // the limit and the two names after it.
    exact.settingsPath = dir.Write("t.prm", "0 1 " + std::string(24, 'n') + " b");
    exact.ReadSettingsFile();
    EXPECT_EQ(std::string(exact.inForce.inputName), std::string(24, 'n'));
    EXPECT_EQ(exact.inForce.outputName, "b");

    Reader many;
    // The count is stored as written, 50 above the most that is allowed, so it must not be used as
    // the bound of a loop over the tests after a refused read.
    const int count = MAX_TESTS + 50;
    std::string content = std::to_string(count) + " 1 a b";
    for (int k = 0; k < count; ++k) content += " i" + std::to_string(k) + " j 1 1";
    many.settingsPath = dir.Write("t.prm", content);
    many.ReadSettingsFile();
    EXPECT_EQ(many.inForce.testCount, count);
    // The last test within the allowed number, index 999 with the name i999, was still read before
    // the surplus.
    EXPECT_EQ(std::string(many.inForce.Test(MAX_TESTS - 1).input),
              "i" + std::to_string(MAX_TESTS - 1));
}

// The most tests a file may hold go whole through the one reader into the
// dialog's file in force, then with OK into the document, whose task the
// one writer writes back as the file was.
TEST(ReadSettingsFile, AThousandTestsReachTheDocumentWhole) {
    TempDir dir;
    // The text is in the writer's layout, because the last check compares it character by
    // character.
    std::string text = std::to_string(MAX_TESTS) + " 2.25\nt.in\nt.out\n";
    for (int k = 0; k < MAX_TESTS; ++k)
        text += "in/" + std::to_string(k) + " ans/" + std::to_string(k) + " " +
                std::to_string(k % 256) + " " + std::to_string(k % 10) + "\n";
    Reader reader;
    reader.settingsPath = dir.Write("t.prm", text);
    ASSERT_TRUE(reader.ReadSettingsFile()) << reader.messages.front();
    // The order is that of the dialog: take over the file's values, set program and folder, ask
    // CheckForOk, and only then store into the document.
    reader.TakeFileValues();
    // The program is in the work folder itself, so the check for a clash does take place; it
    // passes because t.in and t.out are other names.
    reader.programPath = dir.Write("prog", "");
    std::strcpy(reader.workFolder, dir.Folder().c_str());
    EXPECT_EQ(reader.CheckForOk(), "");
    engine::TaskDocument doc;
    reader.StoreIntoDocument(doc);
    EXPECT_EQ(doc.task.testCount, MAX_TESTS);
    EXPECT_EQ(doc.TimeLimitMs(), 2250);
    EXPECT_EQ(doc.task.Test(MAX_TESTS - 1).input, "in/999");
    EXPECT_EQ(doc.task.Test(MAX_TESTS - 1).points, 999 % 256);
    EXPECT_EQ(doc.task.Test(MAX_TESTS - 1).group, 9);
    // The limit went from 2.25 to 2250 ms and back to 2.25. Equality of the whole text covers the
    // 998 tests that are not looked at singly and more than the last one checked above.
    EXPECT_EQ(engine::SettingsFileText(doc.task), text);
}

}  // namespace
