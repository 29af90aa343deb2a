// A task as a package describes it, before it becomes a settings file: what
// each package reader gives and the settings plan takes.
#pragma once

#include <string>
#include <vector>

namespace packages {

enum class Layout { Polygon, Kattis, Plain };

// "Polygon", "Kattis" or "plain folder".
const char* LayoutName(Layout layout);

inline constexpr int kNotStated = -1;

// One test: the paths of its files in the package (UTF-8, as the file system
// has them), and what the package says of its points and group.
struct PackageTest {
    std::string input;
    std::string answer;
    int points = kNotStated;
    std::string group;  // the package's name of its group; empty: none
};

// A group of tests as the package names it.
struct PackageGroup {
    std::string name;
    int points = kNotStated;   // points of the group as a whole
    bool allOrNothing = true;  // false: its tests count one by one
};

struct PackageTask {
    Layout layout = Layout::Plain;
    // The task's file names; empty: the standard stream.
    std::string inputFile;
    std::string outputFile;
    long long timeLimitMs = kNotStated;
    long long memoryMiB = kNotStated;
    long long outputMiB = kNotStated;
    std::vector<PackageTest> tests;
    std::vector<PackageGroup> groups;
    std::string checker;             // an executable checker's path, or empty
    std::string checkerSource;       // else the source it is to be built from, or empty
    std::vector<std::string> notes;  // what the user must do or know
};

}  // namespace packages
