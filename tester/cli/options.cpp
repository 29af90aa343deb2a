#include "cli/options.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "cli/command_line.h"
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

bool ParseTestNumber(const std::string& text, int& test) {
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str() || *end != '\0' || value < 1 || value > engine::MAX_TESTS) return false;
    test = static_cast<int>(value);
    return true;
}

bool TakeTest(const std::string& text, Options& options, std::string& error) {
    if (ParseTestNumber(text, options.test)) return true;
    error = "--test takes a test number from 1 to " + std::to_string(engine::MAX_TESTS) +
            ", not '" + text + "'";
    return false;
}

bool TakeMissing(const std::string& text, Options& options, std::string& error) {
    options.stopAtMissing = text == "stop";
    if (options.stopAtMissing || text == "skip") return true;
    error = "--missing takes skip or stop, not '" + text + "'";
    return false;
}

CommandLine Table(Options& options, std::vector<std::string>& operands) {
    auto test = [&options](const std::string& text, std::string& error) {
        return TakeTest(text, options, error);
    };
    auto missing = [&options](const std::string& text, std::string& error) {
        return TakeMissing(text, options, error);
    };
    auto read = [&options](const std::string& path, std::string&) {
        options.readable.push_back(path);
        return true;
    };
    return {OptionSyntax::Grouped,
            {
                Value('i', "interpreter", options.interpreter),
                Value('t', "test", test),
                Value('w', "work", options.workFolder),
                Value('p', "protocol", options.protocol),
                Value('\0', "missing", missing),
                Value('\0', "json", options.json),
                Value('\0', "log", options.log),
                Switch('h', "help", options.help),
                Switch('\0', "version", options.version),
                Switch('\0', "no-sandbox", options.sandbox, false),
                Value('\0', "read", read),
            },
            KeepOperands(operands)};
}

}  // namespace

bool ParseOptions(int argc, char** argv, Options& options, std::string& error) {
    std::vector<std::string> operands;
    if (!ReadCommandLine(Table(options, operands), argc, argv, error)) return false;
    if (options.help || options.version) return true;
    if (operands.size() != 2) {
        error = "expected SETTINGS and PROGRAM";
        return false;
    }
    options.settings = operands[0];
    options.program = operands[1];
    return true;
}

}  // namespace cli
