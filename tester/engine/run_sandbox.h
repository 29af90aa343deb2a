// The sandbox of one run, as the driver uses it: the box (engine/box_run.h)
// opened over the work folder before the first test, each test's program
// started in it, closed at the end of the run, under the task's limits.
// Without the sandbox (the front end's choice or the task's) programs start
// as plain hidden processes, whose resident memory is watched while they are
// waited for.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/box_run.h"
#include "platform/sandbox.h"
#include "platform/work_folder.h"

namespace engine {

class TaskDocument;

class RunSandbox {
  public:
    // Opens the sandbox for doc's program over the open work folder. False
    // with the message to show in problem when the run must not go on;
    // notice is what the kernel lacks, said once per tester process (empty
    // otherwise).
    bool Open(const TaskDocument& doc, int workFolderFd, const std::string& workFolder,
              std::string& problem, std::string& notice);
    // Starts argv as process in the sandbox, or as a plain process in
    // workFolder when it is not open, standard input, output and error from
    // streams (-1: /dev/null). 0 or the error number of Process's Start.
    // cpuLimitMs: the CPU time of all the test's processes (0: none).
    struct Streams {
        int in = -1, out = -1, err = -1;
    };
    int Start(const std::vector<std::string>& argv, const std::string& workFolder,
              platform::Process& process, const Streams& streams, uint32_t cpuLimitMs = 0);
    // Before each test: a sandboxed run gets fresh folders; where the box
    // makes the work folder, folder is moved onto it. False when the sandbox
    // cannot (Lost() tells whether its host is gone): the run must stop.
    bool Prepare(uint64_t placedBytes, platform::WorkFolder& folder);
    // Ends the sandbox. False when the run's own work folder, kept in the
    // box, could not be copied back whole.
    bool Close() { return box_.Close(); }
    bool IsOpen() const { return box_.IsOpen(); }
    // Opened with the sandbox, which is gone since.
    bool Lost() const { return box_.Lost(); }
    // The host's step at which the last open, preparation or start failed,
    // in the tester's words; "" when it named none (a host gone silent).
    std::string FailureText() const;
    // The last run's memory was sampled (by the sandbox's watch, or the
    // tester's own for a plain program), not kept by a control group.
    bool MemorySampled() const { return memorySampled_; }

  private:
    BoxRun box_;                // opened with the sandbox: no program starts without it
    uint64_t memoryBytes_ = 0;  // the task's memory limit, for plain runs
    bool memorySampled_ = true;
};

// What the kernel's missing features mean for a run, in the system's words;
// empty when nothing is missing.
std::string SandboxNotice(uint32_t features);

// What a memory limit kept by samples means, in the system's words.
std::string SampledMemoryNotice();

}  // namespace engine
