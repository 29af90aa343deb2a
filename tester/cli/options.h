// The command line of tarnwell-run.
#pragma once

#include <string>
#include <vector>

namespace cli {

struct Options {
    std::string settings;               // UTF-8, as given
    std::string program;                // UTF-8, as given
    std::string interpreter;            // empty: PROGRAM is an executable
    std::string workFolder;             // empty: PROGRAM's folder
    std::string protocol;               // empty: no protocol file
    std::string json;                   // empty: no JSON file
    std::string log;                    // empty: Logfile.txt in the current directory
    std::vector<std::string> readable;  // --read: more paths the program may read
    int test = 0;                       // 0: all tests
    bool stopAtMissing = false;
    bool sandbox = true;
    bool help = false;
    bool version = false;
};

// Parses argv. False with a message in error for a bad command line.
bool ParseOptions(int argc, char** argv, Options& options, std::string& error);

// The usage text printed by --help.
const char* UsageText();

}  // namespace cli
