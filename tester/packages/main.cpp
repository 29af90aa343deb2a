// tarnwell-import: makes a task package (Polygon, Kattis or a plain folder
// of tests) into a settings file and a folder of tests in the current folder.
#include <cstdio>
#include <string>

#include "engine/version.h"
#include "packages/importer.h"
#include "platform/paths.h"
#include "platform/terminal_text.h"

namespace {

const char* const kUsage =
    "Usage: tarnwell-import [--force] PACKAGE [NAME]\n"
    "Makes the task package in the folder PACKAGE into the settings file NAME.prm and\n"
    "the folder NAME/ of its tests, in the current folder.\n"
    "\n"
    "  PACKAGE        a Polygon package (problem.xml), a Kattis problem (problem.yaml,\n"
    "                 data/), or a folder of tests 01 and 01.a, or 01.in and 01.ans/01.out\n"
    "                 (in it or in its tests/)\n"
    "  NAME           letters, digits, '-' and '_' (default: PACKAGE's folder name)\n"
    "  -f, --force    replace an existing NAME.prm and the files in NAME/\n"
    "  -h, --help     show this help\n"
    "      --version  show the version\n"
    "\n"
    "What the package leaves to be built (generated tests, jury answers, the checker\n"
    "or output validator) is built and run in the sandbox first.\n"
    "\n"
    "Exit status: 0 imported, 2 refused.\n";

// The progress line on a terminal: one line, rewritten in place.
void ShowProgress(const std::string& text) {
    std::fprintf(stderr, "\r\033[K%s", text.c_str());
    std::fflush(stderr);
}

struct Arguments {
    packages::ImportRequest request;
    bool help = false;
    bool version = false;
};

bool ParseArguments(int argc, char** argv, Arguments& arguments, std::string& error) {
    int positional = 0;
    bool options = true;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (options && arg == "--") {
            options = false;
        } else if (options && (arg == "-f" || arg == "--force")) {
            arguments.request.force = true;
        } else if (options && (arg == "-h" || arg == "--help")) {
            arguments.help = true;
        } else if (options && arg == "--version") {
            arguments.version = true;
        } else if (options && arg.size() > 1 && arg[0] == '-') {
            error = "unknown option " + arg;
            return false;
        } else if (positional < 2) {
            (positional++ == 0 ? arguments.request.package : arguments.request.name) = arg;
        } else {
            error = "too many arguments";
            return false;
        }
    }
    if (positional == 0 && !arguments.help && !arguments.version) error = "no PACKAGE given";
    return error.empty();
}

}  // namespace

int main(int argc, char** argv) {
    Arguments arguments;
    std::string error;
    if (!ParseArguments(argc, argv, arguments, error)) {
        std::fprintf(stderr, "tarnwell-import: %s\n\n%s", error.c_str(), kUsage);
        return packages::kRefused;
    }
    if (arguments.help) return std::fputs(kUsage, stdout), packages::kImported;
    if (arguments.version)
        return std::printf("tarnwell-import %s\n", engine::kVersion), packages::kImported;
    packages::ImportReport report;
    bool terminal = platform::IsTerminal(fileno(stderr));
    if (terminal) arguments.request.progress = ShowProgress;
    int status = packages::ImportPackage(arguments.request, report, error);
    if (terminal) ShowProgress("");
    if (status != packages::kImported) {
        platform::PrintLine(stderr, "tarnwell-import: " + error);
        return packages::kRefused;
    }
    // Notes and the summary quote the package's own names and texts: on a
    // terminal their control characters are shown, not obeyed.
    for (const std::string& note : report.notes)
        platform::PrintLine(stderr, "tarnwell-import: note: " + note);
    if (!report.built.empty()) platform::PrintLine(stdout, report.built);
    platform::PrintLine(stdout, report.summary);
    return packages::kImported;
}
