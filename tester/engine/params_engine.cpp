#include "engine/params_engine.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "engine/message_box.h"
#include "engine/settings_reader.h"
#include "engine/task_document.h"
#include "engine/task_problem.h"
#include "engine/texts.h"
#include "engine/time_limit.h"

namespace engine {

namespace {

// What a refused settings file must not change: the file in force and the
// choice it was read from.
struct InForce {
    explicit InForce(const ParamsEngine& dlg)
        : settingsPath(dlg.m_settingsPath),
          settingsName(dlg.m_settingsName),
          file(dlg.m_file),
          lastChoice(dlg.m_lastChoice) {}

    void Restore(ParamsEngine& dlg) {
        dlg.m_settingsPath = std::move(settingsPath);
        dlg.m_settingsName = std::move(settingsName);
        dlg.m_file = std::move(file);
        dlg.m_lastChoice = lastChoice;
    }

    std::string settingsPath;
    std::string settingsName;
    TaskSettings file;
    int lastChoice;
};

}  // namespace

ParamsEngine::ParamsEngine() = default;

bool ParamsEngine::ReadSettingsFile() { return ReadSettings() == Choice::Read; }

// m_file takes what the reader read, also of a refused file, as the reading
// buffers always did; a file not opened changes nothing.
ParamsEngine::Choice ParamsEngine::ReadSettings() {
    TaskSettings settings = m_file;
    const SettingsOutcome outcome = ReadTaskSettings(m_settingsPath, settings);
    if (outcome.read == SettingsRead::NotOpened) {
        MessageBox(outcome.prompt, outcome.message, kBoxOk);
        return Choice::NotOpened;
    }
    m_file = std::move(settings);
    if (outcome.read == SettingsRead::Read) return Choice::Read;
    MessageBox(outcome.prompt, outcome.message, kBoxOk);
    return Choice::Refused;
}

void ParamsEngine::LoadFromDocument(const TaskDocument& doc, bool findProgramAtOnce) {
    m_programPath = doc.m_programPath;
    m_task = doc.task;
    m_settingsPath = doc.m_settingsPath;
    m_programKind = doc.m_programKind;
    m_interpreterPath = doc.m_interpreterPath;
    m_lastChoice = doc.m_lastChoice;
    std::copy(std::begin(doc.m_testerFolder), std::end(doc.m_testerFolder), m_testerFolder);
    std::copy(std::begin(doc.m_workFolder), std::end(doc.m_workFolder), m_workFolder);
    m_findProgramAtOnce = findProgramAtOnce;
}

ParamsEngine::Choice ParamsEngine::ChooseSettings(int position, const std::string& entry) {
    if (position >= 0 &&
        (entry.size() >= kSettingsNameSize || entry.find('\0') != std::string::npos)) {
        MessageBox(Prompt::LongSettingsFileName,
                   std::string(Text("Слишком длинное имя файла с настройками:\n")) + entry, kBoxOk);
        return Choice::Refused;
    }
    InForce before(*this);
    m_lastChoice = position + 1;
    if (position >= 0) m_settingsName = entry;
    m_settingsPath = std::string(m_testerFolder) + m_settingsName;
    const Choice read = ReadSettings();
    if (read == Choice::Refused) before.Restore(*this);
    return read;
}

void ParamsEngine::TakeFileValues() {
    m_task.inputName = m_file.inputName;
    m_task.outputName = m_file.outputName;
    m_task.timeLimitMs = m_file.timeLimitMs;
    m_task.testCount = m_file.testCount;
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

int ParamsEngine::TimeLimitSeconds() const { return WholeSeconds(m_task.timeLimitMs); }

void ParamsEngine::TypeTimeLimit(int seconds) {
    if (seconds == TimeLimitSeconds()) return;
    const bool filesOwn = seconds == WholeSeconds(m_file.timeLimitMs);
    m_task.timeLimitMs = filesOwn ? m_file.timeLimitMs : seconds * 1000LL;
}

// A program is named unless the path is empty or still the new document's
// "Файл не задан", which names no file.
bool ParamsEngine::IsComplete() const {
    bool named = !m_programPath.empty() && m_programPath != Text("Файл не задан");
    return named && (m_programKind != ProgramKind::Script || !m_interpreterPath.empty());
}

TaskSettings ParamsEngine::HandedTask() const {
    TaskSettings task = m_file;
    task.inputName = m_task.inputName;
    task.outputName = m_task.outputName;
    task.timeLimitMs = m_task.timeLimitMs;
    task.testCount = m_task.testCount;
    if (static_cast<int>(task.tests.size()) < task.Entries()) task.tests.resize(task.Entries());
    return task;
}

std::string ParamsEngine::CheckForOk() const {
    if (!IsComplete()) return {};
    const std::string interpreter =
        m_programKind == ProgramKind::Script ? m_interpreterPath : std::string();
    return TaskProblem(HandedTask(), {m_workFolder, m_programPath, interpreter});
}

void ParamsEngine::StoreIntoDocument(TaskDocument& doc) const {
    if (!IsComplete()) {
        doc.m_paramsReady = false;
        return;
    }
    doc.m_programPath = m_programPath;
    doc.m_programKind = m_programKind;
    doc.m_interpreterPath = m_interpreterPath;
    doc.m_programName = m_programName;
    doc.m_settingsPath = m_settingsPath;
    doc.m_lastChoice = m_lastChoice;
    std::copy(std::begin(m_workFolder), std::end(m_workFolder), doc.m_workFolder);
    doc.m_canSelectTest = doc.m_paramsReady = doc.m_canShowSettings = true;
    TaskSettings task = HandedTask();
    task.optionsProblem.clear();
    task.tests.resize(task.Entries());
    for (size_t k = task.tests.size(); k < doc.task.tests.size(); ++k)
        task.tests.push_back(doc.task.tests[k]);
    doc.task = std::move(task);
}

}  // namespace engine
