#include "engine/run_driver.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "engine/file_error_report.h"
#include "engine/message_box.h"
#include "engine/run_log.h"
#include "engine/stderr_text.h"
#include "engine/task_document.h"
#include "engine/task_names.h"
#include "engine/texts.h"
#include "engine/verdicts.h"
#include "platform/files.h"
#include "platform/process.h"

namespace engine {

namespace {

platform::HeadlessForeground g_noWindows;

// How long one wait for a program lasts at most before the view is asked
// whether the run is to stop.
constexpr uint32_t kWaitSliceMs = 20;

// A program the system can start: an ELF file or a script with "#!", that we
// may execute.
bool IsNativeExecutable(const std::string& path) {
    std::string head;
    if (!platform::CanExecute(path) || !platform::ReadFileHead(path, 4, head)) return false;
    return platform::StartsAsProgram(head);
}

// What the ended program used, for the JSON and the side-by-side output.
void RecordUsage(const platform::ProcessUsage& usage, RunRecord& record) {
    if (!usage.known) return;
    record.cpuMs = static_cast<long long>((usage.userUs + usage.systemUs) / 1000);
    if (usage.peakKnown) record.memoryKb = static_cast<long long>(usage.maxRssKb);
}

bool OverMemory(const platform::ProcessUsage& usage, const TaskOptions& task) {
    if (!usage.known) return false;
    return usage.memoryExceeded ||
           (task.memoryMb > 0 && usage.peakKnown && usage.maxRssKb * 1024 > task.MemoryBytes());
}

long long ElapsedMs(std::chrono::steady_clock::time_point since) {
    auto elapsed = std::chrono::steady_clock::now() - since;
    return std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
}

std::string LastPart(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// Bytes of each direction of an interactive test's conversation that a
// selective run keeps.
constexpr size_t kConversationKept = 64 * 1024;

}  // namespace

int GroupSlot(int group) { return group >= 0 && group < MAX_GROUPS ? group : 0; }

RunDriver::RunDriver(TaskDocument& doc, RunView& view, RunJudge& judge)
    : m_document(&doc), m_view(view), m_judge(judge), m_foreground(&g_noWindows) {}

bool RunDriver::CheckProgram() {
    const TaskDocument& doc = *m_document;
    if (!doc.paramsReady) {
        m_view.MessageBox(Prompt::NoParameters, Text("Задайте программу и\nпараметры тестирования"),
                          kBoxOk);
        return false;
    }
    if (doc.programKind == ProgramKind::Executable && !IsNativeExecutable(doc.programPath)) {
        m_view.MessageBox(Prompt::NotExecutable,
                          Text("Тестируемая программа\nне является exe-файлом"), kBoxOk);
        return false;
    }
    for (const std::string* name : {&doc.task.inputName, &doc.task.outputName}) {
        std::string problem = TaskNameProblem(*name);
        // A private work folder never holds the program.
        if (problem.empty() && !doc.UsesPrivateFolder())
            problem = ProgramNameProblem(
                doc.workFolder, *name, doc.programPath,
                doc.programKind == ProgramKind::Script ? doc.interpreterPath : "");
        if (problem.empty()) continue;
        m_view.MessageBox(Prompt::BadTaskName, problem, kBoxOk);
        return false;
    }
    return CheckChecker();
}

// The checker and the interactor are the jury's programs, named like the
// test files relative to the tester's current directory.
bool RunDriver::CheckChecker() {
    const TaskOptions& task = m_document->task.options;
    return FindJuryProgram(task.checker, m_checkerPath,
                           "Нет программы проверки, или её нельзя запустить:\n") &&
           FindJuryProgram(task.interactor, m_interactorPath,
                           "Нет интерактора, или его нельзя запустить:\n") &&
           FindJuryProgram(task.scoring.grader, m_graderPath,
                           "Нет оценщика групп, или его нельзя запустить:\n");
}

bool RunDriver::FindJuryProgram(std::string path, std::string& found, const char* missing) {
    found.clear();
    if (path.empty()) return true;
    path = FullName(path);
    if (IsNativeExecutable(path)) {
        found = path;
        return true;
    }
    m_view.MessageBox(Prompt::NoChecker, std::string(Text(missing)) + path, kBoxOk);
    return false;
}

bool RunDriver::OpenRunFolder() {
    const TaskDocument& doc = *m_document;
    m_runFolder.Close();
    if (doc.UsesPrivateFolder()) {
        if (m_runFolder.CreatePrivate()) return true;
        m_view.MessageBox(Prompt::NoWorkFolder,
                          Text("Не удалось создать рабочую папку для тестирования"), kBoxOk);
        return false;
    }
    if (m_runFolder.Open(doc.workFolder)) return true;
    m_view.MessageBox(Prompt::NoWorkFolder,
                      std::string(Text("Нельзя открыть рабочую папку (её нет, или это не папка, "
                                       "или ссылка):\n")) +
                          doc.workFolder,
                      kBoxOk);
    return false;
}

// One run at a time per work folder and per run log. The log lies in the
// current directory, which is locked as well unless it is the work folder
// (a second lock on one folder would shut out the run itself). A log named
// elsewhere (tarnwell-run --log, one per contest job) is its caller's own.
bool RunDriver::LockRun() {
    m_logFolder.Close();
    std::string busy;
    if (!m_runFolder.LockUnlessHeld()) {
        busy = m_runFolder.Path();
    } else if (m_runLogPath.empty() && m_logFolder.Open("./") &&
               !m_logFolder.SameFolder(m_runFolder) && !m_logFolder.LockUnlessHeld()) {
        if (!platform::CurrentDirectory(busy)) busy = "./";
    }
    if (busy.empty()) return true;
    ReleaseRun();
    m_runFolder.Close();
    m_view.MessageBox(Prompt::FolderInUse,
                      std::string(Text("В папке уже идёт другое тестирование:\n")) + busy, kBoxOk);
    return false;
}

void RunDriver::ReleaseRun() {
    m_runFolder.Unlock();
    m_logFolder.Close();
}

std::string RunDriver::OutputName() const { return LastPart(m_outputPath); }
std::string RunDriver::InputName() const { return LastPart(m_inputPath); }

bool RunDriver::PrepareRun() {
    const TaskDocument& doc = *m_document;
    if (!OpenRunFolder()) return false;
    std::string output = m_runFolder.Path() + doc.task.outputName;
    std::string input = m_runFolder.Path() + doc.task.inputName;
    for (const std::string* path : {&output, &input}) {
        if (path->size() >= platform::kMaxPath) {
            m_runFolder.Close();
            m_view.MessageBox(Prompt::LongTaskPath,
                              std::string(Text("Слишком длинный путь:\n")) + *path, kBoxOk);
            return false;
        }
    }
    if (!LockRun()) return false;
    m_outputPath = output;
    m_inputPath = input;
    std::fill(std::begin(m_groupFailed), std::end(m_groupFailed), false);
    m_document->groupGrades = GroupGrades();
    bool one = doc.selectedTest != 0;
    m_firstTest = one ? doc.selectedTest - 1 : 0;
    m_endTest = one ? doc.selectedTest : std::clamp(doc.task.testCount, 0, MAX_TESTS);
    long long ms = std::max(doc.TimeLimitMs(), 0ll) * (one ? 10 : 1);
    m_timeRule = MakeTimeRule(doc.task.options.clock, ms);
    const int stated = doc.task.options.checkerTimeMs;
    m_checkerMs =
        stated > 0 ? static_cast<uint32_t>(stated) : std::max(m_checkerMinMs, m_timeRule.limitMs);
    return true;
}

void RunDriver::OnTestAll() {
    m_runBegan = false;
    m_runStopped = false;
    m_runDeclined = false;
    m_runProblem.clear();
    if (!CheckProgram()) return;
    m_runForeground = m_foreground->ForegroundWindow();
    if (!PrepareRun() || !OpenSandbox()) return;
    m_runBegan = true;
    OpenRunLog();
    m_view.SetProgressStep(1);
    m_view.SetProgressRange(static_cast<uint16_t>(m_firstTest), static_cast<uint16_t>(m_endTest));
    m_view.SetProgressPos(m_firstTest);
    for (m_curTest = m_firstTest; m_curTest < m_endTest; ++m_curTest) {
        if (!RunOneTest(m_curTest)) break;
    }
    FinishRun();
}

std::string RunDriver::RunLogPath() const {
    return m_runLogPath.empty() ? std::string(kRunLogName) : m_runLogPath;
}

void RunDriver::OpenRunLog() {
    m_logFailed = false;
    if (!m_runLog.Open(RunLogPath())) ReportLogFailure();
}

// Once per run: a log that fails once is likely to fail at every line.
void RunDriver::ReportLogFailure() {
    if (m_logFailed) return;
    m_logFailed = true;
    m_view.MessageBox(Prompt::FileProblem, m_view.FileErrorMessage(m_runLog.Error(), RunLogPath()),
                      kBoxError);
}

// The sandbox gives the program its rights on the run's work folder.
bool RunDriver::OpenSandbox() {
    std::string problem, notice;
    if (!m_runSandbox.Open(*m_document, m_runFolder.Fd(), m_runFolder.Path(), problem, notice)) {
        ReleaseRun();
        m_runFolder.Close();
        m_view.MessageBox(Prompt::NoSandbox, problem, kBoxOk);
        return false;
    }
    if (!notice.empty()) m_view.MessageBox(Prompt::SandboxNotice, notice, kBoxOk);
    return true;
}

void RunDriver::FinishRun() {
    m_view.SetProgressPos(m_firstTest);
    const bool fullRun = m_document->selectedTest == 0;
    // The user stopped the run: the report says where, with the points so far.
    if (fullRun && (m_runStopped || m_runDeclined)) m_judge.ShowStopped(m_curTest, m_curTest + 1);
    if (fullRun && m_runFolder.Exists(OutputName())) m_runFolder.Remove(OutputName());
    // A work folder kept in the box comes back before the run lets it go.
    if (!m_runSandbox.Close()) {
        std::string problem =
            std::string(Text("Рабочая папка возвращена не полностью:\n")) + m_document->workFolder;
        // What of it stayed in the box, and why.
        std::string step = m_runSandbox.FailureText();
        if (!step.empty()) problem += "\n" + step;
        m_runLog.WriteNote(problem);
        m_view.MessageBox(Prompt::FileProblem, problem, kBoxError);
    }
    if (fullRun) {
        // The save prompt may wait long for its answer; other runs need not.
        ReleaseRun();
        AskSaveWindowText();
    }
    if (!m_runLog.Close()) ReportLogFailure();
}

bool RunDriver::PlaceTestInput(int index) {
    const std::string& test = m_document->task.Test(index).input;
    for (int attempt = 0; attempt < m_copyAttempts; ++attempt) {
        if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(m_copyRetryMs));
        if (m_runFolder.PlaceCopy(test, InputName())) return true;
    }
    return false;
}

// Returns false when the run must stop (the user declined to go on).
bool RunDriver::RunOneTest(int index) {
    TaskDocument& doc = *m_document;
    doc.results[index].number = static_cast<uint16_t>(index + 1);
    doc.results[index].points = 0;
    m_runRecords[index] = RunRecord{};
    if (m_runFolder.Exists(OutputName())) m_runFolder.Remove(OutputName());
    if (m_runFolder.Exists(InputName())) m_runFolder.Remove(InputName());
    if (!platform::FileExists(doc.task.Test(index).input)) return SkipMissingTest(index);
    if (!PrepareTestFolder(index)) return false;
    // The program of an interactive task learns the test only from the interactor.
    if (!Interactive() && !PlaceTestInput(index)) {
        SetVerdict(kVerdictNoCopy, index);
        if (doc.selectedTest == 0) m_judge.ShowResults(index + 1);
        return true;
    }
    auto started = std::chrono::steady_clock::now();
    if (!StartProgram(index)) {
        if (!m_runSandbox.Lost()) return true;
        StopForSandbox(index);
        return false;
    }
    if (Interactive()) StartInteractor(index);
    m_view.StepProgress();
    int number = doc.selectedTest == 0 ? index + 1 : 1;
    RunOutcome outcome = SuperviseRun(m_process, m_timeRule.wallMs);
    m_runRecords[index].wallMs = ElapsedMs(started);
    m_process.End();  // with everything it started
    if (Interactive()) m_interaction.Finish(m_checkerMs);
    m_runRecords[index].stderrText = StderrText(m_stderrFile);
    m_stderrFile.Close();
    int limit = LimitVerdict(m_process.Usage(), index);
    m_process.Close();
    WriteLogLine(number, index);
    if (m_runStopped) return false;  // as "No" to a missing test: nothing stored
    if (m_runSandbox.Lost()) {
        StopForSandbox(index);
        return false;
    }
    const bool failedExit = FailedExit(outcome, limit, index);
    // A program stopped at a limit did not end as it should, like one out of
    // time, and so did one whose exit the task judges a failure.
    if (outcome != RunOutcome::Finished || limit != kVerdictOk || failedExit) {
        VoidGroup(index);
    }
    if (Interactive()) {
        JudgeInteraction(outcome, limit, index);
    } else if (limit != kVerdictOk) {
        SetVerdict(limit, index);
    } else if (failedExit) {
        SetRunTimeError(index);
    } else {
        SetJudgement(DecideVerdict(outcome, index), index);
    }
    m_interaction.Close();
    NoteEndingClock(outcome, index);
    if (doc.selectedTest == 0) m_judge.ShowResults(index + 1);
    return true;
}

// A test out of time ended by CPU when its processes went past the CPU
// limit (LimitVerdict), else by the wall clock when the wait passed; any
// other verdict names no clock.
void RunDriver::NoteEndingClock(RunOutcome outcome, int index) {
    RunRecord& record = m_runRecords[index];
    if (record.endedBy == EndingClock::None && outcome == RunOutcome::TimedOut)
        record.endedBy = EndingClock::Wall;
    if (record.verdict != kVerdictTimeLimit) record.endedBy = EndingClock::None;
    record.idle = EndedIdle(m_timeRule, record.endedBy, record.cpuMs);
}

// The line of the log, with the times once the program has ended and what
// it used is known.
void RunDriver::WriteLogLine(int number, int index) {
    const RunRecord& record = m_runRecords[index];
    if (!m_runLog.WriteLine(number, record.waitResult, record.exitCode, record.errorCode,
                            record.cpuMs, record.wallMs) &&
        m_runLog.IsOpen())
        ReportLogFailure();
}

// Yes skips the test: a line of its own in the report, "not run" and no
// points, so the last test skipped still brings the sum. No ends the run,
// and the report says where.
bool RunDriver::SkipMissingTest(int index) {
    TaskDocument& doc = *m_document;
    std::string prompt =
        std::string(Text("Отсутствует тест ")) + doc.task.Test(index).input + Text("\nПродолжить?");
    if (m_view.MessageBox(Prompt::MissingTest, prompt, kBoxYesNo) != BoxAnswer::Yes) {
        m_runDeclined = true;
        return false;
    }
    doc.results[index].message = nullptr;
    if (doc.selectedTest == 0) m_judge.ShowResults(index + 1);
    return true;
}

// A sandboxed run gets fresh folders for each test, so nothing an earlier
// test's program left is there. False when the sandbox cannot give them:
// the run stops.
bool RunDriver::PrepareTestFolder(int index) {
    uint64_t size = 0;
    platform::FileSize(m_document->task.Test(index).input, size);
    if (m_runSandbox.Prepare(size, m_runFolder)) return true;
    StopForSandbox(index);
    return false;
}

// The box is gone or broken: no program may start without it, and the test
// whose program it ran is not judged.
void RunDriver::StopForSandbox(int index) {
    m_runRecords[index] = RunRecord{};
    m_document->results[index].message = nullptr;
    m_runProblem = std::string(Text("Песочница прекратила работу на тесте ")) +
                   std::to_string(index + 1) + Text(": тестирование остановлено, тест не оценён");
    m_runLog.WriteNote(m_runProblem);
    // The host's step that failed, where it named one: a line of its own.
    std::string step = m_runSandbox.FailureText();
    if (!step.empty()) {
        m_runLog.WriteNote(step);
        m_runProblem += "\n" + step;
    }
    m_view.MessageBox(Prompt::SandboxLost, m_runProblem, kBoxError);
}

// With standard streams, the program reads the task input file and writes a
// new task output file through descriptors the tester opened in the work
// folder. False, with the verdict stored, when it could not be started.
bool RunDriver::StartProgram(int index) {
    const TaskDocument& doc = *m_document;
    std::vector<std::string> argv;
    if (doc.programKind == ProgramKind::Script) argv.push_back(doc.interpreterPath);
    argv.push_back(doc.programPath);
    platform::UniqueFd in, out;
    bool streamsReady = true;
    if (Interactive()) {
        // A selective run shows the conversation: the tester passes it on.
        streamsReady = m_interaction.Open(doc.selectedTest != 0 ? kConversationKept : 0);
    } else if (doc.task.options.stdio) {
        in = m_runFolder.OpenForReading(InputName());
        out = m_runFolder.CreateFile(OutputName());
        streamsReady = in.Valid() && out.Valid();
    }
    // In the box's test folder it counts against the test's disk and memory.
    if (m_runFolder.InBox()) {
        m_stderrFile.OpenIn(m_runFolder.Fd());
    } else {
        m_stderrFile.Open();  // without it the stream goes to /dev/null, as before
    }
    RunSandbox::Streams streams{in.Get(), out.Get(), m_stderrFile.Fd()};
    if (Interactive())
        streams = {m_interaction.ProgramIn(), m_interaction.ProgramOut(), m_stderrFile.Fd()};
    if (streamsReady && m_runSandbox.Start(argv, m_runFolder.DescriptorPath(), m_process, streams,
                                           m_timeRule.cpuMs) == 0)
        return true;
    SetVerdict(kVerdictNotStarted, index);
    return false;
}

// Verdict 9, 11 or 12 when the ended program went past the CPU time of the
// run's rule (while it ran, or as its end tells), or the task's memory or
// output limit, whatever its output; 0 otherwise.
int RunDriver::LimitVerdict(const platform::ProcessUsage& usage, int index) {
    const TaskOptions& task = m_document->task.options;
    RunRecord& record = m_runRecords[index];
    RecordUsage(usage, record);
    const uint64_t cpuLimitUs = uint64_t{m_timeRule.cpuMs} * 1000u;
    if (usage.known &&
        (usage.cpuExceeded || (cpuLimitUs > 0 && usage.userUs + usage.systemUs > cpuLimitUs))) {
        record.endedBy = EndingClock::Cpu;
        return kVerdictTimeLimit;
    }
    if (OverMemory(usage, task)) return kVerdictMemoryLimit;
    uint64_t size = 0;
    if ((usage.known && usage.outputExceeded) ||
        (m_runFolder.RegularFileSize(OutputName(), size) && size > task.OutputBytes()))
        return kVerdictOutputLimit;
    return kVerdictOk;
}

Judgement RunDriver::DecideVerdict(RunOutcome outcome, int index) {
    switch (outcome) {
        case RunOutcome::TimedOut:
            return Judgement::Of(kVerdictTimeLimit);
        case RunOutcome::NoOutput:
            return Judgement::Of(kVerdictNoOutput);
        case RunOutcome::WaitFailed: {
            // A checker that failed is not the program's run-time error.
            Judgement judged = m_judge.JudgeTest(index);
            if (judged.verdict != kVerdictOk && judged.verdict != kVerdictCheckerFailed)
                judged.verdict = kVerdictRunTimeError;
            return judged;
        }
        default:
            return m_judge.JudgeTest(index);
    }
}

// The one wait in slices (engine/box_run.h), the view asked before each
// whether the run is to stop. A stopped wait ends as one that the program
// outlived.
platform::WaitResult RunDriver::WaitForProgram(platform::Process& process, uint32_t ms) {
    WaitHooks hooks;
    hooks.sliceMs = kWaitSliceMs;
    hooks.stop = [this] { return m_view.RunStopRequested(); };
    if (Interactive())
        hooks.slice = [this](platform::Process& program, uint32_t slice) {
            return m_interaction.WaitSlice(program, slice);
        };
    bool stopped = false;
    const platform::WaitResult wait = WaitInSlices(process, ms, hooks, &stopped);
    if (stopped) m_runStopped = true;
    return wait;
}

RunOutcome RunDriver::SuperviseRun(platform::Process& process, uint32_t ms) {
    platform::WaitResult wait = WaitForProgram(process, ms);
    std::optional<uint32_t> exitCode = process.ExitCode();
    uint32_t error = process.Error();
    if (m_curTest >= 0 && m_curTest < MAX_TESTS) {
        m_runRecords[m_curTest].waitResult = wait;
        m_runRecords[m_curTest].exitCode = exitCode;
        m_runRecords[m_curTest].errorCode = error;
    }
    if (m_foreground->ActiveWindow() != m_runForeground)
        m_foreground->SendEnter(m_foreground->ForegroundWindow(), process.Id());
    if (wait == platform::WaitResult::TimePassed) return RunOutcome::TimedOut;
    // Only a regular file of its own counts: a link or FIFO is no output. An
    // interactive program's output went to the interactor.
    if (!Interactive() && !m_runFolder.HoldsRegularFile(OutputName())) return RunOutcome::NoOutput;
    if (wait != platform::WaitResult::Ended) return RunOutcome::WaitFailed;
    return RunOutcome::Finished;
}

void RunDriver::SetVerdict(int code, int index) {
    if (index < 0 || index >= MAX_TESTS) return;
    TestResult& result = m_document->results[index];
    result.message = VerdictMessage(code);
    if (code == kVerdictOk) result.points = m_document->task.Test(index).points;
    m_runRecords[index].verdict = code;
}

// With exit_code strict, a program that ended by itself, within its limits,
// with a code other than 0 (a signal included) failed, whatever it wrote.
// An interactive test leaves it to the blame rules.
bool RunDriver::FailedExit(RunOutcome outcome, int limit, int index) const {
    if (!m_document->task.options.strictExit || Interactive() || limit != kVerdictOk) return false;
    const RunRecord& record = m_runRecords[index];
    return outcome != RunOutcome::TimedOut && record.waitResult == platform::WaitResult::Ended &&
           record.exitCode != 0;
}

void RunDriver::SetRunTimeError(int index) {
    SetVerdict(kVerdictRunTimeError, index);
    // A program still running after its wait has no code to name.
    if (const std::optional<uint32_t> code = m_runRecords[index].exitCode)
        m_document->results[index].message = RunTimeErrorMessage(*code);
}

void RunDriver::VoidGroup(int index) {
    if (index < 0 || index >= MAX_TESTS) return;
    m_groupFailed[GroupSlot(m_document->task.Test(index).group)] = true;
    m_runRecords[index].voidsGroup = true;
}

// Points a checker gave decide the verdict: all the test's points Ok, some
// of them partial, none a wrong answer.
void RunDriver::SetJudgement(const Judgement& judgement, int index) {
    if (index < 0 || index >= MAX_TESTS) return;
    int code = judgement.verdict;
    const int worth = m_document->task.Test(index).points;
    const bool scored = code == kVerdictOk && judgement.points >= 0;
    if (scored && judgement.points < worth)
        code = judgement.points > 0 ? kVerdictPartial : kVerdictWrong;
    SetVerdict(code, index);
    if (scored) m_document->results[index].points = std::min(judgement.points, worth);
    m_runRecords[index].checked = judgement.checked;
    m_runRecords[index].checkerValue = judgement.value;
    m_runRecords[index].comment = judgement.comment;
}

// The interactor starts once the program runs, on the jury's own files; one
// that cannot start ends the program: the test is the jury's failure.
void RunDriver::StartInteractor(int index) {
    const TaskDocument& doc = *m_document;
    if (m_interaction.StartInteractor(m_interactorPath, FullName(doc.task.Test(index).input),
                                      FullName(doc.task.Test(index).answer),
                                      ConventionOf(doc.task.options.scoring.checkerStyle)))
        return;
    m_process.End();
}

// The blame rules decide between the program's own verdict and the
// interactor's word, which the judge reads (with a checker after it).
void RunDriver::JudgeInteraction(RunOutcome outcome, int limit, int index) {
    ProgramEnd program;
    program.timedOut = outcome == RunOutcome::TimedOut;
    program.limit = limit;
    program.exitCode = m_runRecords[index].exitCode;
    program.strictExit = m_document->task.options.strictExit;
    const int blame = InteractionBlame(program, m_interaction.End(),
                                       ConventionOf(m_document->task.options.scoring.checkerStyle));
    if (blame == kVerdictRunTimeError && program.strictExit) {
        VoidGroup(index);
        return SetRunTimeError(index);
    }
    if (blame >= 0 && blame != kVerdictCheckerFailed) return SetVerdict(blame, index);
    Judgement judged = m_judge.JudgeTest(index);
    if (blame == kVerdictCheckerFailed) judged = {kVerdictCheckerFailed, -1, true, judged.comment};
    SetJudgement(judged, index);
}

void RunDriver::AskSaveWindowText() {
    if (m_view.MessageBox(Prompt::SaveWindowText, Text("Сохранить содержимое окна?"), kBoxYesNo) ==
        BoxAnswer::Yes)
        m_view.OnWriteProtocol();
}

}  // namespace engine
