#include "cli/options.h"

#include <getopt.h>

#include <cstdlib>

#include "engine/limits.h"

namespace cli {

const char* UsageText() {
    return "Usage: tarnwell-run [options] SETTINGS PROGRAM\n"
           "Runs PROGRAM on every test of the settings file SETTINGS and prints the report.\n"
           "\n"
           "  SETTINGS                 a settings file (.prm); its file names resolve against\n"
           "                           the current directory\n"
           "  PROGRAM                  the program under test; with --interpreter, the script\n"
           "  -i, --interpreter PATH   run PROGRAM as a script under PATH (looked up in PATH\n"
           "                           when it names no folder)\n"
           "  -t, --test N             run test N alone with ten times the time limit,\n"
           "                           print the contestant output, the jury answer, its\n"
           "                           time, memory and checker's comment, and its verdict\n"
           "                           on standard error; on a terminal, control characters\n"
           "                           are shown as cat -v shows them\n"
           "  -w, --work DIR           work folder, kept from test to test (default: a fresh\n"
           "                           private folder for each test; with --no-sandbox,\n"
           "                           PROGRAM's folder)\n"
           "  -p, --protocol FILE      after a full run, save the report as a protocol file\n"
           "      --missing skip|stop  answer to a missing test input (default: skip)\n"
           "      --json FILE          also write the results as JSON\n"
           "      --log FILE           write the run log to FILE (default: Logfile.txt in the\n"
           "                           current directory)\n"
           "      --read PATH          PROGRAM may also read PATH (a file or a folder) in the\n"
           "                           sandbox, as a runtime needs; may be given again\n"
           "      --no-sandbox         run PROGRAM without the sandbox (only for a program\n"
           "                           you trust)\n"
           "  -h, --help               show this help\n"
           "      --version            show the version\n"
           "\n"
           "Exit status: 0 every test passed, 1 some test did not, 2 the run could not start,\n"
           "3 results could not be saved (the protocol, the JSON or Logfile.txt).\n";
}

namespace {

enum { kMissing = 1000, kJson, kLog, kVersion, kNoSandbox, kRead };

const option kLongOptions[] = {
    {"interpreter", required_argument, nullptr, 'i'},
    {"test", required_argument, nullptr, 't'},
    {"work", required_argument, nullptr, 'w'},
    {"protocol", required_argument, nullptr, 'p'},
    {"missing", required_argument, nullptr, kMissing},
    {"json", required_argument, nullptr, kJson},
    {"log", required_argument, nullptr, kLog},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, kVersion},
    {"no-sandbox", no_argument, nullptr, kNoSandbox},
    {"read", required_argument, nullptr, kRead},
    {nullptr, 0, nullptr, 0},
};

bool ParseTestNumber(const char* text, int& test) {
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < 1 || value > engine::MAX_TESTS) return false;
    test = static_cast<int>(value);
    return true;
}

bool TakeOption(int code, Options& options, std::string& error) {
    switch (code) {
        case 'i':
            options.interpreter = optarg;
            return true;
        case 'w':
            options.workFolder = optarg;
            return true;
        case 'p':
            options.protocol = optarg;
            return true;
        case kJson:
            options.json = optarg;
            return true;
        case kLog:
            options.log = optarg;
            return true;
        case 'h':
            options.help = true;
            return true;
        case kVersion:
            options.version = true;
            return true;
        case kNoSandbox:
            options.sandbox = false;
            return true;
        case kRead:
            options.readable.emplace_back(optarg);
            return true;
        case 't':
            if (ParseTestNumber(optarg, options.test)) return true;
            error = "--test takes a test number from 1 to " + std::to_string(engine::MAX_TESTS) +
                    ", not '" + optarg + "'";
            return false;
        case kMissing:
            options.stopAtMissing = std::string(optarg) == "stop";
            if (options.stopAtMissing || std::string(optarg) == "skip") return true;
            error = std::string("--missing takes skip or stop, not '") + optarg + "'";
            return false;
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
    while ((code = getopt_long(argc, argv, "+i:t:w:p:h", kLongOptions, nullptr)) != -1) {
        if (code == '?' || code == ':') {
            error = std::string("bad option '") + argv[optind - 1] + "'";
            return false;
        }
        if (!TakeOption(code, options, error)) return false;
    }
    if (options.help || options.version) return true;
    if (argc - optind != 2) {
        error = "expected SETTINGS and PROGRAM";
        return false;
    }
    options.settings = argv[optind];
    options.program = argv[optind + 1];
    return true;
}

}  // namespace cli
