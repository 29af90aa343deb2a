// The test-run driver: the run state, the driver itself, supervision with
// the run log, and the verdicts. It holds its view (the screen) and its judge
// (the verdict of an output, the results report); the window, the console
// front end and the tests each own one with a judge (judge/tester.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/interaction.h"
#include "engine/limits.h"
#include "engine/message_box.h"
#include "engine/run_judge.h"
#include "engine/run_log.h"
#include "engine/run_sandbox.h"
#include "engine/run_view.h"
#include "engine/time_rule.h"
#include "platform/capture_file.h"
#include "platform/foreground.h"
#include "platform/process.h"
#include "platform/work_folder.h"

namespace engine {

class TaskDocument;

// Run outcomes of SuperviseRun.
enum class RunOutcome : int {
    Finished = 0,
    TimedOut = 1,
    WaitFailed = 2,
    NoOutput = 4,
};

// What the engine keeps of each test of the last run beyond the document's
// result record: for the console front end's JSON and exit status.
struct RunRecord {
    int verdict = -1;  // -1: no verdict in the last run
    platform::WaitResult waitResult = platform::WaitResult::Ended;
    std::optional<uint32_t> exitCode = 0;  // none: the program still ran after its wait
    uint32_t errorCode = 0;  // the program's last error right after the exit-code query
    long long wallMs = 0;    // from the start of the program to the end of its wait
    long long cpuMs = -1;    // user and system time of all its processes; -1: unknown
    // Out of time (verdict 9): the clock that ended it, and whether the
    // wall clock did so under the wall rule with almost no CPU time used
    // (EndedIdle): a test to run again.
    EndingClock endedBy = EndingClock::None;
    bool idle = false;
    long long memoryKb = -1;   // peak resident memory of its first process; -1: unknown
    bool checked = false;      // a checker judged the output
    double checkerValue = -1;  // the number it gave with its points; -1: none
    bool voidsGroup = false;   // the run did not end as it should: its group's mark is set
    std::string comment;       // the checker's first line of output (code page 1251)
    std::string stderrText;    // the program's standard error, its head (StderrText)
};

class RunDriver {
  public:
    // The view and the judge outlive the driver. The judge may be made after
    // it: the driver calls it only from its operations.
    RunDriver(TaskDocument& doc, RunView& view, RunJudge& judge);
    RunDriver(const RunDriver&) = delete;
    RunDriver& operator=(const RunDriver&) = delete;

    // "Тестировать все": runs all tests, or test selectedTest alone.
    void OnTestAll();
    // Waits for the program, keeps its wait result, exit code and error for
    // its log line (written once it has ended, with the times its processes
    // used), sends Enter to a foreign window of the program that came to the
    // front, and classifies the run.
    RunOutcome SuperviseRun(platform::Process& process, uint32_t ms);
    // Stores a verdict code for test index.
    void SetVerdict(int code, int index);
    // Stores a judgement: its verdict, then its points and comment.
    void SetJudgement(const Judgement& judgement, int index);
    // Test index did not end as it should: its record voids its group, and
    // the group's mark is set.
    void VoidGroup(int index);
    // Verdict 99 with the exit code or signal of the test's program named.
    void SetRunTimeError(int index);
    // "Сохранить содержимое окна?"; Yes writes a protocol.
    void AskSaveWindowText();
    // Lets other runs have the work folder and the run log again. A run of
    // all tests does it itself; after a one-test run the caller does, once
    // it has read the output.
    void ReleaseRun();

    TaskDocument* GetDocument() const { return m_document; }
    void SetForeground(platform::Foreground* foreground) { m_foreground = foreground; }
    // Where the run log goes (code page 1251); empty: "Logfile.txt" of the
    // current directory.
    void SetRunLogPath(const std::string& path) { m_runLogPath = path; }
    // How long the driver waits between two tries of a test input's copy.
    void SetCopyRetryMs(int ms) { m_copyRetryMs = ms; }
    // The least time a checker is given per test.
    void SetCheckerMinMs(uint32_t ms) { m_checkerMinMs = ms; }
    // The output file that the judge reads while no run holds a work folder.
    void SetOutputPath(const std::string& path) { m_outputPath = path; }

    // The run state, as the last run left it.
    int FirstTest() const { return m_firstTest; }
    int EndTest() const { return m_endTest; }
    const std::string& OutputPath() const { return m_outputPath; }
    const std::string& InputPath() const { return m_inputPath; }
    // The task file names of the run, the last parts of m_outputPath and m_inputPath.
    std::string OutputName() const;
    std::string InputName() const;
    const bool* GroupFailed() const { return m_groupFailed; }
    // One record per test; those outside the last run's range keep what an
    // earlier run left.
    const RunRecord* RunRecords() const { return m_runRecords; }
    const platform::WorkFolder& RunFolder() const { return m_runFolder; }
    // The time rule of the last run: the task's clock, and its limit (ten
    // times the task's in a one-test run).
    const TimeRule& RunTimeRule() const { return m_timeRule; }
    // The task's checker as a full path (empty: none), and the time it is
    // given per test: m_checkerMinMs, or the program's limit when longer.
    const std::string& CheckerPath() const { return m_checkerPath; }
    uint32_t CheckerMs() const { return m_checkerMs; }
    // The task's grader as a full path (empty: none); it gets CheckerMs() a group.
    const std::string& GraderPath() const { return m_graderPath; }
    // Whether the last OnTestAll got past its checks and ran its loop.
    bool RunBegan() const { return m_runBegan; }
    // Whether the user stopped the last run: its program was ended, and the
    // run ended as at "No" to a missing test.
    bool RunStopped() const { return m_runStopped; }
    // Why the run stopped short of its tests when nothing the user did
    // stopped it (the sandbox failed); empty otherwise.
    const std::string& RunProblem() const { return m_runProblem; }
    // The last run's memory figures are samples (no control group kept them).
    bool MemorySampled() const { return m_runSandbox.MemorySampled(); }
    // The run log could not be made or a line of it could not be written.
    bool LogFailed() const { return m_logFailed; }
    // The task has an interactor (m_interactorPath, its full path); it gets
    // CheckerMs() to end after the program has.
    bool Interactive() const { return !m_interactorPath.empty(); }
    // The last interactive test's pipes and interactor.
    const Interaction& LastInteraction() const { return m_interaction; }

  private:
    bool CheckProgram();
    bool PrepareRun();
    bool OpenRunFolder();
    bool LockRun();
    void OpenRunLog();
    std::string RunLogPath() const;
    void ReportLogFailure();
    bool OpenSandbox();
    bool RunOneTest(int index);
    bool SkipMissingTest(int index);
    bool PlaceTestInput(int index);
    bool CheckChecker();
    bool FindJuryProgram(std::string path, std::string& found, const char* missing);
    void StartInteractor(int index);
    void JudgeInteraction(RunOutcome outcome, int limit, int index);
    bool StartProgram(int index);
    bool FailedExit(RunOutcome outcome, int limit, int index) const;
    bool PrepareTestFolder(int index);
    void StopForSandbox(int index);
    int LimitVerdict(const platform::ProcessUsage& usage, int index);
    void NoteEndingClock(RunOutcome outcome, int index);
    void WriteLogLine(int number, int index);
    Judgement DecideVerdict(RunOutcome outcome, int index);
    platform::WaitResult WaitForProgram(platform::Process& process, uint32_t ms);
    void FinishRun();

    // The test's program while it runs.
    platform::Process m_process;
    TaskDocument* m_document;
    RunView& m_view;
    RunJudge& m_judge;
    platform::Foreground* m_foreground;

    // Run state.
    int m_firstTest = 0;
    int m_endTest = 0;
    int m_curTest = 0;
    std::string m_outputPath;
    std::string m_inputPath;
    platform::WindowId m_runForeground = 0;
    bool m_groupFailed[MAX_GROUPS] = {};
    TimeRule m_timeRule;
    RunRecord m_runRecords[MAX_TESTS];
    bool m_runBegan = false;
    bool m_runStopped = false;
    bool m_runDeclined = false;  // the user answered "Нет" to a missing test
    std::string m_runProblem;

    // The work folder of the last run that got past its checks, open until
    // the next run: every task file is handled through it.
    platform::WorkFolder m_runFolder;
    // Held during a run when the run log's folder is not the work folder.
    platform::WorkFolder m_logFolder;
    RunSandbox m_runSandbox;
    platform::CaptureFile m_stderrFile;  // the running program's standard error
    Interaction m_interaction;           // an interactive test's pipes and interactor

    // The run log, open from the start to the end of a run.
    RunLog m_runLog;
    std::string m_runLogPath;
    bool m_logFailed = false;

    std::string m_checkerPath;
    std::string m_graderPath;
    uint32_t m_checkerMs = 0;
    uint32_t m_checkerMinMs = 10000;
    std::string m_interactorPath;

    // How often and how far apart the copy of a test input is tried before
    // the test gets verdict 10.
    int m_copyAttempts = 11;
    int m_copyRetryMs = 200;
};

// The group mark that a group number uses: groups outside 0 to 9 count as
// group 0, which is never marked.
int GroupSlot(int group);

}  // namespace engine
