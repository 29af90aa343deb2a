#include "contest/job_command.h"

namespace contest {

std::vector<std::string> JobArgv(const CommandSetup& setup, const std::string& name) {
    std::vector<std::string> argv = {setup.program, "--job", name, "-o", setup.results};
    if (!setup.languages.empty()) argv.insert(argv.end(), {"--languages", setup.languages});
    if (!setup.sandbox) argv.push_back("--no-sandbox");
    argv.push_back("--");
    argv.push_back(setup.submissions);
    return argv;
}

std::string ShellQuote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string JobShellLine(const CommandSetup& setup, const std::string& name) {
    std::string line = "cd " + ShellQuote(setup.testerFolder) + " &&";
    for (const std::string& word : JobArgv(setup, name)) line += " " + ShellQuote(word);
    return line;
}

}  // namespace contest
