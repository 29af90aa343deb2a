#include "packages/test_maker.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>

#include "packages/interactive_run.h"
#include "packages/line_ends.h"
#include "packages/package_files.h"
#include "platform/followed_files.h"

namespace packages {

namespace {

constexpr uint32_t kGeneratorMs = 60000;
constexpr uint32_t kValidatorMs = 60000;
constexpr uint32_t kDefaultSolutionMs = 10000;  // a solution's limit when the task states none
constexpr uint32_t kTimingCapMs = 30000;        // an accepted submission timed for its limit
constexpr uint64_t kProgramMemory = 2048ull << 20;
constexpr uint64_t kDefaultStack = 256ull << 20;
constexpr uint64_t kDefaultOutput = 256ull << 20;
constexpr long long kCannotRun = -2;  // a timing that could not be made: the import stops

std::string Number(size_t k) { return std::to_string(k + 1); }

// The wall clock a program judged by its CPU time may take: three times its
// limit and five seconds more.
uint32_t GenerousWallMs(uint32_t cpuMs) {
    return static_cast<uint32_t>(std::min<uint64_t>(3ull * cpuMs + 5000, UINT32_MAX));
}

using engine::BoxRunEnd;

// What the programs of a box read there, together.
std::vector<std::string> Readable(const std::vector<const BuiltProgram*>& programs) {
    std::vector<std::string> readable;
    for (const BuiltProgram* program : programs)
        readable.insert(readable.end(), program->readable.begin(), program->readable.end());
    return readable;
}

template <typename Named>
std::vector<const BuiltProgram*> Programs(const Named& named) {
    std::vector<const BuiltProgram*> programs;
    programs.reserve(named.size());
    for (const auto& [name, program] : named) programs.push_back(&program);
    return programs;
}

// The command of program with args after it.
std::vector<std::string> Command(const BuiltProgram& program,
                                 const std::vector<std::string>& args = {}) {
    std::vector<std::string> argv = program.command;
    argv.insert(argv.end(), args.begin(), args.end());
    return argv;
}

platform::StartOptions Streams(int in, int out, int err, uint32_t cpuMs = 0) {
    platform::StartOptions streams;
    streams.stdinFd = in;
    streams.stdoutFd = out;
    streams.stderrFd = err;
    streams.cpuLimitMs = cpuMs;
    return streams;
}

platform::SandboxLimits ToolLimits() {
    platform::SandboxLimits limits;
    limits.memoryBytes = kProgramMemory;
    return limits;
}

// The package's file of a shipped input and what it holds, for a refusal.
std::string ShippedFile(const PackageTest& test) {
    if (test.shipped.empty()) return {};
    const std::string cause = LineEndCause(test);
    return "; файл " + test.shipped + (cause.empty() ? "" : ": " + cause);
}

}  // namespace

std::vector<std::string> CommandWords(const std::string& command) {
    std::vector<std::string> words;
    std::string word;
    bool quoted = false, inWord = false;
    for (char c : command) {
        if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) words.push_back(word);
    return words;
}

void TestMaker::Say(const std::string& step, size_t k) const {
    if (progress_) progress_(step + " " + Number(k) + " из " + std::to_string(task_.tests.size()));
}

std::string TestMaker::Folder(const std::string& name) const {
    std::string folder = JoinPath(work_, name);
    platform::followed::EmptyFolder(folder);
    return folder;
}

bool TestMaker::MakeInputs(std::string& error) {
    std::string folder = Folder("run-generator");
    std::string tests = JoinPath(work_, "tests");
    std::string failure;
    platform::followed::MakeFolder(tests, failure);
    engine::BoxRun box;
    bool opened = false;
    for (size_t k = 0; k < task_.tests.size(); ++k) {
        PackageTest& test = task_.tests[k];
        if (IsFile(test.input)) continue;
        if (!opened &&
            !box.OpenNative(folder, Readable(Programs(built_.generators)), ToolLimits(), error))
            return false;
        opened = true;
        Say("генерирую тест", k);
        std::vector<std::string> argv = CommandWords(test.command);
        auto generator = argv.empty() ? built_.generators.end() : built_.generators.find(argv[0]);
        if (generator == built_.generators.end()) {
            error = "тест " + Number(k) + ": его команда «" + test.command +
                    "» не называет ни одного генератора из files/ или executables/ пакета";
            return false;
        }
        argv = Command(generator->second, {argv.begin() + 1, argv.end()});
        std::string input = JoinPath(tests, Number(k) + ".in");
        std::string messages = JoinPath(work_, "generator.messages");
        platform::followed::EmptyFolder(folder);
        platform::UniqueFd out = OpenForWriting(input), err = OpenForWriting(messages);
        BoxRunEnd outcome = box.RunNative(argv, Streams(-1, out.Get(), err.Get()), kGeneratorMs);
        if (!outcome.Succeeded()) {
            std::string said = MessagesHead(messages);
            error = "тест " + Number(k) + ": команда генератора «" + test.command +
                    "»: " + outcome.Described(kGeneratorMs) + (said.empty() ? "" : ": " + said);
            return false;
        }
        test.input = input;
        ++madeInputs;
    }
    return true;
}

bool TestMaker::ValidateInputs(std::string& error) {
    if (built_.validators.empty()) return true;
    std::string folder = Folder("run-validator");
    engine::BoxRun box;
    if (!box.OpenNative(folder, Readable(Programs(built_.validators)), ToolLimits(), error))
        return false;
    std::string messages = JoinPath(work_, "validator.messages");
    for (size_t k = 0; k < task_.tests.size(); ++k) {
        const PackageTest& test = task_.tests[k];
        Say("проверяю тест", k);
        for (const auto& [name, program] : built_.validators) {
            std::vector<std::string> args = {"--testset", "tests"};
            if (!test.group.empty()) args.insert(args.end(), {"--group", test.group});
            platform::followed::EmptyFolder(folder);
            platform::UniqueFd in = OpenForReading(test.input), err = OpenForWriting(messages);
            BoxRunEnd outcome = box.RunNative(
                Command(program, args), Streams(in.Get(), err.Get(), err.Get()), kValidatorMs);
            if (outcome.Succeeded()) continue;
            std::string said = MessagesHead(messages);
            error = "тест " + Number(k) + " не проходит проверку входных данных " + name + " (" +
                    outcome.Described(kValidatorMs) + ")" + (said.empty() ? "" : ": " + said) +
                    ShippedFile(test);
            return false;
        }
        ++validated;
    }
    return true;
}

// The solution's input (its standard input, or the task's file in folder)
// and the file its standard output goes to.
bool TestMaker::PlaceStreams(const PackageTest& test, const std::string& folder,
                             const std::string& written, platform::UniqueFd& in,
                             platform::UniqueFd& out) const {
    std::string failure;
    bool placed = true;
    if (task_.inputFile.empty()) {
        in = OpenForReading(test.input);
        placed = in.Valid();
    } else {
        placed = platform::followed::CopyFile(test.input, JoinPath(folder, task_.inputFile), false,
                                              failure);
    }
    out = OpenForWriting(written);
    return placed && out.Valid();
}

bool TestMaker::RunSolution(engine::BoxRun& box, const SolutionRun& how, const PackageTest& test,
                            const std::string& answer, BoxRunEnd& outcome,
                            std::string& error) const {
    std::string folder = JoinPath(work_, how.folder);
    platform::followed::EmptyFolder(folder);
    platform::UniqueFd in, out;
    if (!PlaceStreams(test, folder, task_.outputFile.empty() ? answer : folder + ".out", in, out)) {
        error = "не удалось положить входной файл " + test.input + " для решения";
        return false;
    }
    const uint32_t wallMs = how.cpuMs > 0 ? GenerousWallMs(how.cpuMs) : solutionMs_;
    outcome =
        box.RunNative(how.program->command, Streams(in.Get(), out.Get(), -1, how.cpuMs), wallMs);
    if (task_.outputFile.empty() || !outcome.Succeeded()) return true;
    // The task's output file, left in the work folder, is the answer.
    std::string failure;
    if (platform::followed::CopyFile(JoinPath(folder, task_.outputFile), answer, true, failure))
        return true;
    error = "решение не записало выходной файл " + task_.outputFile + " на " + test.input;
    return false;
}

// The main solution is judged by its CPU time, as the task's programs are,
// with a generous wall clock beside it: a neighbour's stall on a loaded
// machine costs wall time, not CPU time. A run out of either is tried once
// more before the package is refused.
bool TestMaker::AnswerTest(engine::BoxRun& box, size_t k, const std::string& folder,
                           std::string& error) {
    PackageTest& test = task_.tests[k];
    const std::string answer = JoinPath(JoinPath(work_, "tests"), Number(k) + ".ans");
    BoxRunEnd outcome;
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!RunSolution(box, {&built_.mainSolution, folder, solutionMs_}, test, answer, outcome,
                         error))
            return false;
        if (outcome.Succeeded() || !outcome.OutOfTime()) break;
    }
    if (outcome.Succeeded()) {
        test.answer = answer;
        return true;
    }
    const std::string how =
        outcome.usage.cpuExceeded || outcome.inTime
            ? outcome.Described(solutionMs_)
            : "реальное время больше " + std::to_string(GenerousWallMs(solutionMs_)) + " мс";
    error = "тест " + Number(k) + ": главное решение " + task_.mainSolution.name + ": " + how +
            (outcome.OutOfTime() ? " (дважды)" : "") + ", поэтому ответа жюри не сделать";
    return false;
}

bool TestMaker::MakeAnswers(std::string& error) {
    platform::SandboxLimits limits;
    if (task_.memoryMiB != kNotStated)
        limits.memoryBytes = static_cast<uint64_t>(task_.memoryMiB) << 20;
    limits.stackBytes = limits.memoryBytes != 0 ? limits.memoryBytes : kDefaultStack;
    limits.outputBytes = task_.outputMiB != kNotStated
                             ? static_cast<uint64_t>(task_.outputMiB) << 20
                             : kDefaultOutput;
    solutionMs_ = task_.timeLimitMs != kNotStated ? static_cast<uint32_t>(task_.timeLimitMs)
                                                  : kDefaultSolutionMs;
    std::vector<size_t> missing;
    for (size_t k = 0; k < task_.tests.size(); ++k)
        if (!IsFile(task_.tests[k].answer)) missing.push_back(k);
    if (missing.empty()) return true;
    std::string failure;
    platform::followed::MakeFolder(JoinPath(work_, "tests"), failure);
    // Each worker its own sandbox and folder; the first test that fails, by
    // its number, is the one named.
    const int workers = std::clamp(jobs_, 1, static_cast<int>(missing.size()));
    std::atomic<size_t> next{0};
    std::mutex mutex;
    size_t failedAt = missing.size();
    auto work = [&](int worker) {
        const std::string folder = "run-solution-" + std::to_string(worker);
        engine::BoxRun box;
        std::string problem;
        bool opened =
            box.OpenNative(Folder(folder), Readable({&built_.mainSolution}), limits, problem);
        for (size_t i = next++; i < missing.size(); i = next++) {
            {
                std::lock_guard<std::mutex> lock(mutex);
                if (i > failedAt) return;
                Say("делаю ответ на тест", missing[i]);
            }
            if (opened && AnswerTest(box, missing[i], folder, problem)) continue;
            std::lock_guard<std::mutex> lock(mutex);
            if (i < failedAt) {
                failedAt = i;
                error = problem;
            }
            return;
        }
    };
    std::vector<std::thread> threads;
    for (int w = 1; w < workers; ++w) threads.emplace_back(work, w);
    work(0);
    for (std::thread& thread : threads) thread.join();
    if (failedAt < missing.size()) return false;
    madeAnswers = static_cast<int>(missing.size());
    return true;
}

// A submission judged by its CPU time, as an imported task's programs are
// (clock cpu), with a generous wall clock beside it.
long long TestMaker::TimeOnTest(engine::BoxRun& box, const std::string& name,
                                const BuiltProgram& program, size_t k, bool rejected,
                                std::string& error) {
    const PackageTest& test = task_.tests[k];
    BoxRunEnd outcome;
    std::string failed;
    if (task_.interactor.empty()) {
        if (!RunSolution(box, {&program, "run-solution", kTimingCapMs}, test,
                         JoinPath(work_, "accepted.out"), outcome, error))
            return kCannotRun;
        // A rejected submission may fail, but not run out of time.
        if (rejected ? !(outcome.started && outcome.inTime) : !outcome.Succeeded())
            failed = outcome.Described(kTimingCapMs);
    } else {
        platform::followed::EmptyFolder(JoinPath(work_, "run-solution"));
        const InteractiveTest jury{task_.interactor, test.input, test.answer, task_.checkerStyle};
        InteractiveEnd end =
            RunInteractive(box, program.command, jury, GenerousWallMs(kTimingCapMs), kTimingCapMs);
        outcome = end.program;
        if (rejected ? !(outcome.started && outcome.inTime) : !end.accepted) failed = end.said;
    }
    if (failed.empty()) return outcome.CpuMs() >= 0 ? outcome.CpuMs() : outcome.wallMs;
    task_.notes.push_back(std::string(rejected ? "решение " : "верное решение ") + name + ": " +
                          failed + " на тесте " + Number(k) + "; его времена не учитываются");
    return -1;
}

long long TestMaker::SlowestAccepted(std::string& error) {
    std::string folder = Folder("run-solution");
    platform::SandboxLimits limits;
    if (task_.memoryMiB != kNotStated)
        limits.memoryBytes = static_cast<uint64_t>(task_.memoryMiB) << 20;
    limits.stackBytes = limits.memoryBytes != 0 ? limits.memoryBytes : kDefaultStack;
    long long slowest = -1;
    for (bool rejected : {false, true}) {
        for (const auto& [name, program] : rejected ? built_.rejected : built_.accepted) {
            engine::BoxRun box;
            if (!box.OpenNative(folder, Readable({&program}), limits, error)) return -1;
            long long own = 0;
            for (size_t k = 0; k < task_.tests.size() && own >= 0; ++k) {
                Say("замеряю " + name + " на тесте", k);
                long long time = TimeOnTest(box, name, program, k, rejected, error);
                if (time == kCannotRun) return -1;
                own = time < 0 ? -1 : std::max(own, time);
            }
            slowest = std::max(slowest, own);
        }
    }
    return slowest;
}

}  // namespace packages
