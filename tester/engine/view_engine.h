// The test-run engine's half of the main view: the run state, the driver,
// supervision with the run log, and the verdicts. The judge's half derives
// from it; the window, the console front end and the tests derive from that
// and supply the text area, the progress strip and the message boxes.
#pragma once

#include <cstdint>
#include <string>

#include "engine/interaction.h"
#include "engine/limits.h"
#include "engine/message_box.h"
#include "engine/run_sandbox.h"
#include "platform/capture_file.h"
#include "platform/foreground.h"
#include "platform/process.h"
#include "platform/work_folder.h"

namespace engine {

class CZelmarDoc;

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
    uint32_t waitResult = 0;
    uint32_t exitCode = 0;
    long long wallMs = 0;     // from the start of the program to the end of its wait
    long long cpuMs = -1;     // user and system time of its first process; -1: unknown
    long long memoryKb = -1;  // peak resident memory of its first process; -1: unknown
    bool checked = false;     // a checker judged the output
    bool voidsGroup = false;  // the run did not end as it should: its group's mark is set
    std::string comment;      // the checker's first line of output (code page 1251)
    std::string stderrText;   // the program's standard error, its head (StderrText)
};

// What judging one test's output gave.
struct Judgement {
    int verdict = 0;
    // With verdict 0, the points earned (fewer than the test's make it
    // partial, none a wrong answer); -1: all the test's points.
    int points = -1;
    bool checked = false;
    std::string comment;

    // A verdict of the judge's own comparison or of the driver.
    static Judgement Of(int verdict) {
        Judgement judgement;
        judgement.verdict = verdict;
        return judgement;
    }
};

class CZelmarViewEngine {
  public:
    explicit CZelmarViewEngine(CZelmarDoc& doc);
    virtual ~CZelmarViewEngine() = default;

    // Command 32791: runs all tests, or test m_selectedTest alone.
    void OnTestAll();
    // Waits for the program, writes its log line, sends Enter to a foreign
    // window of the program that came to the front, and classifies the run.
    RunOutcome SuperviseRun(platform::Process& process, int number, uint32_t ms);
    // Ends the started program with that id and its descendants: 0 done, 1
    // no such program (none held, or already ended).
    int KillProcessById(uint32_t processId);
    // Stores a verdict code for test index.
    void SetVerdict(int code, int index);
    // Stores a judgement: its verdict, then its points and comment.
    void SetJudgement(const Judgement& judgement, int index);
    // "Сохранить содержимое окна?"; Yes writes a protocol.
    void AskSaveWindowText();
    // Lets other runs have the work folder and the run log again. A run of
    // all tests does it itself; after a one-test run the caller does, once
    // it has read the output.
    void ReleaseRun();

    CZelmarDoc* GetDocument() const { return m_document; }
    void SetForeground(platform::Foreground* foreground) { m_foreground = foreground; }

    // Text area.
    virtual void SetText(const std::string& text) = 0;
    virtual std::string GetText() = 0;  // line ends as CR LF
    virtual void RepaintText() = 0;
    virtual void ScrollText(int lines) = 0;
    virtual bool IsTextModified() = 0;
    virtual void ClearTextModified() = 0;
    // Progress strip.
    virtual void SetProgressRange(uint16_t low, uint16_t high) = 0;
    virtual void SetProgressStep(int step) = 0;
    virtual void SetProgressPos(int pos) = 0;
    virtual void StepProgress() = 0;
    // A message box with the caption "Zelmar"; returns kIdOk, kIdYes or kIdNo.
    virtual int MessageBox(Prompt prompt, const std::string& text, unsigned type) = 0;
    // Command 32784: saves the text area as a protocol file.
    virtual void OnWriteProtocol() = 0;
    // Supplied by the judge.
    virtual int JudgeOutput(const std::string& jurySolution) = 0;
    // Judges the output of test index: by the task's checker when it has
    // one, else by JudgeOutput.
    virtual Judgement JudgeTest(int index) = 0;
    virtual void ShowResults(int testsDone) = 0;

    // Run state.
    int m_firstTest = 0;
    int m_endTest = 0;
    int m_curTest = 0;
    uint32_t m_processId = 0;
    std::string m_outputPath;
    std::string m_inputPath;
    platform::WindowId m_runForeground = 0;
    bool m_groupFailed[MAX_GROUPS] = {};
    // The work folder of the last run that got past its checks, open until
    // the next run: every task file is handled through it.
    platform::WorkFolder m_runFolder;
    // The run log could not be made or a line of it could not be written.
    bool m_logFailed = false;
    // The task's checker as a full path (empty: none), and the time it is
    // given per test: m_checkerMinMs, or the program's own when longer.
    std::string m_checkerPath;
    uint32_t m_checkerMs = 0;
    // The task's interactor as a full path (empty: the task is not
    // interactive); it gets m_checkerMs to end after the program has.
    std::string m_interactorPath;
    uint32_t m_checkerMinMs = 10000;

    RunRecord m_runRecords[MAX_TESTS];
    // Whether the last OnTestAll got past its checks and ran its loop.
    bool m_runBegan = false;
    // Where the run log goes (code page 1251); empty: "Logfile.txt" of the
    // current directory.
    std::string m_runLogPath;
    // Whether the user stopped the last run: its program was ended, and the
    // run ended as at "No" to a missing test.
    bool m_runStopped = false;
    // Why the run stopped short of its tests when nothing the user did
    // stopped it (the sandbox failed); empty otherwise.
    std::string m_runProblem;

    // How often and how far apart the copy of a test input is tried before
    // the test gets verdict 10.
    int m_copyAttempts = 11;
    int m_copyRetryMs = 200;

  protected:
    // Asked between the slices of every wait for a program: true when the
    // user wants the run stopped. A view that hears the user answers here.
    virtual bool RunStopRequested() { return false; }

    // The task file names of the run, the last parts of m_outputPath and m_inputPath.
    std::string OutputName() const;
    std::string InputName() const;
    // The task has an interactor.
    bool Interactive() const { return !m_interactorPath.empty(); }

    CZelmarDoc* m_document;
    RunSandbox m_runSandbox;
    platform::CaptureFile m_stderrFile;  // the running program's standard error
    Interaction m_interaction;           // an interactive test's pipes and interactor
    platform::Foreground* m_foreground;

  private:
    bool CheckProgram();
    bool PrepareRun(uint32_t& timeAllowed);
    bool OpenRunFolder();
    bool LockRun();
    void OpenRunLog();
    std::string RunLogPath() const;
    void ReportLogFailure();
    bool OpenSandbox();
    bool RunOneTest(int index, uint32_t timeAllowed);
    bool PlaceTestInput(int index);
    bool CheckChecker();
    bool FindJuryProgram(std::string path, std::string& found, const char* missing);
    void StartInteractor(int index);
    void JudgeInteraction(RunOutcome outcome, int limit, int index);
    bool StartProgram(int index, uint32_t timeAllowed);
    bool PrepareTestFolder(int index);
    void StopForSandbox(int index);
    int LimitVerdict(const platform::ProcessUsage& usage, int index);
    Judgement DecideVerdict(RunOutcome outcome, int index);
    uint32_t WaitForProgram(platform::Process& process, uint32_t ms);
    void FinishRun();

    // The test's program while it runs.
    platform::Process m_process;
    // Held during a run when the run log's folder is not the work folder.
    platform::WorkFolder m_logFolder;
};

// The group mark that a group number uses: groups outside 0 to 9 count as
// group 0, which is never marked.
int GroupSlot(int group);

}  // namespace engine
