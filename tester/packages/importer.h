// One import: a package folder read, what it leaves to be built built in the
// sandbox (generators, validators, answers, the checker), made into a
// settings file NAME.prm and the folder NAME/ of its tests, written in the
// destination folder.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "languages/language_table.h"

namespace packages {

inline constexpr int kImported = 0;
inline constexpr int kRefused = 2;

struct ImportRequest {
    std::string package;            // the package's folder
    std::string name;               // NAME; empty: made from the package folder's name
    std::string destination = ".";  // where NAME.prm and NAME/ are written
    bool force = false;             // replace an existing NAME.prm and NAME/'s files
    int jobs = 0;                   // jury answers made at once; 0: half the cores, at most 4
    // The languages the package's programs are built in (tarnwell-verify's
    // --languages); nullptr: the built-in table.
    const std::vector<languages::Language>* languages = nullptr;
    // Told what is being built or made while it is (a progress line); may be empty.
    std::function<void(const std::string&)> progress;
};

struct ImportReport {
    std::string summary;             // one line: layout, tests, groups, limits, files
    std::string built;               // one line: what was built and made, how long it took
    std::vector<std::string> notes;  // what the user must still do or know
};

// kImported, or kRefused with the reason in error. A refusal writes nothing,
// unless writing itself fails on the way.
int ImportPackage(const ImportRequest& request, ImportReport& report, std::string& error);

}  // namespace packages
