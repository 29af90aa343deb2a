#include "support/contestant_program.h"

#include <filesystem>

std::string ContestantPath() { return TARNWELL_CONTESTANT; }

std::string CopyContestant(const std::string& path) {
    std::filesystem::copy_file(ContestantPath(), path,
                               std::filesystem::copy_options::overwrite_existing);
    return path;
}

std::string SumCheckerPath() { return TARNWELL_CHECKER_SUM; }

std::string ScriptCheckerPath() { return TARNWELL_CHECKER_SCRIPT; }
