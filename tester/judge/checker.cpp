/*
 * Runs a jury's program as a child process and turns what it left behind into a judgement.
 * RunChecker prepares the feedback folder and the arguments, RunJuryProgram starts the program,
 * waits and collects its streams, and HeardFrom gathers the exit code, comment and score for
 * JuryJudgement. A run that did not end properly comes back with its failure already filled in and
 * skips the last two. The group grader uses RunJuryProgram too, so a change there reaches both.
 */
#include "judge/checker.h"

#include <vector>

#include "engine/texts.h"
#include "engine/verdicts.h"
#include "platform/fd_io.h"
#include "platform/process.h"

namespace judge {

namespace {

// Enough of each stream or feedback file for its first line or its number.
constexpr size_t kReadSize = 4096;

engine::Judgement Failed(const std::string& comment) {
    return {engine::kVerdictCheckerFailed, -1, true, comment};
}

// The checker's first line: its standard error first, as testlib writes
// there, else its standard output.
std::string FirstLine(int err, int out) {
    std::string bytes;
    if (!platform::ReadStart(err, kReadSize, bytes) || CheckerComment(bytes).empty())
        platform::ReadStart(out, kReadSize, bytes);
    return CheckerComment(bytes);
}

// A file the program left in its feedback folder; false when there is none.
bool ReadFeedback(const platform::WorkFolder& folder, const char* name, std::string& bytes) {
    bytes.clear();
    // A null name means the convention has no such file, and the folder stays closed when
    // RunChecker found no need for one.
    if (name == nullptr || !folder.IsOpen()) return false;
    platform::UniqueFd fd = folder.OpenForReading(name);
    return fd.Valid() && platform::ReadUpTo(fd.Get(), kReadSize, bytes);
}

}  // namespace

JuryWords HeardFrom(const engine::CheckerConvention& convention, const platform::WorkFolder& folder,
                    uint32_t exitCode, const std::string& streamsComment) {
    JuryWords words;
    words.exitCode = exitCode;
    words.comment = streamsComment;
    std::string message;
    // A convention with a message file takes its comment from there alone, whatever the streams
    // held.
    if (convention.messageFile != nullptr) {
        ReadFeedback(folder, convention.messageFile, message);
        words.comment = CheckerComment(message);
    }
    words.hasScore = ReadFeedback(folder, convention.scoreFile, words.score);
    return words;
}

JuryRun RunJuryProgram(const std::vector<std::string>& argv, int stdinFd, uint32_t ms,
                       std::string& comment, std::string* output) {
    JuryRun run;
    platform::UniqueFd out = platform::AnonymousFile(), err = platform::AnonymousFile();
    platform::StartOptions options;
    options.stdinFd = stdinFd;
    options.stdoutFd = out.Get();
    options.stderrFd = err.Get();
    platform::Process checker;
    // Both files are tested before Start, so the program never runs without somewhere to keep its
    // streams.
    if (!out.Valid() || !err.Valid() || checker.Start(argv, "", options) != 0) {
        run.failure = Failed(engine::Text("Программа проверки не запустилась"));
        return run;
    }
    platform::WaitResult wait = checker.Wait(ms);
    run.exitCode = checker.End().exitCode;
    run.ended = wait == platform::WaitResult::Ended;
    // On this path comment and output stay as the caller passed them; the reason is in failure
    // alone.
    if (wait == platform::WaitResult::TimePassed) {
        run.ended = false;
        run.failure = Failed(engine::Text("Программа проверки не уложилась в ") +
                             std::to_string(ms) + engine::Text(" мс"));
        return run;
    }
    comment = FirstLine(err.Get(), out.Get());
    if (output != nullptr) platform::ReadStart(out.Get(), kReadSize, *output);
    // It neither ended nor ran out of time, so the first line of its streams serves as the reason.
    if (!run.ended) run.failure = Failed(comment);
    return run;
}

engine::Judgement RunChecker(const engine::CheckerConvention& convention,
                             const std::string& checker, const CheckerFiles& files, uint32_t ms,
                             int points, engine::PointsMode mode) {
    // Lives to the end of this function, so the folder is still there when HeardFrom reads it
    // after the run.
    platform::WorkFolder feedback;
    if (engine::WantsFeedbackDir(convention, convention.checkerArgs) && !feedback.CreatePrivate())
        return Failed(engine::Text("Не удалось создать папку для отзыва программы проверки"));
    const engine::JuryPaths paths{files.input, files.output, files.answer, feedback.Path()};
    const bool named = engine::NamesArg(convention.checkerArgs, engine::JuryArg::Output);
    std::string comment;
    JuryRun run = RunJuryProgram(engine::JuryArgv(checker, convention.checkerArgs, paths),
                                 named ? -1 : files.outputFd, ms, comment);
    // A nonzero exit code is no failure here: it goes on in the words, to be judged by the
    // convention.
    if (!run.ended) return run.failure;
    return JuryJudgement(convention, HeardFrom(convention, feedback, run.exitCode, comment), points,
                         mode);
}

}  // namespace judge
