#include "contest/options.h"

#include <getopt.h>

#include <algorithm>
#include <cstdlib>

namespace contest {

const char* UsageText() {
    return "Usage: tarnwell-contest [options] SUBMISSIONS\n"
           "Grades every SUBMISSIONS/<participant>/<task>.<ext> against <task>.prm of the\n"
           "current directory and builds the standings.\n"
           "\n"
           "  SUBMISSIONS              one folder per participant; in it a source per task\n"
           "                           (.c .cpp .cc .pas .dpr .py .java .kt .js .rs .go ...)\n"
           "                           or a native program without an extension, named\n"
           "                           after the task's settings file\n"
           "  -j, --jobs N             submissions graded at once (default: half the\n"
           "                           processors)\n"
           "  -o, --out DIR            results folder (default: results)\n"
           "      --languages FILE     compile and run commands per extension, instead of\n"
           "                           the built-in table (see --show-languages)\n"
           "      --show-languages     print the table in force in the file's format\n"
           "      --list               print one shell command per job instead of running\n"
           "                           them (for GNU parallel or a Slurm job array)\n"
           "      --merge              build the standings from the results folder alone\n"
           "      --job PARTICIPANT/TASK  grade that job alone (what --list prints)\n"
           "      --no-sandbox         compile and run without the sandbox (only for\n"
           "                           programs you trust)\n"
           "  -h, --help               show this help\n"
           "      --version            show the version\n"
           "\n"
           "Results: DIR/<participant>/<task>.json .res .log .compile.txt .messages.txt,\n"
           "DIR/standings.csv, DIR/standings.html, DIR/results.json. A rerun keeps the\n"
           "jobs already complete; the longest jobs start first. Exit status: 0 every\n"
           "job graded, 1 some job could not be or a submission has no language, 2\n"
           "nothing could start, 130 stopped.\n";
}

int DefaultJobs(int processors) { return std::max(1, processors / 2); }

namespace {

enum { kLanguages = 1000, kShowLanguages, kList, kMerge, kJob, kNoSandbox, kVersion };

const option kLongOptions[] = {
    {"jobs", required_argument, nullptr, 'j'},
    {"out", required_argument, nullptr, 'o'},
    {"languages", required_argument, nullptr, kLanguages},
    {"show-languages", no_argument, nullptr, kShowLanguages},
    {"list", no_argument, nullptr, kList},
    {"merge", no_argument, nullptr, kMerge},
    {"job", required_argument, nullptr, kJob},
    {"no-sandbox", no_argument, nullptr, kNoSandbox},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, kVersion},
    {nullptr, 0, nullptr, 0},
};

bool ParseJobs(const char* text, int& jobs) {
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < 1 || value > 1024) return false;
    jobs = static_cast<int>(value);
    return true;
}

bool TakeOption(int code, Options& options, std::string& error) {
    switch (code) {
        case 'j':
            if (ParseJobs(optarg, options.jobs)) return true;
            error = std::string("--jobs takes a number from 1 to 1024, not '") + optarg + "'";
            return false;
        case 'o':
            options.results = optarg;
            return true;
        case kLanguages:
            options.languages = optarg;
            return true;
        case kShowLanguages:
            options.showLanguages = true;
            return true;
        case kList:
            options.list = true;
            return true;
        case kMerge:
            options.merge = true;
            return true;
        case kJob:
            options.job = optarg;
            return true;
        case kNoSandbox:
            options.sandbox = false;
            return true;
        case 'h':
            options.help = true;
            return true;
        case kVersion:
            options.version = true;
            return true;
        default:
            error = "unknown option";
            return false;
    }
}

}  // namespace

bool ParseOptions(int argc, char** argv, Options& options, std::string& error) {
    optind = 1;
    opterr = 0;
    int code;
    while ((code = getopt_long(argc, argv, "+j:o:h", kLongOptions, nullptr)) != -1) {
        if (code == '?' || code == ':') {
            error = std::string("bad option '") + argv[optind - 1] + "'";
            return false;
        }
        if (!TakeOption(code, options, error)) return false;
    }
    if (options.list && options.merge)
        return error = "--list and --merge exclude each other", false;
    if (options.help || options.version || options.showLanguages || options.merge) {
        if (argc - optind > 1) return error = "expected at most SUBMISSIONS", false;
        if (argc - optind == 1) options.submissions = argv[optind];
        return true;
    }
    if (argc - optind != 1) return error = "expected SUBMISSIONS", false;
    options.submissions = argv[optind];
    return true;
}

}  // namespace contest
