// What a package leaves to be built, built in a work folder of the import's
// before anything is written: its programs compiled (all at once, in the
// sandbox), the inputs its generators make, every input validated, the
// answers its main solution makes, the checker or output validator, and the
// time limit its accepted submissions give (each in its language of the
// table, an interactive task's against its interactor). The task then names the made
// files in place of the package's.
#pragma once

#include <string>

#include "packages/package_task.h"
#include "packages/program_build.h"
#include "packages/test_maker.h"

namespace packages {

struct BuildSetup {
    Progress progress;  // told each step; may be empty
    int jobs = 1;       // jury answers made at once
    // The languages the programs are built in; nullptr: the built-in table.
    const LanguageTable* languages = nullptr;
};

// False with the reason in error. summary says what was built and made and
// how long it took; empty when nothing was.
bool BuildPackage(PackageTask& task, const std::string& work, const BuildSetup& setup,
                  std::string& summary, std::string& error);

}  // namespace packages
