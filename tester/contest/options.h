// The command line of tarnwell-contest.
#pragma once

#include <string>

namespace contest {

struct Options {
    std::string submissions;  // UTF-8, as given
    std::string results = "results";
    std::string languages;  // empty: the built-in table
    std::string job;        // --job PARTICIPANT/TASK: grade that job alone
    int jobs = 0;           // 0: the default, half the processors
    bool list = false;
    bool merge = false;
    bool showLanguages = false;
    bool sandbox = true;
    bool help = false;
    bool version = false;
};

// Parses argv. False with a message in error for a bad command line.
bool ParseOptions(int argc, char** argv, Options& options, std::string& error);

// The usage text printed by --help.
const char* UsageText();

// The default number of jobs at once for this many processors.
int DefaultJobs(int processors);

}  // namespace contest
