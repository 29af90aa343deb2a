#include "engine/view_engine.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>
#include <vector>

#include "engine/file_error_report.h"
#include "engine/message_box.h"
#include "engine/run_log.h"
#include "engine/task_names.h"
#include "engine/texts.h"
#include "engine/verdicts.h"
#include "engine/zelmar_doc.h"
#include "platform/files.h"
#include "platform/process.h"

namespace engine {

namespace {

platform::HeadlessForeground g_noWindows;

// The longest time one run may be given, short of an endless wait.
constexpr long long kMaxWaitMs = 0xFFFFFFFEll;

// A program the system can start: an ELF file or a script with "#!", that we
// may execute.
bool IsNativeExecutable(const std::string& path) {
    std::string head;
    if (!platform::CanExecute(path) || !platform::ReadFileHead(path, 4, head)) return false;
    return head ==
               "\x7f"
               "ELF" ||
           head.compare(0, 2, "#!") == 0;
}

// What the ended program used, for the JSON and the side-by-side output.
void RecordUsage(uint32_t id, RunRecord& record) {
    platform::ProcessUsage usage;
    if (!platform::GetProcessUsage(id, usage) || !usage.known) return;
    record.cpuMs = static_cast<long long>((usage.userUs + usage.systemUs) / 1000);
    record.memoryKb = static_cast<long long>(usage.maxRssKb);
}

long long ElapsedMs(std::chrono::steady_clock::time_point since) {
    auto elapsed = std::chrono::steady_clock::now() - since;
    return std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
}

std::string LastPart(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// Locks the folder; false only when another run holds it. Where the file
// system has no locks, runs go unlocked.
bool Lockable(platform::WorkFolder& folder) {
    return folder.Lock() || platform::LastError() != static_cast<uint32_t>(EWOULDBLOCK);
}

}  // namespace

int GroupSlot(int group) { return group >= 0 && group < MAX_GROUPS ? group : 0; }

CZelmarViewEngine::CZelmarViewEngine(CZelmarDoc& doc)
    : m_document(&doc), m_foreground(&g_noWindows) {}

bool CZelmarViewEngine::CheckProgram() {
    const CZelmarDoc& doc = *m_document;
    if (!doc.m_paramsReady) {
        MessageBox(Prompt::NoParameters, Text("Задайте программу и\nпараметры тестирования"),
                   kMbOk);
        return false;
    }
    if (doc.m_programKind == ProgramKind::Executable && !IsNativeExecutable(doc.m_programPath)) {
        MessageBox(Prompt::NotExecutable, Text("Тестируемая программа\nне является exe-файлом"),
                   kMbOk);
        return false;
    }
    for (const std::string* name : {&doc.m_taskInputName, &doc.m_taskOutputName}) {
        std::string problem = TaskNameProblem(*name);
        // A private work folder never holds the program.
        if (problem.empty() && !doc.m_privateWorkFolder)
            problem = ProgramNameProblem(
                doc.m_workFolder, *name, doc.m_programPath,
                doc.m_programKind == ProgramKind::Script ? doc.m_interpreterPath : "");
        if (problem.empty()) continue;
        MessageBox(Prompt::BadTaskName, problem, kMbOk);
        return false;
    }
    return true;
}

bool CZelmarViewEngine::OpenRunFolder() {
    const CZelmarDoc& doc = *m_document;
    m_runFolder.Close();
    if (doc.m_privateWorkFolder) {
        if (m_runFolder.CreatePrivate()) return true;
        MessageBox(Prompt::NoWorkFolder, Text("Не удалось создать рабочую папку для тестирования"),
                   kMbOk);
        return false;
    }
    if (m_runFolder.Open(doc.m_workFolder)) return true;
    MessageBox(Prompt::NoWorkFolder,
               std::string(Text("Нельзя открыть рабочую папку (её нет, или это не папка, "
                                "или ссылка):\n")) +
                   doc.m_workFolder,
               kMbOk);
    return false;
}

// One run at a time per work folder and per run log. The log lies in the
// current directory, which is locked as well unless it is the work folder
// (a second lock on one folder would shut out the run itself). A log named
// elsewhere (tarnwell-run --log, one per contest job) is its caller's own.
bool CZelmarViewEngine::LockRun() {
    m_logFolder.Close();
    std::string busy;
    if (!Lockable(m_runFolder)) {
        busy = m_runFolder.Path();
    } else if (m_runLogPath.empty() && m_logFolder.Open("./") &&
               !m_logFolder.SameFolder(m_runFolder) && !Lockable(m_logFolder)) {
        if (!platform::CurrentDirectory(busy)) busy = "./";
    }
    if (busy.empty()) return true;
    ReleaseRun();
    m_runFolder.Close();
    MessageBox(Prompt::FolderInUse,
               std::string(Text("В папке уже идёт другое тестирование:\n")) + busy, kMbOk);
    return false;
}

void CZelmarViewEngine::ReleaseRun() {
    m_runFolder.Unlock();
    m_logFolder.Close();
}

std::string CZelmarViewEngine::OutputName() const { return LastPart(m_outputPath); }
std::string CZelmarViewEngine::InputName() const { return LastPart(m_inputPath); }

bool CZelmarViewEngine::PrepareRun(uint32_t& timeAllowed) {
    const CZelmarDoc& doc = *m_document;
    if (!OpenRunFolder()) return false;
    std::string output = m_runFolder.Path() + doc.m_taskOutputName;
    std::string input = m_runFolder.Path() + doc.m_taskInputName;
    for (const std::string* path : {&output, &input}) {
        if (path->size() >= platform::kMaxPath) {
            m_runFolder.Close();
            MessageBox(Prompt::LongTaskPath, std::string(Text("Слишком длинный путь:\n")) + *path,
                       kMbOk);
            return false;
        }
    }
    if (!LockRun()) return false;
    m_outputPath = output;
    m_inputPath = input;
    std::fill(std::begin(m_groupFailed), std::end(m_groupFailed), false);
    bool one = doc.m_selectedTest != 0;
    m_firstTest = one ? doc.m_selectedTest - 1 : 0;
    m_endTest = one ? doc.m_selectedTest : std::clamp(doc.m_testCount, 0, MAX_TESTS);
    long long ms = std::max(doc.m_timeLimit, 0) * (one ? 10000ll : 1000ll);
    timeAllowed = static_cast<uint32_t>(std::min(ms, kMaxWaitMs));
    return true;
}

void CZelmarViewEngine::OnTestAll() {
    m_runBegan = false;
    if (!CheckProgram()) return;
    m_runForeground = m_foreground->ForegroundWindow();
    uint32_t timeAllowed = 0;
    if (!PrepareRun(timeAllowed) || !OpenSandbox()) return;
    m_runBegan = true;
    OpenRunLog();
    SetProgressStep(1);
    SetProgressRange(static_cast<uint16_t>(m_firstTest), static_cast<uint16_t>(m_endTest));
    SetProgressPos(m_firstTest);
    for (m_curTest = m_firstTest; m_curTest < m_endTest; ++m_curTest) {
        if (!RunOneTest(m_curTest, timeAllowed)) break;
    }
    FinishRun();
}

std::string CZelmarViewEngine::RunLogPath() const {
    return m_runLogPath.empty() ? std::string(kRunLogName) : m_runLogPath;
}

void CZelmarViewEngine::OpenRunLog() {
    m_logFailed = false;
    if (!TheRunLog().Open(RunLogPath())) ReportLogFailure();
}

// Once per run: a log that fails once is likely to fail at every line.
void CZelmarViewEngine::ReportLogFailure() {
    if (m_logFailed) return;
    m_logFailed = true;
    MessageBox(Prompt::FileProblem, FileErrorText(TheRunLog().Error(), RunLogPath()),
               kMbOk | kMbIconStop);
}

// The sandbox gives the program its rights on the run's work folder.
bool CZelmarViewEngine::OpenSandbox() {
    std::string problem, notice;
    if (!m_runSandbox.Open(*m_document, m_runFolder.Fd(), m_runFolder.Path(), problem, notice)) {
        ReleaseRun();
        m_runFolder.Close();
        MessageBox(Prompt::NoSandbox, problem, kMbOk);
        return false;
    }
    if (!notice.empty()) MessageBox(Prompt::SandboxNotice, notice, kMbOk);
    return true;
}

void CZelmarViewEngine::FinishRun() {
    SetProgressPos(m_firstTest);
    if (m_document->m_selectedTest == 0) {
        if (m_runFolder.Exists(OutputName())) m_runFolder.Remove(OutputName());
        // The save prompt may wait long for its answer; other runs need not.
        ReleaseRun();
        AskSaveWindowText();
    }
    TheRunLog().Close();
    m_runSandbox.Close();
}

bool CZelmarViewEngine::PlaceTestInput(int index) {
    const std::string& test = m_document->m_testInput[index];
    for (int attempt = 0; attempt < m_copyAttempts; ++attempt) {
        if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(m_copyRetryMs));
        if (m_runFolder.PlaceCopy(test, InputName())) return true;
    }
    return false;
}

// Returns false when the run must stop (the user declined to go on).
bool CZelmarViewEngine::RunOneTest(int index, uint32_t timeAllowed) {
    CZelmarDoc& doc = *m_document;
    doc.m_results[index].number = static_cast<uint8_t>(index + 1);
    doc.m_results[index].points = 0;
    m_runRecords[index] = RunRecord{};
    if (m_runFolder.Exists(OutputName())) m_runFolder.Remove(OutputName());
    if (m_runFolder.Exists(InputName())) m_runFolder.Remove(InputName());
    const std::string& test = doc.m_testInput[index];
    if (!platform::FileExists(test)) {
        std::string prompt = std::string(Text("Отсутствует тест ")) + test + Text("\nПродолжить?");
        return MessageBox(Prompt::MissingTest, prompt, kMbYesNo) == kIdYes;
    }
    if (!PlaceTestInput(index)) {
        SetVerdict(kVerdictNoCopy, index);
        if (doc.m_selectedTest == 0) ShowResults(index + 1);
        return true;
    }
    std::vector<std::string> argv;
    if (doc.m_programKind == ProgramKind::Script) argv.push_back(doc.m_interpreterPath);
    argv.push_back(doc.m_programPath);
    uint32_t id = 0;
    auto started = std::chrono::steady_clock::now();
    if (!m_runSandbox.Start(argv, m_runFolder.DescriptorPath(), id)) {
        SetVerdict(kVerdictNotStarted, index);
        return true;
    }
    StepProgress();
    m_processId = id;
    int number = doc.m_selectedTest == 0 ? index + 1 : 1;
    RunOutcome outcome = SuperviseRun(id, number, timeAllowed);
    m_runRecords[index].wallMs = ElapsedMs(started);
    KillProcessById(m_processId);
    RecordUsage(id, m_runRecords[index]);
    platform::CloseProcess(id);
    if (outcome != RunOutcome::Finished) m_groupFailed[GroupSlot(doc.m_testGroup[index])] = true;
    SetVerdict(DecideVerdict(outcome, index), index);
    if (doc.m_selectedTest == 0) ShowResults(index + 1);
    return true;
}

int CZelmarViewEngine::DecideVerdict(RunOutcome outcome, int index) {
    switch (outcome) {
        case RunOutcome::TimedOut:
            return kVerdictTimeLimit;
        case RunOutcome::NoOutput:
            return kVerdictNoOutput;
        case RunOutcome::WaitFailed:
            return JudgeOutput(m_document->m_jurySolution[index]) == kVerdictOk
                       ? kVerdictOk
                       : kVerdictRunTimeError;
        default:
            return JudgeOutput(m_document->m_jurySolution[index]);
    }
}

RunOutcome CZelmarViewEngine::SuperviseRun(uint32_t processId, int number, uint32_t ms) {
    uint32_t wait = platform::WaitProcess(processId, ms);
    uint32_t exitCode = 0;
    platform::GetExitCode(processId, exitCode);
    uint32_t error = platform::LastError();
    if (!TheRunLog().WriteLine(number, wait, exitCode, error) && TheRunLog().IsOpen())
        ReportLogFailure();
    if (m_curTest >= 0 && m_curTest < MAX_TESTS) {
        m_runRecords[m_curTest].waitResult = wait;
        m_runRecords[m_curTest].exitCode = exitCode;
    }
    if (m_foreground->ActiveWindow() != m_runForeground)
        m_foreground->SendEnter(m_foreground->ForegroundWindow(), processId);
    if (wait == platform::kWaitTimePassed) return RunOutcome::TimedOut;
    // Only a regular file of its own counts: a link or FIFO is no output.
    if (!m_runFolder.HoldsRegularFile(OutputName())) return RunOutcome::NoOutput;
    if (wait != platform::kWaitEnded) return RunOutcome::WaitFailed;
    return RunOutcome::Finished;
}

int CZelmarViewEngine::KillProcessById(uint32_t processId) {
    return platform::TerminateProcessById(processId);
}

void CZelmarViewEngine::SetVerdict(int code, int index) {
    if (index < 0 || index >= MAX_TESTS) return;
    TestResult& result = m_document->m_results[index];
    result.message = VerdictMessage(code);
    if (code == kVerdictOk) result.points = m_document->m_testPoints[index];
    m_runRecords[index].verdict = code;
}

void CZelmarViewEngine::AskSaveWindowText() {
    if (MessageBox(Prompt::SaveWindowText, Text("Сохранить содержимое окна?"), kMbYesNo) == kIdYes)
        OnWriteProtocol();
}

}  // namespace engine
