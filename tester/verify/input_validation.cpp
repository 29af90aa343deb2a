#include "verify/input_validation.h"

#include "engine/box_run.h"
#include "packages/package_files.h"
#include "packages/program_build.h"
#include "platform/charset.h"
#include "platform/exit_codes.h"
#include "platform/followed_files.h"
#include "platform/utf8_files.h"

namespace verify {
namespace {

constexpr int kValid = 42;
constexpr uint32_t kValidatorMs = 60000;
constexpr uint64_t kValidatorMemory = 2048ull << 20;

bool EndsWith(const std::string& name, const char* ending) {
    std::string tail(ending);
    return name.size() > tail.size() &&
           name.compare(name.size() - tail.size(), tail.size(), tail) == 0;
}

bool IsCompiled(const std::string& name) {
    return EndsWith(name, ".cpp") || EndsWith(name, ".cc") || EndsWith(name, ".cxx") ||
           EndsWith(name, ".c");
}

struct Validator {
    std::string name;
    packages::PackageProgram program;  // to build; none for a script
    std::string script;                // a Python validator's file
    packages::BuiltProgram built;
};

// The validator at path (a file or a folder of sources), or false with a note.
bool TakeValidator(const std::string& path, const std::string& name, Validator& validator,
                   std::vector<std::string>& notes) {
    validator.name = name;
    std::vector<std::string> files, folders;
    bool folder = packages::IsFolder(path);
    if (folder) {
        packages::ListFolder(path, files, folders);
    } else {
        files.push_back(path.substr(path.rfind('/') + 1));
    }
    std::string base = folder ? path : path.substr(0, path.rfind('/'));
    for (const std::string& file : files) {
        std::string full = packages::JoinPath(base, file);
        if (IsCompiled(file)) validator.program.sources.push_back(full);
        if (EndsWith(file, ".py") && validator.script.empty()) validator.script = full;
    }
    if (validator.program.Present()) {
        validator.program.name = name;
        validator.program.includeFolders.push_back(base);
        validator.script.clear();
        return true;
    }
    if (!validator.script.empty()) return true;
    notes.push_back("валидатор входных данных " + name +
                    " не на C, C++ или Python: тесты им не проверены");
    return false;
}

std::vector<Validator> FindValidators(const std::string& package, std::vector<std::string>& notes) {
    std::vector<Validator> found;
    for (const char* folder : {"input_validators", "input_format_validators"}) {
        std::string root = package + "/" + folder;
        std::vector<std::string> files, folders;
        packages::ListFolder(root, files, folders);
        for (const std::string& name : folders) {
            Validator v;
            if (TakeValidator(packages::JoinPath(root, name), name, v, notes)) found.push_back(v);
        }
        for (const std::string& name : files) {
            Validator v;
            if (!IsCompiled(name) && !EndsWith(name, ".py")) continue;
            if (TakeValidator(packages::JoinPath(root, name), name, v, notes)) found.push_back(v);
        }
    }
    return found;
}

bool Build(std::vector<Validator>& validators, const std::string& scratch, std::string& error) {
    std::vector<packages::BuildRequest> requests;
    std::vector<Validator*> built;
    for (Validator& v : validators) {
        if (!v.program.Present()) continue;
        requests.push_back({&v.program, "the input validator " + v.name});
        built.push_back(&v);
    }
    if (requests.empty()) return true;
    std::vector<packages::BuiltProgram> programs;
    if (!packages::BuildPrograms(requests, scratch + "/validators", languages::BuiltInLanguages(),
                                 256, programs, error)) {
        error = "валидатор входных данных не собирается: " + error;
        return false;
    }
    for (size_t k = 0; k < built.size() && k < programs.size(); ++k) built[k]->built = programs[k];
    return true;
}

// How a validator's run went, in Russian.
std::string Described(const engine::BoxRunEnd& outcome) {
    if (!outcome.started) return "он не запустился";
    if (outcome.usage.memoryExceeded) return "он превысил лимит памяти";
    if (outcome.usage.outputExceeded) return "он превысил лимит вывода";
    if (!outcome.inTime) return "он не закончил за " + std::to_string(kValidatorMs / 1000) + " с";
    if (int signal = platform::SignalOfExitCode(outcome.exitCode); signal != 0)
        return "он завершён сигналом " + std::to_string(signal);
    return "он завершился с кодом " + std::to_string(outcome.exitCode);
}

// Whether a testdata.yaml under folder gives the validators flags, which
// belong to a test's group: the imported tests do not say their groups yet.
// A few levels deep (groups in groups), so that a link to a folder above
// ends the search.
bool HasValidatorFlags(const std::string& folder, int depth = 0) {
    std::string text;
    if (packages::ReadTextFile(folder + "/testdata.yaml", text) &&
        text.find("input_validator_flags") != std::string::npos)
        return true;
    if (depth >= 6) return false;
    std::vector<std::string> files, folders;
    packages::ListFolder(folder, files, folders);
    for (const std::string& name : folders)
        if (HasValidatorFlags(packages::JoinPath(folder, name), depth + 1)) return true;
    return false;
}

}  // namespace

bool ValidateKattisInputs(const std::string& package, const std::string& testerFolder,
                          const engine::TaskSettings& settings, const std::string& scratch,
                          InputValidation& done, std::string& error) {
    std::vector<Validator> validators = FindValidators(package, done.notes);
    if (validators.empty()) return true;
    if (!Build(validators, scratch, error)) return false;
    std::vector<std::string> readable;
    readable.reserve(validators.size());
    for (const Validator& v : validators) {
        if (v.script.empty())
            readable.insert(readable.end(), v.built.readable.begin(), v.built.readable.end());
        if (!v.script.empty()) readable.push_back(v.script);
    }
    std::string folder = scratch + "/run-validator", messages = scratch + "/validator.messages";
    platform::SandboxLimits limits;
    limits.memoryBytes = kValidatorMemory;
    engine::BoxRun box;
    if (!platform::MakeFolders(folder) || !box.OpenNative(folder, readable, limits, error))
        return false;
    // Without the flags a validator may refuse what its flags allow: said, not failed.
    bool flags = HasValidatorFlags(package + "/data");
    for (int k = 0; k < settings.Entries(); ++k) {
        std::string input = testerFolder + "/" + platform::ToUtf8(settings.tests[k].input);
        for (const Validator& v : validators) {
            std::vector<std::string> argv = v.built.command;
            if (!v.script.empty()) argv = {"/usr/bin/python3", v.script};
            platform::followed::EmptyFolder(folder);
            platform::UniqueFd in = packages::OpenForReading(input);
            platform::UniqueFd err = packages::OpenForWriting(messages);
            platform::StartOptions streams;
            streams.stdinFd = in.Get();
            streams.stdoutFd = streams.stderrFd = err.Get();
            engine::BoxRunEnd outcome = box.RunNative(argv, streams, kValidatorMs);
            if (outcome.started && outcome.inTime && outcome.exitCode == kValid) continue;
            std::string said = packages::MessagesHead(messages);
            std::string refusal = "тест " + std::to_string(k + 1) +
                                  " не проходит валидатор входных данных " + v.name + " (" +
                                  Described(outcome) + ", а верный вход — код 42)" +
                                  (said.empty() ? "" : ": " + said);
            if (!flags) return error = refusal, false;
            done.notes.push_back(refusal +
                                 "; его флаги input_validator_flags не переданы, "
                                 "так что это не отказ пакета");
        }
    }
    done.validators = static_cast<int>(validators.size());
    return true;
}

}  // namespace verify
