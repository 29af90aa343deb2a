#include "engine/params_engine.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string_view>

#include "engine/message_box.h"
#include "engine/settings_parser.h"
#include "engine/settings_text.h"
#include "engine/task_names.h"
#include "engine/texts.h"
#include "engine/time_limit.h"
#include "engine/zelmar_doc.h"
#include "platform/charset.h"
#include "platform/files.h"

namespace engine {

namespace {

// Reads the test entries; returns how many of them had their points read.
int ReadTests(SettingsParser& parser, CDlg1Engine& dlg) {
    int entries = std::min(dlg.m_fileTestCount, MAX_TESTS);
    int pointsRead = 0;
    for (int k = 0; k < entries; ++k) {
        parser.Word(dlg.m_fileTestInput[k], NAME_SIZE);
        parser.Word(dlg.m_fileJurySolution[k], NAME_SIZE);
        parser.Integer(dlg.m_fileTestPoints[k]);
        if (!parser.Failed()) pointsRead = k + 1;
        parser.Integer(dlg.m_fileTestGroup[k]);
    }
    return pointsRead;
}

std::string TaskPath(const char* folder, const std::string& name) {
    return std::string(folder) + name;
}

// item: the number of tests as the file writes it.
std::string CountProblem(std::string_view item) {
    std::string text =
        Text("Количество тестов должно быть числом от 1 до ") + std::to_string(MAX_TESTS);
    return item.empty() ? text : text + ": " + ShownItem(item);
}

// Reads the time limit into ms and its whole seconds, rounded up, into
// seconds (both untouched on failure); the message that refuses it, or "".
std::string ReadTimeLimit(SettingsParser& parser, int& seconds, int& ms) {
    if (parser.Failed()) return {};
    std::string_view item = parser.Decimal();
    if (item.empty()) item = parser.PendingItem();
    std::string_view number = item.substr(!item.empty() && item[0] == '+' ? 1 : 0);
    if (!parser.Failed() && ParseTimeLimitMs(number, ms)) {
        seconds = WholeSeconds(ms);
        return {};
    }
    parser.Fail();  // as a malformed integer would: nothing after it is read
    return Text("Время тестирования должно быть числом секунд от 0.001 до ") +
           std::to_string(kLongestTimeLimit) +
           Text(
               ", например 2 или 1.5 (не больше трёх "
               "знаков после точки): ") +
           ShownItem(item);
}

// Such a name could be neither shown nor opened.
std::string UnmappableName(const char* name) {
    std::string utf8;
    if (platform::Cp1251ToUtf8(name, utf8)) return {};
    return std::string(Text("Имя содержит знак, которого нет в кодовой странице 1251:\n")) + name;
}

std::string NegativePoints(int k, int points) {
    if (points >= 0) return {};
    return std::string(Text("Баллы теста ")) + std::to_string(k + 1) +
           Text(" не могут быть отрицательными: ") + std::to_string(points);
}

// The first problem of the per-test buffers: names below names, points below points.
std::string EntriesProblem(const CDlg1Engine& dlg, int names, int points) {
    for (int k = 0; k < std::min(names, MAX_TESTS); ++k) {
        for (const char* name : {dlg.m_fileTestInput[k], dlg.m_fileJurySolution[k]})
            if (std::string problem = UnmappableName(name); !problem.empty()) return problem;
    }
    for (int k = 0; k < std::min(points, MAX_TESTS); ++k) {
        if (std::string problem = NegativePoints(k, dlg.m_fileTestPoints[k]); !problem.empty())
            return problem;
    }
    return {};
}

std::string FirstProblem(std::initializer_list<std::string> problems) {
    for (const std::string& problem : problems)
        if (!problem.empty()) return problem;
    return {};
}

}  // namespace

// What a refused settings file must not change: the reading buffers and the
// choice that they were read from.
struct CDlg1Engine::InForce {
    explicit InForce(const CDlg1Engine& dlg)
        : settingsPath(dlg.m_settingsPath),
          testCount(dlg.m_fileTestCount),
          timeLimit(dlg.m_fileTimeLimit),
          timeLimitMs(dlg.m_fileTimeLimitMs),
          options(dlg.m_fileOptions),
          optionsProblem(dlg.m_fileOptionsProblem),
          lastChoice(dlg.m_lastChoice) {
        std::memcpy(settingsName, dlg.m_settingsName, sizeof settingsName);
        std::memcpy(inputName, dlg.m_fileInputName, sizeof inputName);
        std::memcpy(outputName, dlg.m_fileOutputName, sizeof outputName);
        std::memcpy(testInput, dlg.m_fileTestInput, sizeof testInput);
        std::memcpy(jurySolution, dlg.m_fileJurySolution, sizeof jurySolution);
        std::memcpy(testPoints, dlg.m_fileTestPoints, sizeof testPoints);
        std::memcpy(testGroup, dlg.m_fileTestGroup, sizeof testGroup);
    }

    void Restore(CDlg1Engine& dlg) const {
        dlg.m_settingsPath = settingsPath;
        dlg.m_fileTestCount = testCount;
        dlg.m_fileTimeLimit = timeLimit;
        dlg.m_fileTimeLimitMs = timeLimitMs;
        dlg.m_fileOptions = options;
        dlg.m_fileOptionsProblem = optionsProblem;
        dlg.m_lastChoice = lastChoice;
        std::memcpy(dlg.m_settingsName, settingsName, sizeof settingsName);
        std::memcpy(dlg.m_fileInputName, inputName, sizeof inputName);
        std::memcpy(dlg.m_fileOutputName, outputName, sizeof outputName);
        std::memcpy(dlg.m_fileTestInput, testInput, sizeof testInput);
        std::memcpy(dlg.m_fileJurySolution, jurySolution, sizeof jurySolution);
        std::memcpy(dlg.m_fileTestPoints, testPoints, sizeof testPoints);
        std::memcpy(dlg.m_fileTestGroup, testGroup, sizeof testGroup);
    }

    std::string settingsPath;
    int testCount;
    int timeLimit;
    int timeLimitMs;
    TaskOptions options;
    std::string optionsProblem;
    int lastChoice;
    char settingsName[sizeof CDlg1Engine::m_settingsName];
    char inputName[NAME_SIZE];
    char outputName[NAME_SIZE];
    char testInput[MAX_TESTS][NAME_SIZE];
    char jurySolution[MAX_TESTS][NAME_SIZE];
    int testPoints[MAX_TESTS];
    int testGroup[MAX_TESTS];
};

CDlg1Engine::CDlg1Engine() = default;

bool CDlg1Engine::ReadSettingsFile() { return ReadSettings() == Choice::Read; }

void CDlg1Engine::RefuseFile(Prompt prompt, const std::string& problem) {
    MessageBox(prompt, std::string(Text("Файл с настройками ")) + m_settingsPath + ":\n" + problem,
               kMbOk);
}

CDlg1Engine::Choice CDlg1Engine::ReadSettings() {
    std::string bytes, content, badItem;
    if (platform::ReadWholeFile(m_settingsPath, bytes) != platform::FileError::None) {
        MessageBox(Prompt::NoSettingsFile,
                   std::string(Text("Нет файла с настройками\n")) + m_settingsPath, kMbOk);
        return Choice::NotOpened;
    }
    if (!SettingsText(bytes, content, badItem)) {
        RefuseFile(Prompt::BadSettings,
                   Text("Имя содержит знак, которого нет в кодовой странице 1251:\n") +
                       ShownItem(badItem));
        return Choice::Refused;
    }
    SettingsParser parser(content);
    parser.Integer(m_fileTestCount);
    std::string count;
    if (parser.Failed())
        count = CountProblem(parser.PendingItem());
    else if (m_fileTestCount < 1 || m_fileTestCount > MAX_TESTS)
        count = CountProblem(std::to_string(m_fileTestCount));
    std::string time = ReadTimeLimit(parser, m_fileTimeLimit, m_fileTimeLimitMs);
    parser.Word(m_fileInputName, NAME_SIZE);
    parser.Word(m_fileOutputName, NAME_SIZE);
    int pointsRead = ReadTests(parser, *this);
    m_fileOptions = TaskOptions{};
    m_fileOptionsProblem = ReadTaskOptions(parser, m_fileOptions);
    if (m_fileOptionsProblem.empty())
        m_fileOptionsProblem = GroupOptionsProblem(m_fileOptions, m_fileTestGroup,
                                                   std::clamp(m_fileTestCount, 0, MAX_TESTS));
    if (!m_fileOptionsProblem.empty()) {
        m_fileOptions = TaskOptions{};
        m_fileOptionsProblem = std::string(Text("Файл с настройками ")) + m_settingsPath + ":\n" +
                               m_fileOptionsProblem;
    }
    if (!count.empty() || !time.empty()) {
        RefuseFile(Prompt::BadSettings, count.empty() ? time : count);
        return Choice::Refused;
    }
    if (!parser.LongWord().empty()) {
        RefuseFile(Prompt::LongNameInSettings,
                   Text("Имя длиннее 24 символов:\n") + ShownItem(parser.LongWord()));
        return Choice::Refused;
    }
    std::string problem =
        FirstProblem({UnmappableName(m_fileInputName), UnmappableName(m_fileOutputName),
                      EntriesProblem(*this, m_fileTestCount, pointsRead)});
    if (!problem.empty()) {
        RefuseFile(Prompt::BadSettings, problem);
        return Choice::Refused;
    }
    if (m_fileOptionsProblem.empty()) return Choice::Read;
    MessageBox(Prompt::BadSettings, m_fileOptionsProblem, kMbOk);
    return Choice::Refused;
}

void CDlg1Engine::LoadFromDocument(const CZelmarDoc& doc, bool findProgramAtOnce) {
    m_programPath = doc.m_programPath;
    m_taskInputName = doc.m_taskInputName;
    m_timeLimit = doc.m_timeLimit;
    m_timeLimitMs = doc.m_timeLimitMs;
    m_testCount = doc.m_testCount;
    m_taskOutputName = doc.m_taskOutputName;
    m_settingsPath = doc.m_settingsPath;
    m_programKind = doc.m_programKind;
    m_interpreterPath = doc.m_interpreterPath;
    m_lastChoice = doc.m_lastChoice;
    std::memcpy(m_testerFolder, doc.m_testerFolder, PATH_SIZE);
    std::memcpy(m_workFolder, doc.m_workFolder, PATH_SIZE);
    m_findProgramAtOnce = findProgramAtOnce;
}

CDlg1Engine::Choice CDlg1Engine::ChooseSettings(int position, const std::string& entry) {
    char name[sizeof m_settingsName];
    if (position >= 0 && !CopyToField(name, sizeof name, entry)) {
        MessageBox(Prompt::LongSettingsFileName,
                   std::string(Text("Слишком длинное имя файла с настройками:\n")) + entry, kMbOk);
        return Choice::Refused;
    }
    const auto before = std::make_unique<InForce>(*this);
    m_lastChoice = position + 1;
    if (position >= 0) std::memcpy(m_settingsName, name, sizeof name);
    m_settingsPath = std::string(m_testerFolder) + m_settingsName;
    const Choice read = ReadSettings();
    if (read == Choice::Refused) before->Restore(*this);
    return read;
}

void CDlg1Engine::TakeFileValues() {
    m_taskInputName = m_fileInputName;
    m_taskOutputName = m_fileOutputName;
    m_timeLimit = m_fileTimeLimit;
    m_timeLimitMs = m_fileTimeLimitMs;
    m_testCount = m_fileTestCount;
}

bool CDlg1Engine::ChooseProgram(const std::string& fullPath) {
    size_t slash = fullPath.rfind('/');
    std::string name = slash == std::string::npos ? fullPath : fullPath.substr(slash + 1);
    std::string folder = fullPath.substr(0, fullPath.size() - name.size());
    if (!CopyToField(m_workFolder, sizeof m_workFolder, folder)) {
        MessageBox(Prompt::LongProgramFolder,
                   std::string(Text("Слишком длинный путь к папке программы:\n")) + folder, kMbOk);
        return false;
    }
    m_programPath = fullPath;
    m_programName = name;
    return true;
}

void CDlg1Engine::ChooseInterpreted() {
    m_programPath.clear();
    m_programKind = ProgramKind::Script;
}

// A program is named unless the path is empty or still the new document's
// "Файл не задан", which names no file.
bool CDlg1Engine::IsComplete() const {
    bool named = !m_programPath.empty() && m_programPath != Text("Файл не задан");
    return named && (m_programKind != ProgramKind::Script || !m_interpreterPath.empty());
}

std::string CDlg1Engine::CheckForOk() const {
    if (!IsComplete()) return {};
    if (!m_fileOptionsProblem.empty()) return m_fileOptionsProblem;
    if (m_testCount > MAX_TESTS)
        return Text("Количество тестов не может быть больше ") + std::to_string(MAX_TESTS);
    if (m_timeLimit < 0) return Text("Время тестирования не может быть отрицательным");
    if (m_timeLimit > kLongestTimeLimit)
        return Text("Время тестирования не может быть больше ") +
               std::to_string(kLongestTimeLimit) + Text(" сек");
    for (const std::string* name : {&m_taskInputName, &m_taskOutputName}) {
        if (std::string problem = TaskNameProblem(*name); !problem.empty()) return problem;
        if (TaskPath(m_workFolder, *name).size() >= PATH_SIZE)
            return std::string(Text("Слишком длинный путь:\n")) + TaskPath(m_workFolder, *name);
    }
    if (m_taskInputName == m_taskOutputName)
        return Text("Входной и выходной файлы задания должны различаться");
    for (int k = 0; k < m_testCount; ++k) {
        if (m_fileTestGroup[k] < 0 || m_fileTestGroup[k] >= MAX_GROUPS)
            return std::string(Text("Группа теста ")) + std::to_string(k + 1) +
                   Text(" должна быть от 0 до 9");
    }
    return FirstProblem({UnmappableName(m_taskInputName.c_str()),
                         UnmappableName(m_taskOutputName.c_str()), ProgramProblem(),
                         EntriesProblem(*this, m_testCount, m_testCount)});
}

std::string CDlg1Engine::ProgramProblem() const {
    const std::string interpreter =
        m_programKind == ProgramKind::Script ? m_interpreterPath : std::string();
    for (const std::string* name : {&m_taskInputName, &m_taskOutputName}) {
        std::string problem = ProgramNameProblem(m_workFolder, *name, m_programPath, interpreter);
        if (!problem.empty()) return problem;
    }
    return {};
}

void CDlg1Engine::StoreIntoDocument(CZelmarDoc& doc) const {
    if (!IsComplete()) {
        doc.m_paramsReady = false;
        return;
    }
    doc.m_programPath = m_programPath;
    doc.m_taskInputName = m_taskInputName;
    doc.m_timeLimit = m_timeLimit;
    doc.m_timeLimitMs = m_timeLimitMs;
    doc.m_testCount = m_testCount;
    doc.m_taskOutputName = m_taskOutputName;
    doc.m_programKind = m_programKind;
    doc.m_interpreterPath = m_interpreterPath;
    doc.m_programName = m_programName;
    doc.m_settingsPath = m_settingsPath;
    doc.m_lastChoice = m_lastChoice;
    std::memcpy(doc.m_workFolder, m_workFolder, PATH_SIZE);
    doc.m_taskOptions = m_fileOptions;
    doc.m_canSelectTest = doc.m_paramsReady = doc.m_canShowSettings = true;
    for (int k = 0; k < std::min(m_testCount, MAX_TESTS); ++k) {
        doc.m_testInput[k] = m_fileTestInput[k];
        doc.m_jurySolution[k] = m_fileJurySolution[k];
        doc.m_testPoints[k] = m_fileTestPoints[k];
        doc.m_testGroup[k] = m_fileTestGroup[k];
    }
}

}  // namespace engine
