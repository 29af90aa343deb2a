#include "contest/job.h"

#include <algorithm>
#include <cstdio>

#include "console/exit_status.h"
#include "contest/compile_error.h"
#include "contest/job_command.h"
#include "contest/job_record.h"
#include "contest/task_file.h"
#include "engine/box_run.h"
#include "languages/compile.h"
#include "languages/java_class.h"
#include "platform/charset.h"
#include "platform/file_lock.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/stop_request.h"
#include "platform/terminal_text.h"
#include "platform/unique_fd.h"
#include "platform/utf8_files.h"

namespace contest {
namespace {

// A message on standard error; it names the participant's folder and file.
void Say(const std::string& line) { platform::PrintLine(stderr, line); }

constexpr size_t kMaxSubmission = 256u << 20;
constexpr size_t kMaxKeptMessages = 1u << 20;  // of a compiler's messages
constexpr uint32_t kSliceMs = 50;

// The job's private folder and what lies in it; removed when the job ends.
class Scratch {
  public:
    ~Scratch() {
        if (!root_.empty()) platform::RemoveTree(root_);
    }
    bool Make() {
        return platform::MakeTempFolder("tarnwell-job", root_) && platform::MakeFolders(Build()) &&
               platform::MakeFolders(Work());
    }
    std::string Build() const { return root_ + "/build"; }
    std::string Work() const { return root_ + "/work"; }
    std::string File(const std::string& name) const { return root_ + "/" + name; }

  private:
    std::string root_;
};

std::string ReadSmall(const std::string& path) {
    std::string bytes;
    if (!platform::ReadRegularFile(path, kMaxSubmission, bytes)) bytes.clear();
    return bytes;
}

// What of a language goes into a job's key: its commands and limits (a
// language added later grades the submission anew).
std::string CommandsOf(const languages::Language* language, const std::string& extension) {
    if (language != nullptr) return languages::FormatCommands(*language);
    return extension.empty() ? "native" : "no language ." + extension;
}

// Whether the record at path is complete and was made for key.
bool KeptKeyIs(const std::string& path, const std::string& key) {
    std::string kept;
    JobRecord record;
    return platform::ReadRegularFile(path, kMaxSubmission, kept) && RecordFromJson(kept, record) &&
           record.key == key;
}

platform::UniqueFd CreateFile(const std::string& path) { return platform::CreateForWriting(path); }

class JobRun {
  public:
    JobRun(const JobContext& context, const Job& job) : context_(context), job_(job) {}
    int Grade();

  private:
    bool Prepare();
    int CompileStep(bool& compiled);
    int RunStep();
    bool StartRunner(platform::Process& runner);
    bool RunTarget(std::vector<std::string>& argv);
    void NoLanguage();
    bool WaitRunner(platform::Process& runner, bool& stopped);
    void FailCompilation(const std::string& note);
    bool Publish();
    int Fail(const std::string& what);
    int Stopped() { return kJobStopped; }

    const JobContext& context_;
    const Job& job_;
    const languages::Language* language_ = nullptr;
    Task task_;
    TaskFile file_;
    std::string source_;
    std::string buildName_;  // the source's name in the build folder
    std::string className_;  // {class}
    Scratch scratch_;
    JobRecord record_;
    std::string messages_;  // notes of the job for <task>.messages.txt
    bool keepCompileText_ = false;
};

int JobRun::Fail(const std::string& what) {
    Say(JobName(job_) + ": " + what);
    return kJobFailed;
}

bool JobRun::Prepare() {
    std::vector<Task> tasks;
    std::string error;
    const Task* task = FindTasks(tasks) ? FindTask(tasks, job_.task) : nullptr;
    if (task == nullptr) return Fail("нет файла с настройками задачи"), false;
    task_ = *task;
    if (!ReadTaskFile(task_, file_, error)) return Fail(error), false;
    std::string path = context_.submissions + "/" + job_.participant + "/" + job_.file;
    if (!platform::ReadRegularFile(path, kMaxSubmission, source_))
        return Fail("не удалось прочитать решение (нужен обычный файл не больше 256 МиБ)"), false;
    language_ = job_.extension.empty()
                    ? nullptr
                    : languages::FindLanguage(context_.languages, job_.extension);
    className_ = job_.task;
    buildName_ = job_.file;
    if (language_ != nullptr && language_->classNamed) {
        std::string named = languages::JavaClassName(source_);
        if (!named.empty()) className_ = named;
        buildName_ = className_ + "." + job_.extension;
    }
    record_.participant = job_.participant;
    record_.task = job_.task;
    record_.submission = job_.file;
    record_.language = job_.extension;
    record_.max = file_.MaxPoints();
    record_.key =
        JobKey(source_, file_.bytes, CommandsOf(language_, job_.extension), context_.sandbox);
    return true;
}

void JobRun::FailCompilation(const std::string& note) {
    record_.compileError = true;
    record_.haveSum = true;
    record_.sum = 0;
    record_.tests = CompileErrorTests(file_.settings);
    if (!note.empty()) messages_ += note + "\n";
}

// Copies the submission into the build folder and compiles it there.
int JobRun::CompileStep(bool& compiled) {
    compiled = false;
    bool native = language_ == nullptr;
    std::string copy = scratch_.Build() + "/" + (native ? job_.task : buildName_);
    if (!platform::WriteFileAtomically(copy, source_, native))
        return Fail("не удалось скопировать решение");
    if (native && !platform::StartsAsProgram(source_)) {
        FailCompilation(
            "не программа: решение без расширения должно быть исполняемым файлом ELF "
            "или сценарием, который начинается с #!");
        return kJobDone;
    }
    if (native || language_->compile.empty()) return compiled = true, kJobDone;
    keepCompileText_ = true;
    platform::UniqueFd messages = CreateFile(scratch_.File("compile.txt"));
    languages::CompileRequest request;
    request.language = language_;
    request.buildFolder = scratch_.Build();
    request.source = buildName_;
    request.binary = job_.task;
    request.className = className_;
    request.messagesFd = messages.Get();
    request.sandbox = context_.sandbox;
    std::string note;
    languages::CompileOutcome outcome = languages::Compile(request, note);
    if (outcome == languages::CompileOutcome::Stopped) return Stopped();
    if (outcome == languages::CompileOutcome::NotStarted) return Fail(note);
    if (outcome == languages::CompileOutcome::Compiled) return compiled = true, kJobDone;
    FailCompilation(note);
    return kJobDone;
}

// The program tarnwell-run is given, with what it needs: the file itself,
// an interpreter and the file, or for a longer run command a script that
// starts it, with the build folder readable.
bool JobRun::RunTarget(std::vector<std::string>& argv) {
    std::string build = scratch_.Build();
    if (language_ == nullptr) return argv.push_back(build + "/" + job_.task), true;
    for (const std::string& path : language_->readable) argv.insert(argv.end(), {"--read", path});
    if (languages::IsPlainRun(*language_)) {
        if (language_->run.size() == 2) argv.insert(argv.end(), {"-i", language_->run[0]});
        argv.push_back(build + "/" +
                       (languages::UsesBinary(language_->run) ? job_.task : buildName_));
        return true;
    }
    languages::Placeholders values;
    values.source = build + "/" + buildName_;
    values.binary = build + "/" + job_.task;
    values.folder = build;
    values.className = className_;
    const engine::TaskOptions& options = file_.settings.options;
    if (options.memoryMb > 0) values.memoryMb = options.memoryMb;
    values.stackMb = options.StackMb();
    std::vector<std::string> words = languages::Expand(language_->run, values);
    std::string script = "#!/bin/sh\n" + LineFeedSetup(words) + "exec";
    for (const std::string& word : words) script += " " + ShellQuote(word);
    // Named after the task, as a compiled program is, in a folder of its own.
    std::string launcher = scratch_.File("launch") + "/" + job_.task;
    if (!platform::MakeFolders(scratch_.File("launch")) ||
        !platform::WriteFileAtomically(launcher, script + "\n", true))
        return Fail("не удалось записать сценарий запуска"), false;
    argv.insert(argv.end(), {"--read", build, launcher});
    return true;
}

bool JobRun::StartRunner(platform::Process& runner) {
    std::vector<std::string> utf8 = {
        context_.runner,          "--json", scratch_.File("run.json"), "-p",
        scratch_.File("run.res"), "--log",  scratch_.File("run.log")};
    // In the box each test writes into a fresh memory file system of the
    // output limit (plus its input), never the disk; without the box, into
    // the job's own folder beside the build folder.
    if (!context_.sandbox) utf8.insert(utf8.end(), {"-w", scratch_.Work() + "/", "--no-sandbox"});
    std::vector<std::string> target;
    if (!RunTarget(target)) return false;
    utf8.insert(utf8.end(), target.begin(), target.end() - 1);
    utf8.push_back(task_.settingsFile);
    utf8.push_back(target.back());
    platform::UniqueFd errors = CreateFile(scratch_.File("messages.txt"));
    platform::StartOptions streams;
    streams.stderrFd = errors.Get();
    if (runner.StartNative(utf8, "", streams) == 0) return true;
    return Fail("не удалось запустить " + context_.runner), false;
}

// The run takes at most its tests' time limits and a margin for each; the
// one wait in slices (engine/box_run.h) sees a stop request at once.
bool JobRun::WaitRunner(platform::Process& runner, bool& stopped) {
    const engine::TaskSettings& task = file_.settings;
    uint64_t limitMs = (static_cast<uint64_t>(task.timeLimitMs) * 10 + 30000) *
                       static_cast<uint64_t>(task.Entries() + 1);
    engine::WaitHooks hooks;
    hooks.sliceMs = kSliceMs;
    hooks.stop = [] { return platform::StopRequest() != 0; };
    const auto ms = static_cast<uint32_t>(std::min<uint64_t>(limitMs, platform::kWaitInfinite - 1));
    return engine::WaitInSlices(runner, ms, hooks, &stopped) == platform::WaitResult::Ended;
}

int JobRun::RunStep() {
    platform::Process runner;
    if (!StartRunner(runner)) return kJobFailed;
    bool stopped = false;
    bool ended = WaitRunner(runner, stopped);
    uint32_t code = runner.End().exitCode;
    if (stopped) return Stopped();
    std::string said = ReadSmall(scratch_.File("messages.txt"));
    messages_ += said;
    if (!ended) return Fail("tarnwell-run не закончил работу вовремя");
    if (code >= console::kNotStarted)
        return Fail("tarnwell-run завершился с кодом " + std::to_string(code) + ": " + said);
    if (!ReadRunJson(ReadSmall(scratch_.File("run.json")), record_))
        return Fail("tarnwell-run не оставил результатов в JSON");
    return kJobDone;
}

bool JobRun::Publish() {
    std::string folder = context_.results + "/" + job_.participant;
    auto path = [&](const char* suffix) { return ResultPath(context_, job_, suffix); };
    std::string compileText = keepCompileText_ ? ReadSmall(scratch_.File("compile.txt")) : "";
    if (compileText.size() > kMaxKeptMessages) {
        compileText.resize(kMaxKeptMessages);
        compileText += "\n[обрезано на 1 МиБ]\n";
    }
    bool ok = platform::MakeFolders(folder);
    if (keepCompileText_) {
        ok = ok && platform::WriteFileAtomically(path(".compile.txt"), compileText);
    } else {
        platform::RemoveTree(path(".compile.txt"));
    }
    if (record_.noLanguage) {  // nothing ran: no protocol, no run log
        platform::RemoveTree(path(".res"));
        platform::RemoveTree(path(".log"));
    } else {
        ok = ok &&
             platform::WriteFileAtomically(path(".res"), ReadSmall(scratch_.File("run.res"))) &&
             platform::WriteFileAtomically(path(".log"), ReadSmall(scratch_.File("run.log")));
    }
    ok = ok && platform::WriteFileAtomically(path(".messages.txt"), messages_) &&
         platform::WriteFileAtomically(path(".json"), RecordToJson(record_));
    return ok;
}

// A submission whose extension the table does not know: a record of its own
// that the standings show, nothing compiled or run.
void JobRun::NoLanguage() {
    record_.noLanguage = true;
    record_.haveSum = true;
    record_.sum = 0;
    messages_ += "в таблице языков нет языка для ." + job_.extension + ": решение не проверяется\n";
}

int JobRun::Grade() {
    if (!Prepare()) return kJobFailed;
    // One grader of a job at a time, on whatever machine: a second waits,
    // then finds the record complete. Where the file system has no locks,
    // the job runs without.
    if (!platform::MakeFolders(context_.results + "/" + job_.participant))
        return Fail("не удаётся создать папку в " + context_.results);
    platform::FileLock lock;
    if (lock.Take(ResultPath(context_, job_, ".lock")) == platform::LockOutcome::Stopped)
        return Stopped();
    if (KeptKeyIs(ResultPath(context_, job_, ".json"), record_.key)) return kJobDone;
    platform::RemoveTree(ResultPath(context_, job_, ".json"));
    if (!job_.extension.empty() && language_ == nullptr) {
        NoLanguage();
        if (!Publish()) return Fail("не удалось записать результаты в " + context_.results);
        return kJobDone;
    }
    if (!scratch_.Make()) return Fail("не удалось создать закрытую папку сборки");
    bool compiled = false;
    int status = CompileStep(compiled);
    if (status != kJobDone) return status;
    if (compiled) {
        status = RunStep();
        if (status != kJobDone) return status;
    } else if (!WriteCompileErrorProtocol(file_.settings, job_.file, task_.settingsFile,
                                          scratch_.File("run.res"))) {
        return Fail("не удалось записать протокол");
    }
    if (platform::StopRequest() != 0) return Stopped();
    if (!Publish()) return Fail("не удалось записать результаты в " + context_.results);
    return kJobDone;
}

}  // namespace

std::string ResultPath(const JobContext& context, const Job& job, const std::string& suffix) {
    return context.results + "/" + job.participant + "/" + job.task + suffix;
}

bool IsJobComplete(const JobContext& context, const Job& job) {
    std::vector<Task> tasks;
    const Task* task = FindTasks(tasks) ? FindTask(tasks, job.task) : nullptr;
    TaskFile file;
    std::string error, source;
    if (task == nullptr || !ReadTaskFile(*task, file, error)) return false;
    std::string path = context.submissions + "/" + job.participant + "/" + job.file;
    if (!platform::ReadRegularFile(path, kMaxSubmission, source)) return false;
    const languages::Language* language =
        job.extension.empty() ? nullptr : languages::FindLanguage(context.languages, job.extension);
    std::string key =
        JobKey(source, file.bytes, CommandsOf(language, job.extension), context.sandbox);
    return KeptKeyIs(ResultPath(context, job, ".json"), key);
}

int RunJob(const JobContext& context, const std::string& name) {
    size_t slash = name.find('/');
    if (slash == std::string::npos || slash == 0 || slash + 1 == name.size()) {
        Say("tarnwell-contest: --job: ожидалось УЧАСТНИК/ЗАДАЧА, а не «" + name + "»");
        return kJobFailed;
    }
    std::string participant = name.substr(0, slash), task = name.substr(slash + 1);
    std::vector<Task> tasks;
    std::vector<Job> jobs;
    std::vector<std::string> warnings;
    if (!FindTasks(tasks) || !ScanParticipant(context.submissions, participant, tasks,
                                              context.languages, jobs, warnings)) {
        Say(name + ": не удалось прочитать папку участника");
        return kJobFailed;
    }
    for (const Job& job : jobs)
        if (job.task == task) return JobRun(context, job).Grade();
    Say(name + ": нет решения этой задачи");
    return kJobFailed;
}

}  // namespace contest
