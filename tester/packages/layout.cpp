#include "packages/layout.h"

#include <vector>

#include "packages/kattis_reader.h"
#include "packages/package_files.h"
#include "packages/plain_reader.h"
#include "packages/polygon_reader.h"

namespace packages {

const char* LayoutName(Layout layout) {
    switch (layout) {
        case Layout::Polygon:
            return "Polygon package";
        case Layout::Kattis:
            return "Kattis problem";
        case Layout::Plain:
            return "plain folder of tests";
    }
    return "";
}

bool DetectLayout(const std::string& folder, Layout& layout, std::string& error) {
    std::vector<std::string> files, folders;
    if (!IsFolder(folder) || !ListFolder(folder, files, folders)) {
        error = "no folder " + folder;
        return false;
    }
    if (IsFile(folder + "/problem.xml")) {
        layout = Layout::Polygon;
    } else if (IsFile(folder + "/problem.yaml") || IsFolder(folder + "/data")) {
        layout = Layout::Kattis;
    } else if (!PlainTestFolder(folder).empty()) {
        layout = Layout::Plain;
    } else {
        error = folder +
                " is not a task package: it holds no problem.xml (Polygon), no problem.yaml "
                "or data/ (Kattis), and no tests such as 01 with 01.a, or 01.in with 01.ans "
                "or 01.out (a plain folder of tests, or of tests/ in it)";
        return false;
    }
    return true;
}

bool ReadPackage(const std::string& folder, Layout layout, PackageTask& task, std::string& error) {
    switch (layout) {
        case Layout::Polygon:
            return ReadPolygonPackage(folder, task, error);
        case Layout::Kattis:
            return ReadKattisProblem(folder, task, error);
        case Layout::Plain:
            return ReadPlainFolder(folder, task, error);
    }
    return false;
}

}  // namespace packages
