#include "contest/results_folder.h"

#include "contest/standings.h"
#include "platform/utf8_files.h"

namespace contest {

bool WriteManifest(const std::string& results, const Manifest& manifest) {
    return platform::MakeFolders(results) &&
           platform::WriteFileAtomically(results + "/" + kManifestName, ManifestToJson(manifest));
}

bool ReadManifest(const std::string& results, Manifest& manifest) {
    std::string text;
    return platform::ReadRegularFile(results + "/" + kManifestName, 64u << 20, text) &&
           ManifestFromJson(text, manifest);
}

int WriteStandings(const std::string& results, const Manifest& manifest,
                   std::vector<std::string>* noLanguage) {
    Standings standings = BuildStandings(manifest, results);
    if (noLanguage != nullptr) *noLanguage = standings.noLanguage;
    bool ok =
        platform::WriteFileAtomically(results + "/standings.csv", StandingsCsv(standings)) &&
        platform::WriteFileAtomically(results + "/standings.html", StandingsHtml(standings)) &&
        platform::WriteFileAtomically(results + "/results.json", StandingsJson(standings));
    return ok ? static_cast<int>(standings.pending.size()) : -1;
}

}  // namespace contest
