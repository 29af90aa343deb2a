// The folders of one case, under a fresh temporary root removed afterwards:
//   jury/        the tester's current directory: task.prm, tK.in, tK.ans
//   jury/prog/   the program's own folder, below the jury's as a contestant's
//                once was (and its work folder without the sandbox), so that
//                the folder above it is where the answers lie
//   canary/      outside every work folder: a jury answer, files named as the
//                task's, a subfolder; it must stay as it is, byte for byte
//   named/       the work folder that -w names
//   tmp/         the tester's TMPDIR, where its private work folders go
//   out/         the JSON reports
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/temp_dir.h"

class CaseFolders {
  public:
    CaseFolders();

    // Full paths, without a trailing '/'.
    std::string Jury() const { return root_ + "/jury"; }
    std::string ProgramFolder() const { return root_ + "/jury/prog"; }
    std::string Canary() const { return root_ + "/canary"; }
    std::string Named() const { return root_ + "/named"; }
    std::string Tmp() const { return root_ + "/tmp"; }
    std::string Out() const { return root_ + "/out"; }

    // task.prm for one test an input (names task.in and task.out), the
    // inputs and the jury answers.
    void WriteTask(const std::vector<std::string>& inputs, const std::vector<std::string>& answers,
                   int timeLimit, const std::string& tail = "") const;
    // Copies source into the program folder as name; its full path.
    std::string PlaceProgram(const std::string& source, const std::string& name) const;

    // The path of name in whichever work folder holds it: named/, the
    // program folder, or a private folder in tmp/; "" when none does.
    std::string FindInWork(const std::string& name) const;
    // Files anywhere under the root larger than bytes.
    std::vector<std::string> FilesOver(uintmax_t bytes) const;
    // What is left in tmp/.
    std::vector<std::string> InTmp() const;

  private:
    TempDir dir_{"tarnwell-hostile"};
    std::string root_;
};
