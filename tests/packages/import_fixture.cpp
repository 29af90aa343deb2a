/*
 * Gives the import tests a temporary folder, child processes and a settings reader that collects
 * its messages. Tests put a package below the folder with Write, then import it into Tester()
 * either by Import, a call within this process, or by RunImport, which starts the command through
 * Run. Run folds the way a child ended into one status number. PolygonXml and WritePolygonTests
 * supply the usual package content.
 */
#include "import_fixture.h"

#include <cstdio>
#include <filesystem>

#include "engine/message_box.h"
#include "support/run_process.h"

namespace fs = std::filesystem;

// The folder must exist before any import: RunImport uses it as the child's working directory.
ImportFolder::ImportFolder() { fs::create_directories(Tester()); }

void ImportFolder::Write(const std::string& name, const std::string& bytes) const {
    dir_.Write(name, bytes);
}

void ImportFolder::WriteExecutable(const std::string& name, const std::string& bytes) const {
    Write(name, bytes);
    // Adding keeps the bits the file already has; the default option would replace them with the
    // owner's alone.
    fs::permissions(Path(name), fs::perms::owner_all, fs::perm_options::add);
}

std::string ImportFolder::Read(const std::string& name) const { return dir_.Read(name); }

bool ImportFolder::Exists(const std::string& name) const { return dir_.Exists(name); }

int ImportFolder::Import(const std::string& package, const std::string& name, bool force,
                         packages::ImportReport* report, std::string* error) const {
    packages::ImportRequest request;
    request.package = Path(package);
    request.name = name;
    request.destination = Tester();
    request.force = force;
    // ImportPackage takes references, so a null pointer from the caller is met with a local whose
    // text is dropped.
    packages::ImportReport ignoredReport;
    std::string ignoredError;
    return packages::ImportPackage(request, report ? *report : ignoredReport,
                                   error ? *error : ignoredError);
}

ProgramRun ImportFolder::RunImport(const std::vector<std::string>& args) const {
    std::vector<std::string> argv = {TARNWELL_IMPORT};
    argv.insert(argv.end(), args.begin(), args.end());
    return Run(argv, Tester());
}

ProgramRun ImportFolder::Run(const std::vector<std::string>& argv, const std::string& dir) const {
    ProcessRun child = RunProcess(argv, {.workDir = dir});
    ProgramRun run;
    // A child that was killed or timed out gives -1, which matches no exit status a test expects.
    run.status = child.exited && !child.timedOut ? child.exitCode : -1;
    run.out = child.out;
    run.err = child.err;
    return run;
}

bool SettingsReader::Read(const std::string& path) {
    // Set first, because ReadSettingsFile takes no path of its own.
    settingsPath = path;
    return ReadSettingsFile();
}

engine::BoxAnswer SettingsReader::MessageBox(engine::Prompt, const std::string& text,
                                             engine::BoxKind) {
    // Answers Ok at once so that no test waits for a user; texts add up over several Reads.
    messages.push_back(text);
    return engine::BoxAnswer::Ok;
}

std::string PolygonXml(const std::string& judging, const std::string& testset,
                       const std::string& after) {
    // judging lands inside the opening tag, so it must be attribute text; after lands inside the
    // problem element.
    return "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"no\"?>\n"
           "<problem revision=\"7\" short-name=\"task\">\n"
           "  <names><name language=\"english\" value=\"A &amp; B\"/></names>\n"
           "  <judging cpu-name=\"Intel\" cpu-speed=\"3600\" " +
           judging + " run-count=\"1\">\n    <testset name=\"tests\">\n" + testset +
           "\n    </testset>\n  </judging>\n" + after + "</problem>\n";
}

void WritePolygonTests(const ImportFolder& folder, const std::string& package, int count) {
    for (int k = 1; k <= count; ++k) {
        // Two digits at least: 1 becomes "01" and 12 stays "12", as the pattern %02d in the
        // packages expects.
        char name[16];
        std::snprintf(name, sizeof name, "%02d", k);
        folder.Write(package + "/tests/" + name, std::to_string(k) + "\n");
        folder.Write(package + "/tests/" + name + ".a", std::to_string(k) + "\n");
    }
}
