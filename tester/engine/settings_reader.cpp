#include "engine/settings_reader.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

#include "engine/settings_parser.h"
#include "engine/settings_text.h"
#include "engine/texts.h"
#include "engine/time_limit.h"
#include "platform/charset.h"
#include "platform/files.h"

namespace engine {

namespace {

// Reads the test entries; returns how many of them had their points read.
int ReadTests(SettingsParser& parser, TaskSettings& settings) {
    const int entries = settings.Entries();
    if (static_cast<int>(settings.tests.size()) < entries) settings.tests.resize(entries);
    int pointsRead = 0;
    for (int k = 0; k < entries; ++k) {
        SettingsTest& test = settings.tests[k];
        parser.Word(test.input, NAME_SIZE);
        parser.Word(test.answer, NAME_SIZE);
        parser.Integer(test.points);
        if (!parser.Failed()) pointsRead = k + 1;
        parser.Integer(test.group);
    }
    return pointsRead;
}

// item: the number of tests as the file writes it.
std::string CountProblem(std::string_view item) {
    std::string text =
        Text("Количество тестов должно быть числом от 1 до ") + std::to_string(MAX_TESTS);
    return item.empty() ? text : text + ": " + ShownItem(item);
}

// Reads the number of tests; the message that refuses it, or "".
std::string ReadCount(SettingsParser& parser, int& count) {
    parser.Integer(count);
    if (parser.Failed()) return CountProblem(parser.PendingItem());
    if (count < 1 || count > MAX_TESTS) return CountProblem(std::to_string(count));
    return {};
}

// Reads the time limit into ms (untouched on failure); the message that
// refuses it, or "".
std::string ReadTimeLimit(SettingsParser& parser, int& ms) {
    if (parser.Failed()) return {};
    std::string_view item = parser.Decimal();
    if (item.empty()) item = parser.PendingItem();
    std::string_view number = item.substr(!item.empty() && item[0] == '+' ? 1 : 0);
    if (!parser.Failed() && ParseTimeLimitMs(number, ms)) return {};
    parser.Fail();  // as a malformed integer would: nothing after it is read
    return Text("Время тестирования должно быть числом секунд от 0.001 до ") +
           std::to_string(kLongestTimeLimit) +
           Text(
               ", например 2 или 1.5 (не больше трёх "
               "знаков после точки): ") +
           ShownItem(item);
}

// The first problem of the test entries: names below names, points below points.
std::string EntriesProblem(const TaskSettings& settings, int names, int points) {
    for (int k = 0; k < std::min(names, settings.Entries()); ++k) {
        for (const std::string* name : {&settings.tests[k].input, &settings.tests[k].answer})
            if (std::string problem = UnmappableName(*name); !problem.empty()) return problem;
    }
    for (int k = 0; k < std::min(points, settings.Entries()); ++k) {
        if (std::string problem = NegativePoints(k, settings.tests[k].points); !problem.empty())
            return problem;
    }
    return {};
}

std::string FirstProblem(std::initializer_list<std::string> problems) {
    for (const std::string& problem : problems)
        if (!problem.empty()) return problem;
    return {};
}

std::string InFile(const std::string& path, const std::string& problem) {
    return std::string(Text("Файл с настройками ")) + path + ":\n" + problem;
}

SettingsOutcome Refused(Prompt prompt, const std::string& message) {
    return {SettingsRead::Refused, prompt, message};
}

// The options tail where the parser stands, and what the options say of the
// groups the tests have.
void ReadOptions(SettingsParser& parser, const std::string& path, TaskSettings& settings) {
    settings.options = TaskOptions{};
    std::string problem = ReadTaskOptions(parser, settings.options);
    if (problem.empty()) {
        std::vector<int> groups(settings.Entries());
        for (size_t k = 0; k < groups.size(); ++k) groups[k] = settings.tests[k].group;
        problem = GroupOptionsProblem(settings.options, groups.data(), settings.Entries());
    }
    if (!problem.empty()) settings.options = TaskOptions{};
    settings.optionsProblem = problem.empty() ? std::string() : InFile(path, problem);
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
        return Refused(Prompt::BadSettings,
                       InFile(path, Text("Имя содержит знак, которого нет в кодовой странице "
                                         "1251:\n") +
                                        ShownItem(badItem)));
    SettingsParser parser(content);
    const std::string count = ReadCount(parser, settings.testCount);
    const std::string time = ReadTimeLimit(parser, settings.timeLimitMs);
    parser.Word(settings.inputName, NAME_SIZE);
    parser.Word(settings.outputName, NAME_SIZE);
    const int pointsRead = ReadTests(parser, settings);
    ReadOptions(parser, path, settings);
    if (!count.empty() || !time.empty())
        return Refused(Prompt::BadSettings, InFile(path, count.empty() ? time : count));
    if (!parser.LongWord().empty())
        return Refused(Prompt::LongNameInSettings, InFile(path, Text("Имя длиннее 24 символов:\n") +
                                                                    ShownItem(parser.LongWord())));
    std::string problem =
        FirstProblem({UnmappableName(settings.inputName), UnmappableName(settings.outputName),
                      EntriesProblem(settings, settings.testCount, pointsRead)});
    if (!problem.empty()) return Refused(Prompt::BadSettings, InFile(path, problem));
    if (!settings.optionsProblem.empty())
        return Refused(Prompt::BadSettings, settings.optionsProblem);
    return {};
}

}  // namespace engine
