// tarnwell-import: makes a task package (Polygon, Kattis or a plain folder
// of tests) into a settings file and a folder of tests in the current folder.
#include <cstdio>
#include <string>

#include "console/progress_line.h"
#include "engine/version.h"
#include "packages/importer.h"
#include "packages/options.h"
#include "platform/paths.h"
#include "platform/terminal_text.h"

int main(int argc, char** argv) {
    packages::Options arguments;
    std::string error;
    if (!packages::ParseOptions(argc, argv, arguments, error)) {
        platform::PrintLine(stderr, "tarnwell-import: " + error + "\n");
        std::fputs(packages::UsageText(), stderr);
        return packages::kRefused;
    }
    if (arguments.help) return std::fputs(packages::UsageText(), stdout), packages::kImported;
    if (arguments.version)
        return std::printf("tarnwell-import %s\n", engine::kVersion), packages::kImported;
    packages::ImportReport report;
    console::ProgressLine progress(stderr);
    if (progress.OnTerminal())
        arguments.request.progress = [&progress](const std::string& text) { progress.Show(text); };
    int status = packages::ImportPackage(arguments.request, report, error);
    progress.Clear();
    if (status != packages::kImported) {
        platform::PrintLine(stderr, "tarnwell-import: " + error);
        return packages::kRefused;
    }
    // Notes and the summary quote the package's own names and texts: on a
    // terminal their control characters are shown, not obeyed.
    for (const std::string& note : report.notes)
        platform::PrintLine(stderr, "tarnwell-import: заметка: " + note);
    if (!report.built.empty()) platform::PrintLine(stdout, report.built);
    platform::PrintLine(stdout, report.summary);
    return packages::kImported;
}
