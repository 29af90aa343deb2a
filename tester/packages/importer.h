// One import: a package folder read, made into a settings file NAME.prm and
// the folder NAME/ of its tests, written in the destination folder.
#pragma once

#include <string>
#include <vector>

namespace packages {

inline constexpr int kImported = 0;
inline constexpr int kRefused = 2;

struct ImportRequest {
    std::string package;            // the package's folder
    std::string name;               // NAME; empty: made from the package folder's name
    std::string destination = ".";  // where NAME.prm and NAME/ are written
    bool force = false;             // replace an existing NAME.prm and NAME/'s files
};

struct ImportReport {
    std::string summary;             // one line: layout, tests, groups, limits, files
    std::vector<std::string> notes;  // what the user must still do or know
};

// kImported, or kRefused with the reason in error. A refusal writes nothing,
// unless writing itself fails on the way.
int ImportPackage(const ImportRequest& request, ImportReport& report, std::string& error);

}  // namespace packages
