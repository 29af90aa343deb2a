// An interactive test: the program and the jury's interactor joined by two
// pipes, the program's standard output to the interactor's standard input and
// the interactor's standard output to the program's standard input. The
// tester makes the pipes and starts the interactor (outside the sandbox, like
// a checker) once the program runs; no third process ever holds an end.
//
// The tester keeps a copy of every end until it has seen the side it belongs
// to end: neither side can see the other's end (the end of its input, or a
// broken pipe) before the tester knows who ended first, so the order of
// ends is never a race.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/checker_conventions.h"
#include "platform/pipe_relay.h"
#include "platform/process.h"
#include "platform/unique_fd.h"
#include "platform/work_folder.h"

namespace engine {

// How the interactor of one test ended.
struct InteractorEnd {
    bool started = false;  // it could be started
    bool inTime = false;   // it ended by itself within its limit
    bool first = false;    // it ended before the program
    uint32_t exitCode = 0;
};

class Interaction {
  public:
    // Before the program starts: the pipes, and a folder of the tester's
    // for what the interactor writes (its OUTPUT, its feedback files). False when either cannot be
    // made. With keep > 0 the tester passes the conversation on itself and keeps the first keep
    // bytes of each direction (Conversation).
    bool Open(size_t keep = 0);
    // The program's standard input and output.
    int ProgramIn() const { return programIn_.Get(); }
    int ProgramOut() const { return programOut_.Get(); }

    // Starts the interactor on the test's files (full paths, code page
    // 1251) in the argument order of the convention's row, and closes the
    // tester's pipe ends. False when it cannot be started.
    bool StartInteractor(const std::string& interactor, const std::string& input,
                         const std::string& answer, const CheckerConvention& convention);

    // One slice of the wait for the program (what program.Wait(ms) would
    // return) with the interactor watched. When the interactor ends first
    // with anything but acceptance, its word is final and the program is
    // ended at once.
    platform::WaitResult WaitSlice(platform::Process& program, uint32_t ms);

    // After the program has ended: the interactor gets ms milliseconds to
    // end by itself, and is then ended with all it started.
    const InteractorEnd& Finish(uint32_t ms);

    const InteractorEnd& End() const { return end_; }
    // The first bytes of its standard error (testlib writes its verdict there).
    std::string StderrHead() const;
    // The first bytes the program said (direction 0) and the interactor
    // said (1), when Open kept them; cut when more passed.
    std::string Conversation(int direction, bool& cut) const;
    // Its folder: OUTPUT ("output.txt") or the feedback files are in it.
    const platform::WorkFolder& Folder() const { return folder_; }
    static constexpr const char* kOutputName = "output.txt";

    // Ends the interactor if it still runs and removes the folder.
    void Close();

  private:
    void CloseTesterEnds();
    void SideEnded(int side);
    void NoteInteractorEnd(bool programEnded);
    platform::WaitResult ProgramEnded();

    // The two sides' ends: the program's standard input and output, the
    // interactor's. Without a relay the tester keeps them until their side
    // is seen to end.
    platform::UniqueFd programIn_, programOut_, interactorIn_, interactorOut_;
    platform::PipeRelay relay_;
    bool relayed_ = false;
    platform::UniqueFd stderr_;
    platform::Process interactor_;
    platform::WorkFolder folder_;
    const CheckerConvention* convention_ = &ConventionOf(kDefaultCheckerStyle);
    InteractorEnd end_;
};

// What the program's side of an interactive test came to.
struct ProgramEnd {
    bool timedOut = false;  // its wall clock passed
    int limit = 0;          // the verdict of a limit it went past (time, memory, output); 0: none
    std::optional<uint32_t> exitCode = 0;  // none: it still ran after its wait
    bool strictExit = false;               // exit_code strict: any code but 0 is its failure
};

// Who is to blame for the end of an interactive test: the verdict the
// program earned, or -1 when the interactor's word (and a checker's after it)
// decides. The interactor's failure is always the jury's (verdict 13); its
// rejection counts when it came first; else the program's limits and crashes
// count, a broken pipe never; with strictExit any exit code but 0 counts too,
// and a broken pipe after the interactor accepted and ended first.
int InteractionBlame(const ProgramEnd& program, const InteractorEnd& interactor,
                     const CheckerConvention& convention);

}  // namespace engine
