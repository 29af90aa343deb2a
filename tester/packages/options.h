// The command line of tarnwell-import.
#pragma once

#include <string>

#include "packages/importer.h"

namespace packages {

struct Options {
    ImportRequest request;  // PACKAGE, NAME and --force
    bool help = false;
    bool version = false;
};

// Parses argv. False with a message in error for a bad command line.
bool ParseOptions(int argc, char** argv, Options& options, std::string& error);

// The usage text printed by --help.
const char* UsageText();

}  // namespace packages
