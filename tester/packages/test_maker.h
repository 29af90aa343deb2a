// The tests a package leaves to be made, made in the sandbox: each input by
// its generator command (the generator's standard output), every input
// checked by the input validators, each missing answer the main solution's
// output under the task's limits; and the accepted submissions timed, those
// of an interactive task against its interactor.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/box_run.h"
#include "packages/package_task.h"
#include "packages/program_build.h"

namespace packages {

using Progress = std::function<void(const std::string&)>;

// The programs built for the making, by role.
struct BuiltPrograms {
    std::map<std::string, BuiltProgram> generators;  // by name
    std::vector<std::pair<std::string, BuiltProgram>> validators;
    BuiltProgram mainSolution;
    std::vector<std::pair<std::string, BuiltProgram>> accepted;
    std::vector<std::pair<std::string, BuiltProgram>> rejected;  // timed, their failures no matter
};

// A generator command's words: split at blanks, "double quotes" keep them.
std::vector<std::string> CommandWords(const std::string& command);

class TestMaker {
  public:
    // jobs: the jury answers made at once (each in a sandbox of its own).
    TestMaker(PackageTask& task, const BuiltPrograms& built, const std::string& work,
              const Progress& progress, int jobs = 1)
        : task_(task), built_(built), work_(work), progress_(progress), jobs_(jobs) {}

    // Each step false with the reason in error, naming the test.
    bool MakeInputs(std::string& error);
    bool ValidateInputs(std::string& error);
    bool MakeAnswers(std::string& error);
    // The slowest accepted (or rejected) submission's time over every test,
    // in ms; -1 when none ran through.
    long long SlowestAccepted(std::string& error);

    int madeInputs = 0;
    int madeAnswers = 0;
    int validated = 0;

  private:
    void Say(const std::string& step, size_t k) const;
    // A work folder of the import's for one kind of program, emptied.
    std::string Folder(const std::string& name) const;
    // Which solution runs where: its program, the work folder's folder it
    // runs in, and the CPU time it is judged by (0: solutionMs_ of the clock).
    struct SolutionRun {
        const BuiltProgram* program = nullptr;
        std::string folder;
        uint32_t cpuMs = 0;
    };
    // Runs a solution on test, its output into answer.
    bool RunSolution(engine::BoxRun& box, const SolutionRun& how, const PackageTest& test,
                     const std::string& answer, engine::BoxRunEnd& outcome,
                     std::string& error) const;
    // A submission's time on test k (-1 with a note when an accepted one
    // did not pass it, or a rejected one ran out of time; kCannotRun with
    // error when it could not be run at all).
    long long TimeOnTest(engine::BoxRun& box, const std::string& name, const BuiltProgram& program,
                         size_t k, bool rejected, std::string& error);
    bool PlaceStreams(const PackageTest& test, const std::string& folder,
                      const std::string& written, platform::UniqueFd& in,
                      platform::UniqueFd& out) const;
    // The main solution's answer to test k, by its own sandbox runner.
    bool AnswerTest(engine::BoxRun& box, size_t k, const std::string& folder, std::string& error);

    PackageTask& task_;
    const BuiltPrograms& built_;
    std::string work_;
    const Progress& progress_;
    int jobs_ = 1;
    uint32_t solutionMs_ = 0;
};

}  // namespace packages
