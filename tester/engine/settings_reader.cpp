#include "engine/settings_reader.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/plural.h"
#include "engine/settings_parser.h"
#include "engine/settings_text.h"
#include "engine/task_names.h"
#include "engine/texts.h"
#include "engine/time_limit.h"
#include "platform/charset.h"
#include "platform/files.h"

namespace engine {

namespace {

// What refuses the file: the line it names (0: none), what is wrong and
// the box it belongs in.
struct Problem {
    int line = 0;
    std::string text;
    Prompt prompt = Prompt::BadSettings;

    bool Found() const { return !text.empty(); }
};

const PluralForms kTests{"тест", "теста", "тестов"};

// The tests as a count in words: "12 тестов" (code page 1251).
std::string TestsText(int count) {
    return std::to_string(count) + " " + Text(PluralForm(count, kTests));
}

// item: the number of tests as the file writes it.
std::string CountProblem(std::string_view item) {
    std::string text =
        Text("Количество тестов должно быть числом от 1 до ") + std::to_string(MAX_TESTS);
    return item.empty() ? text : text + ": " + ShownItem(item);
}

// Reads the number of tests, a whole item.
Problem ReadCount(SettingsParser& parser, int& count) {
    const int line = parser.PendingLine();
    std::string_view item = parser.PendingItem();
    parser.Integer(count);
    if (parser.Failed() || !parser.ItemEnded()) {
        parser.Fail();
        return {line, CountProblem(item)};
    }
    if (count < 1 || count > MAX_TESTS) return {line, CountProblem(std::to_string(count))};
    return {};
}

// Reads the time limit into ms (untouched on failure), a whole item; a
// decimal comma is read as the point.
Problem ReadTimeLimit(SettingsParser& parser, long long& ms) {
    if (parser.Failed()) return {};
    const int line = parser.PendingLine();
    std::string_view whole = parser.PendingItem();
    std::string number(parser.Decimal());
    std::replace(number.begin(), number.end(), ',', '.');
    if (!number.empty() && number[0] == '+') number.erase(0, 1);
    int read = 0;
    if (!parser.Failed() && parser.ItemEnded() && ParseTimeLimitMs(number, read)) {
        ms = read;
        return {};
    }
    parser.Fail();  // as a malformed integer would: nothing after it is read
    return {line, Text("Время тестирования должно быть числом секунд от 0.001 до ") +
                      std::to_string(kLongestTimeLimit) +
                      Text(", например 2, 1.5 или 1,5 (не больше трёх знаков после точки "
                           "или запятой): ") +
                      ShownItem(whole)};
}

Problem LongName(int line, const std::string& word) {
    return {line, Text("Имя длиннее 24 символов:\n") + ShownItem(word), Prompt::LongNameInSettings};
}

// Reads a name, what: which name (code page 1251), for the message.
Problem ReadName(SettingsParser& parser, std::string& name, const std::string& what) {
    const int line = parser.PendingLine();
    const bool failedBefore = parser.Failed();
    parser.Word(name, NAME_SIZE);  // emptied in the failed state, as the dialog's buffers were
    if (failedBefore || !parser.Failed()) return {};
    if (!parser.LongWord().empty()) return LongName(line, parser.LongWord());
    return {line, Text("Файл кончился, а ожидалось: ") + what};
}

// Reads a test's points or group, a whole integer item.
Problem ReadNumber(SettingsParser& parser, int& value, const std::string& expected) {
    if (parser.Failed()) return {};  // value keeps what it had, as the dialog's buffers did
    const int line = parser.PendingLine();
    std::string_view item = parser.PendingItem();
    parser.Integer(value);
    if (!parser.Failed() && parser.ItemEnded()) return {};
    parser.Fail();
    if (item.empty()) return {line, Text("Файл кончился, а ожидалось: ") + expected};
    return {line, Text("Ожидалось: ") + expected + Text(", а в файле: ") + ShownItem(item)};
}

// The end of the file before test k + 1 of count.
std::string ShortFile(int k, int count) {
    return Text("Первая строка обещает ") + TestsText(count) + Text(", а в файле описано ") +
           std::to_string(k) + Text(" (строка теста: входной файл, ответ жюри, баллы, группа)");
}

std::string OfTest(const char* what, int k) { return Text(what) + std::to_string(k + 1); }

// Reads test k: input, answer, points, group.
Problem ReadTest(SettingsParser& parser, SettingsTest& test, int k, int count) {
    const bool ended = !parser.Failed() && parser.PendingItem().empty();
    const int line = parser.PendingLine();
    Problem items[] = {
        ReadName(parser, test.input, OfTest("имя входного файла теста ", k)),
        ReadName(parser, test.answer, OfTest("имя файла ответа жюри теста ", k)),
        ReadNumber(parser, test.points, OfTest("целое число — баллы теста ", k)),
        ReadNumber(parser, test.group, OfTest("номер группы от 0 до 9 теста ", k)),
    };
    if (ended) return {line, ShortFile(k, count)};
    for (const Problem& problem : items)
        if (problem.Found()) return problem;
    return {};
}

// Reads the test entries into settings; lines[k] gets the line of test k.
Problem ReadTests(SettingsParser& parser, TaskSettings& settings, std::vector<int>& lines) {
    const int entries = settings.Entries();
    if (static_cast<int>(settings.tests.size()) < entries) settings.tests.resize(entries);
    lines.assign(entries, 0);
    Problem first;
    for (int k = 0; k < entries; ++k) {
        lines[k] = parser.PendingLine();
        Problem problem = ReadTest(parser, settings.tests[k], k, settings.testCount);
        if (!first.Found()) first = std::move(problem);
    }
    return first;
}

// A name the file gives for a task file or a test file, at line.
Problem NameProblem(int line, const std::string& name) {
    std::string problem = UnmappableName(name);
    return {problem.empty() ? 0 : line, problem};
}

// The task's own file names are placed in the work folder: plain names. A
// name with a folder is most often a test's, where a line of the task's
// names is missing, so it is told before the tests it shifted.
Problem TaskNamesProblem(const TaskSettings& settings, const int lines[2]) {
    const std::string* names[2] = {&settings.inputName, &settings.outputName};
    const char* what[2] = {"Имя входного файла задачи", "Имя выходного файла задачи"};
    for (int k = 0; k < 2; ++k) {
        if (Problem problem = NameProblem(lines[k], *names[k]); problem.Found()) return problem;
        if (names[k]->empty() || IsPlainFileName(*names[k])) continue;
        return {lines[k], std::string(Text(what[k])) +
                              Text(" должно быть именем файла без папки (его кладут в рабочую "
                                   "папку), а в файле: ") +
                              *names[k] + Text(" — может быть, пропущена строка с этим именем?")};
    }
    return {};
}

// The first problem of the test entries: unmappable names, negative points,
// groups out of range.
Problem EntriesProblem(const TaskSettings& settings, const std::vector<int>& lines) {
    for (int k = 0; k < settings.Entries(); ++k) {
        const SettingsTest& test = settings.tests[k];
        for (const std::string* name : {&test.input, &test.answer})
            if (Problem problem = NameProblem(lines[k], *name); problem.Found()) return problem;
        if (std::string problem = NegativePoints(k, test.points); !problem.empty())
            return {lines[k], problem};
        // 9, or the file's group_count; a refused tail is the file's problem.
        const int most = settings.options.MostGroup();
        if (settings.optionsProblem.empty() && (test.group < 0 || test.group > most))
            return {lines[k], std::string(Text("Номер группы должен быть от 0 до ")) +
                                  std::to_string(most) + OfTest(" у теста ", k) + ": " +
                                  std::to_string(test.group)};
    }
    return {};
}

// Whether a test entry (two words and two whole integers) stands where the
// parser does; parser is a copy, which this moves on past it.
bool TakesTestEntry(SettingsParser& parser) {
    std::string input, answer;
    int points = 0, group = 0;
    parser.Word(input, NAME_SIZE);
    parser.Word(answer, NAME_SIZE);
    parser.Integer(points);
    if (parser.Failed() || !parser.ItemEnded()) return false;
    parser.Integer(group);
    return !parser.Failed() && parser.ItemEnded();
}

// After the N tests: more test entries (N smaller than the list), or a word
// that looks like a misspelt option. A tail of free text is no problem.
Problem TailProblem(const SettingsParser& parser, int count) {
    std::string_view first = parser.PendingItem();
    if (first.empty() || IsOptionName(first)) return {};
    SettingsParser probe = parser;
    int more = 0;
    while (TakesTestEntry(probe)) ++more;
    if (more > 0)
        return {parser.PendingLine(),
                Text("Первая строка обещает ") + TestsText(count) + Text(", а в файле после них ") +
                    Text(more == 1 ? "описан ещё один тест" : "описаны ещё тесты") +
                    Text(" (всего ") + TestsText(count + more) +
                    Text("): исправьте количество тестов в первой строке")};
    const char* near = NearOptionName(first);
    if (near == nullptr) return {};
    return {parser.PendingLine(), Text("Неизвестный параметр: ") + ShownItem(first) +
                                      Text(" (может быть, ") + near + "?)"};
}

std::string InFile(const std::string& path, int line, const std::string& problem) {
    std::string place = std::string(Text("Файл с настройками ")) + path;
    if (line > 0) place += Text(", строка ") + std::to_string(line);
    return place + ":\n" + problem;
}

SettingsOutcome Refused(const std::string& path, const Problem& problem) {
    return {SettingsRead::Refused, problem.prompt, InFile(path, problem.line, problem.text)};
}

// The options tail where the parser stands, and what the options say of the
// groups the tests have.
void ReadOptions(SettingsParser& parser, const std::string& path, TaskSettings& settings) {
    settings.options = TaskOptions{};
    Problem problem;
    if (!parser.Failed()) problem = TailProblem(parser, settings.testCount);
    if (!problem.Found()) {
        problem.text = ReadTaskOptions(parser, settings.options);
        problem.line = parser.LastLine();
    }
    if (!problem.Found()) {
        std::vector<int> groups(settings.Entries());
        for (size_t k = 0; k < groups.size(); ++k) groups[k] = settings.tests[k].group;
        problem = {0, GroupOptionsProblem(settings.options, groups.data(), settings.Entries())};
    }
    if (problem.Found()) settings.options = TaskOptions{};
    settings.optionsProblem = problem.Found() ? InFile(path, problem.line, problem.text) : "";
}

Problem FirstOf(std::initializer_list<const Problem*> problems) {
    for (const Problem* problem : problems)
        if (problem->Found()) return *problem;
    return {};
}

}  // namespace

std::string UnmappableName(const std::string& name) {
    std::string utf8;
    if (platform::Cp1251ToUtf8(name, utf8)) return {};
    return std::string(Text("Имя содержит знак, которого нет в кодовой странице 1251:\n")) + name;
}

std::string NegativePoints(int k, int points) {
    if (points >= 0) return {};
    return std::string(Text("Баллы теста ")) + std::to_string(k + 1) +
           Text(" не могут быть отрицательными: ") + std::to_string(points);
}

SettingsOutcome ReadTaskSettings(const std::string& path, TaskSettings& settings) {
    std::string bytes, content, badItem;
    if (platform::ReadWholeFile(path, bytes) != platform::FileError::None)
        return {SettingsRead::NotOpened, Prompt::NoSettingsFile,
                std::string(Text("Нет файла с настройками\n")) + path};
    if (!SettingsText(bytes, content, badItem))
        return Refused(path,
                       {0, Text("Имя содержит знак, которого нет в кодовой странице 1251:\n") +
                               ShownItem(badItem)});
    SettingsParser parser(content);
    const Problem count = ReadCount(parser, settings.testCount);
    const Problem time = ReadTimeLimit(parser, settings.timeLimitMs);
    int nameLines[2] = {};
    nameLines[0] = parser.PendingLine();
    const Problem input = ReadName(parser, settings.inputName, Text("имя входного файла задачи"));
    nameLines[1] = parser.PendingLine();
    const Problem output =
        ReadName(parser, settings.outputName, Text("имя выходного файла задачи"));
    std::vector<int> lines;
    const Problem tests = ReadTests(parser, settings, lines);
    ReadOptions(parser, path, settings);
    Problem problem = FirstOf({&count, &time, &input, &output});
    if (!problem.Found()) problem = TaskNamesProblem(settings, nameLines);
    if (!problem.Found()) problem = tests;
    if (!problem.Found()) problem = EntriesProblem(settings, lines);
    if (problem.Found()) return Refused(path, problem);
    if (!settings.optionsProblem.empty())
        return {SettingsRead::Refused, Prompt::BadSettings, settings.optionsProblem};
    return {};
}

}  // namespace engine
