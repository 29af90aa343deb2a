// The judge: reading and comparing output files, the results and settings
// reports, and the run of the selective test. It reads the run state of its driver and
// shows what it finds on its view.
#pragma once

#include <cstddef>
#include <string>

#include "engine/compare_mode.h"
#include "engine/run_judge.h"
#include "judge/judge_view.h"
#include "platform/files.h"

namespace engine {
class TaskDocument;
class RunDriver;
struct RunRecord;
}  // namespace engine

namespace judge {

class JudgeView;
class NormalisedStream;

// How a selective test ended.
enum class SelectiveOutcome : int {
    Shown = 0,      // the texts are there to show (also of a run that did not begin)
    BadNumber = 1,  // the task has no test of that number
    Stopped = 2,    // the user stopped it: its output is not whole, nothing to show
};

// A selective test's outcome and, when Shown, the two texts side by side.
struct SelectiveRun {
    SelectiveOutcome outcome = SelectiveOutcome::Shown;
    std::string contestant;  // the program's output (or its side of the conversation)
    bool contestantCut = false;
    std::string jury;  // the jury's answer (or the interactor's side)
    bool juryCut = false;
    SideBySideFacts facts;
};

// Read outcomes of ReadSolutionText.
enum class ReadOutcome : int {
    Ok = 0,
    NoFile = 1,
    EmptyLine = 2,  // a text line followed an empty line
    Empty = 3,      // no text line at all
};

class Judge : public engine::RunJudge {
  public:
    // The driver and the view outlive the judge.
    Judge(engine::RunDriver& run, JudgeView& view);

    // Reads a file into its normalised text. At most limit bytes of the text
    // are kept; *cut (when given) says whether more followed. The outcome is
    // that of the whole file.
    ReadOutcome ReadSolutionText(const std::string& fileName, std::string& text,
                                 size_t limit = static_cast<size_t>(-1), bool* cut = nullptr);
    // ReadSolutionText of the task output file of the last run.
    ReadOutcome ReadOutputText(std::string& text, size_t limit = static_cast<size_t>(-1),
                               bool* cut = nullptr);
    // Judges the driver's m_outputPath against the jury solution file: a
    // verdict code. Reads both files in bounded memory, whatever their size.
    int JudgeOutput(const std::string& jurySolution) override;
    // Judges m_outputPath against the jury solution file by the task's token
    // comparison (judge/token_compare.h): a verdict code.
    int JudgeTokens(const std::string& jurySolution);
    // By the task's checker when it has one, else JudgeOutput.
    engine::Judgement JudgeTest(int index) override;
    // Replaces every run of two or more blanks by one; returns the new length.
    static size_t CollapseSpaces(std::string& text);

    // The results report over the first testsDone records.
    void ShowResults(int testsDone) override;
    void ShowStopped(int testsDone, int stoppedAt) override;
    // Runs test number alone (ten times the limit) and reads both texts, cut
    // at SideBySideLimit; the document proposes the test next time (1 after
    // a number the task does not have). What to ask and show is the front
    // end's.
    SelectiveRun RunSelectiveTest(int number);
    // The record of the test that the last selective test ran (its time,
    // memory and checker's comment), or null when its run did not begin.
    const engine::RunRecord* SelectedRecord() const;

    // Bytes of each text that the side-by-side view is given at most.
    size_t SideBySideLimit() const { return m_sideBySideLimit; }

  private:
    // The interactor's word on the last test, and a checker's after it.
    engine::Judgement JudgeInteractor(int index);
    // The task's checker on test index's output, the file output of folder.
    engine::Judgement CheckOutput(int index, const platform::WorkFolder& folder,
                                  const std::string& output);
    engine::CompareMode TextMode() const;
    ReadOutcome ReadText(NormalisedStream& stream, bool opened, std::string& text, size_t limit,
                         bool* cut);
    bool OpenOutput(platform::InputFile& file) const;

    engine::RunDriver& m_run;
    engine::TaskDocument& m_document;
    JudgeView& m_view;
    size_t m_sideBySideLimit = 1 << 20;
};

}  // namespace judge
