#include "engine/params_engine.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string_view>

#include "engine/message_box.h"
#include "engine/settings_reader.h"
#include "engine/task_document.h"
#include "engine/task_names.h"
#include "engine/texts.h"
#include "engine/time_limit.h"
#include "platform/charset.h"
#include "platform/files.h"

namespace engine {

namespace {

std::string TaskPath(const char* folder, const std::string& name) {
    return std::string(folder) + name;
}

// The first problem of the per-test buffers: names below names, points below points.
std::string EntriesProblem(const ParamsEngine& dlg, int names, int points) {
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

// Copies a name the reader read (at most 24 characters) into its buffer.
void ToBuffer(char (&buffer)[NAME_SIZE], const std::string& name) {
    const size_t length = std::min(name.size(), sizeof buffer - 1);
    std::memcpy(buffer, name.data(), length);
    buffer[length] = '\0';
}

std::string FirstProblem(std::initializer_list<std::string> problems) {
    for (const std::string& problem : problems)
        if (!problem.empty()) return problem;
    return {};
}

}  // namespace

// What a refused settings file must not change: the reading buffers and the
// choice that they were read from.
struct ParamsEngine::InForce {
    explicit InForce(const ParamsEngine& dlg)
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

    void Restore(ParamsEngine& dlg) const {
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
    char settingsName[sizeof ParamsEngine::m_settingsName];
    char inputName[NAME_SIZE];
    char outputName[NAME_SIZE];
    char testInput[MAX_TESTS][NAME_SIZE];
    char jurySolution[MAX_TESTS][NAME_SIZE];
    int testPoints[MAX_TESTS];
    int testGroup[MAX_TESTS];
};

ParamsEngine::ParamsEngine() = default;

bool ParamsEngine::ReadSettingsFile() { return ReadSettings() == Choice::Read; }

TaskSettings ParamsEngine::FileSettings() const {
    TaskSettings settings;
    settings.testCount = m_fileTestCount;
    settings.timeLimitMs = m_fileTimeLimitMs;
    settings.inputName = m_fileInputName;
    settings.outputName = m_fileOutputName;
    settings.tests.resize(MAX_TESTS);
    for (int k = 0; k < MAX_TESTS; ++k)
        settings.tests[k] = {m_fileTestInput[k], m_fileJurySolution[k], m_fileTestPoints[k],
                             m_fileTestGroup[k]};
    settings.options = m_fileOptions;
    settings.optionsProblem = m_fileOptionsProblem;
    return settings;
}

void ParamsEngine::TakeSettings(const TaskSettings& settings) {
    m_fileTestCount = settings.testCount;
    m_fileTimeLimitMs = settings.timeLimitMs;
    m_fileTimeLimit = WholeSeconds(settings.timeLimitMs);
    ToBuffer(m_fileInputName, settings.inputName);
    ToBuffer(m_fileOutputName, settings.outputName);
    const int slots = std::min(static_cast<int>(settings.tests.size()), MAX_TESTS);
    for (int k = 0; k < slots; ++k) {
        const SettingsTest& test = settings.tests[k];
        ToBuffer(m_fileTestInput[k], test.input);
        ToBuffer(m_fileJurySolution[k], test.answer);
        m_fileTestPoints[k] = test.points;
        m_fileTestGroup[k] = test.group;
    }
    m_fileOptions = settings.options;
    m_fileOptionsProblem = settings.optionsProblem;
}

// The buffers take what the reader read, also of a refused file, as they
// always did; a file not opened or not read as text changes nothing.
ParamsEngine::Choice ParamsEngine::ReadSettings() {
    TaskSettings settings = FileSettings();
    const SettingsOutcome outcome = ReadTaskSettings(m_settingsPath, settings);
    if (outcome.read == SettingsRead::NotOpened) {
        MessageBox(outcome.prompt, outcome.message, kBoxOk);
        return Choice::NotOpened;
    }
    const int secondsInForce = m_fileTimeLimit;
    const bool sameLimit = settings.timeLimitMs == m_fileTimeLimitMs;
    TakeSettings(settings);
    // A limit the file did not give leaves the whole seconds in force.
    if (sameLimit && outcome.read != SettingsRead::Read) m_fileTimeLimit = secondsInForce;
    if (outcome.read == SettingsRead::Read) return Choice::Read;
    MessageBox(outcome.prompt, outcome.message, kBoxOk);
    return Choice::Refused;
}

void ParamsEngine::LoadFromDocument(const TaskDocument& doc, bool findProgramAtOnce) {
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

ParamsEngine::Choice ParamsEngine::ChooseSettings(int position, const std::string& entry) {
    char name[sizeof m_settingsName];
    if (position >= 0 && !CopyToField(name, sizeof name, entry)) {
        MessageBox(Prompt::LongSettingsFileName,
                   std::string(Text("Слишком длинное имя файла с настройками:\n")) + entry, kBoxOk);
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

void ParamsEngine::TakeFileValues() {
    m_taskInputName = m_fileInputName;
    m_taskOutputName = m_fileOutputName;
    m_timeLimit = m_fileTimeLimit;
    m_timeLimitMs = m_fileTimeLimitMs;
    m_testCount = m_fileTestCount;
}

bool ParamsEngine::ChooseProgram(const std::string& fullPath) {
    size_t slash = fullPath.rfind('/');
    std::string name = slash == std::string::npos ? fullPath : fullPath.substr(slash + 1);
    std::string folder = fullPath.substr(0, fullPath.size() - name.size());
    if (!CopyToField(m_workFolder, sizeof m_workFolder, folder)) {
        MessageBox(Prompt::LongProgramFolder,
                   std::string(Text("Слишком длинный путь к папке программы:\n")) + folder, kBoxOk);
        return false;
    }
    m_programPath = fullPath;
    m_programName = name;
    return true;
}

void ParamsEngine::ChooseInterpreted() {
    m_programPath.clear();
    m_programKind = ProgramKind::Script;
}

// A program is named unless the path is empty or still the new document's
// "Файл не задан", which names no file.
bool ParamsEngine::IsComplete() const {
    bool named = !m_programPath.empty() && m_programPath != Text("Файл не задан");
    return named && (m_programKind != ProgramKind::Script || !m_interpreterPath.empty());
}

std::string ParamsEngine::CheckForOk() const {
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
        const int most = m_fileOptions.MostGroup();
        if (m_fileTestGroup[k] < 0 || m_fileTestGroup[k] > most)
            return std::string(Text("Группа теста ")) + std::to_string(k + 1) +
                   Text(" должна быть от 0 до ") + std::to_string(most);
    }
    return FirstProblem({UnmappableName(m_taskInputName.c_str()),
                         UnmappableName(m_taskOutputName.c_str()), ProgramProblem(),
                         EntriesProblem(*this, m_testCount, m_testCount)});
}

std::string ParamsEngine::ProgramProblem() const {
    const std::string interpreter =
        m_programKind == ProgramKind::Script ? m_interpreterPath : std::string();
    for (const std::string* name : {&m_taskInputName, &m_taskOutputName}) {
        std::string problem = ProgramNameProblem(m_workFolder, *name, m_programPath, interpreter);
        if (!problem.empty()) return problem;
    }
    return {};
}

void ParamsEngine::StoreIntoDocument(TaskDocument& doc) const {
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
