// The results folder's shared files: the manifest, written before the jobs,
// and the standings, built from it and the jobs' records (--merge does only
// this).
#pragma once

#include <string>
#include <vector>

#include "contest/manifest.h"

namespace contest {

bool WriteManifest(const std::string& results, const Manifest& manifest);
bool ReadManifest(const std::string& results, Manifest& manifest);

// Writes standings.csv, standings.html and results.json, each as one step.
// Returns the number of jobs that have no record yet, or -1 when the files
// cannot be written; noLanguage (when given) gets the submissions of no
// known language ("participant/file").
int WriteStandings(const std::string& results, const Manifest& manifest,
                   std::vector<std::string>* noLanguage = nullptr);

}  // namespace contest
