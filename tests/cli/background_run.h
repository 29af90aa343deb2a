// A command started in a task's folder without waiting for it, for tests
// that need a second process alongside a run or limits set around it.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "cli_task.h"

class BackgroundRun {
  public:
    // Starts argv (argv[0] a full path) in task.Root(); its standard output
    // and error go to NAME.out and NAME.err there.
    BackgroundRun(const CliTask& task, const std::vector<std::string>& argv,
                  const std::string& name);
    ~BackgroundRun();  // kills it if it still runs
    BackgroundRun(const BackgroundRun&) = delete;
    BackgroundRun& operator=(const BackgroundRun&) = delete;

    bool Started() const { return pid_ > 0; }
    // Waits for its end; its exit status, -1 when it did not exit by itself.
    int Wait();
    std::string Out() const;
    std::string Err() const;

  private:
    const CliTask& task_;
    std::string name_;
    pid_t pid_ = -1;
};
