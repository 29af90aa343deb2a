#include "support/contestant_program.h"

#include <filesystem>

std::string ContestantPath() { return TARNWELL_CONTESTANT; }

std::string CopyContestant(const std::string& path) {
    std::filesystem::copy_file(ContestantPath(), path,
                               std::filesystem::copy_options::overwrite_existing);
    return path;
}
