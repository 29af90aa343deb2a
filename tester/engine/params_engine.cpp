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
        : settingsPath(dlg.settingsPath),
          settingsName(dlg.settingsName),
          file(dlg.inForce),
          lastChoice(dlg.lastChoice) {}

    void Restore(ParamsEngine& dlg) {
        dlg.settingsPath = std::move(settingsPath);
        dlg.settingsName = std::move(settingsName);
        dlg.inForce = std::move(file);
        dlg.lastChoice = lastChoice;
    }

    std::string settingsPath;
    std::string settingsName;
    TaskSettings file;
    int lastChoice;
};

}  // namespace

ParamsEngine::ParamsEngine() = default;

bool ParamsEngine::ReadSettingsFile() { return ReadSettings() == Choice::Read; }

// inForce takes what the reader read, also of a refused file, as the reading
// buffers always did; a file not opened changes nothing.
ParamsEngine::Choice ParamsEngine::ReadSettings() {
    TaskSettings settings = inForce;
    const SettingsOutcome outcome = ReadTaskSettings(settingsPath, settings);
    if (outcome.read == SettingsRead::NotOpened) {
        MessageBox(outcome.prompt, outcome.message, kBoxOk);
        return Choice::NotOpened;
    }
    inForce = std::move(settings);
    if (outcome.read == SettingsRead::Read) return Choice::Read;
    MessageBox(outcome.prompt, outcome.message, kBoxOk);
    return Choice::Refused;
}

void ParamsEngine::LoadFromDocument(const TaskDocument& doc, bool findAtOnce) {
    programPath = doc.programPath;
    edited = doc.task;
    settingsPath = doc.settingsPath;
    programKind = doc.programKind;
    interpreterPath = doc.interpreterPath;
    lastChoice = doc.lastChoice;
    std::copy(std::begin(doc.testerFolder), std::end(doc.testerFolder), testerFolder);
    std::copy(std::begin(doc.workFolder), std::end(doc.workFolder), workFolder);
    findProgramAtOnce = findAtOnce;
}

ParamsEngine::Choice ParamsEngine::ChooseSettings(int position, const std::string& entry) {
    if (position >= 0 &&
        (entry.size() >= kSettingsNameSize || entry.find('\0') != std::string::npos)) {
        MessageBox(Prompt::LongSettingsFileName,
                   std::string(Text("Слишком длинное имя файла с настройками:\n")) + entry, kBoxOk);
        return Choice::Refused;
    }
    InForce before(*this);
    lastChoice = position + 1;
    if (position >= 0) settingsName = entry;
    settingsPath = std::string(testerFolder) + settingsName;
    const Choice read = ReadSettings();
    if (read == Choice::Refused) before.Restore(*this);
    return read;
}

void ParamsEngine::TakeFileValues() {
    edited.inputName = inForce.inputName;
    edited.outputName = inForce.outputName;
    edited.timeLimitMs = inForce.timeLimitMs;
    edited.testCount = inForce.testCount;
}

bool ParamsEngine::ChooseProgram(const std::string& fullPath) {
    size_t slash = fullPath.rfind('/');
    std::string name = slash == std::string::npos ? fullPath : fullPath.substr(slash + 1);
    std::string folder = fullPath.substr(0, fullPath.size() - name.size());
    if (!CopyToField(workFolder, sizeof workFolder, folder)) {
        MessageBox(Prompt::LongProgramFolder,
                   std::string(Text("Слишком длинный путь к папке программы:\n")) + folder, kBoxOk);
        return false;
    }
    programPath = fullPath;
    programName = name;
    return true;
}

void ParamsEngine::ChooseInterpreted() {
    programPath.clear();
    programKind = ProgramKind::Script;
}

int ParamsEngine::TimeLimitSeconds() const { return WholeSeconds(edited.timeLimitMs); }

void ParamsEngine::TypeTimeLimit(int seconds) {
    if (seconds == TimeLimitSeconds()) return;
    const bool filesOwn = seconds == WholeSeconds(inForce.timeLimitMs);
    edited.timeLimitMs = filesOwn ? inForce.timeLimitMs : seconds * 1000LL;
}

// A program is named unless the path is empty or still the new document's
// "Файл не задан", which names no file.
bool ParamsEngine::IsComplete() const {
    bool named = !programPath.empty() && programPath != Text("Файл не задан");
    return named && (programKind != ProgramKind::Script || !interpreterPath.empty());
}

TaskSettings ParamsEngine::HandedTask() const {
    TaskSettings task = inForce;
    task.inputName = edited.inputName;
    task.outputName = edited.outputName;
    task.timeLimitMs = edited.timeLimitMs;
    task.testCount = edited.testCount;
    if (static_cast<int>(task.tests.size()) < task.Entries()) task.tests.resize(task.Entries());
    return task;
}

std::string ParamsEngine::CheckForOk() const {
    if (!IsComplete()) return {};
    const std::string interpreter =
        programKind == ProgramKind::Script ? interpreterPath : std::string();
    return TaskProblem(HandedTask(), {workFolder, programPath, interpreter});
}

void ParamsEngine::StoreIntoDocument(TaskDocument& doc) const {
    if (!IsComplete()) {
        doc.paramsReady = false;
        return;
    }
    doc.programPath = programPath;
    doc.programKind = programKind;
    doc.interpreterPath = interpreterPath;
    doc.programName = programName;
    doc.settingsPath = settingsPath;
    doc.lastChoice = lastChoice;
    std::copy(std::begin(workFolder), std::end(workFolder), doc.workFolder);
    doc.canSelectTest = doc.paramsReady = doc.canShowSettings = true;
    TaskSettings task = HandedTask();
    task.optionsProblem.clear();
    task.tests.resize(task.Entries());
    for (size_t k = task.tests.size(); k < doc.task.tests.size(); ++k)
        task.tests.push_back(doc.task.tests[k]);
    doc.task = std::move(task);
}

}  // namespace engine
