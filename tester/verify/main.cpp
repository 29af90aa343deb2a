// tarnwell-verify: a package's every solution on every test, each checked
// against its tag; the matrix on standard output, verify.json and
// verify.html in the output folder.
#include <cstdio>
#include <string>

#include "console/progress_line.h"
#include "engine/version.h"
#include "platform/paths.h"
#include "platform/stop_request.h"
#include "platform/terminal_text.h"
#include "platform/utf8_files.h"
#include "verify/options.h"
#include "verify/progress.h"
#include "verify/verification.h"

namespace verify {
namespace {

constexpr int kStopped = 130;

void Say(const std::string& line) { platform::PrintLine(stderr, "tarnwell-verify: " + line); }

std::string RunsText(const contest::PoolProgress& progress) {
    contest::PoolProgress shown = progress;
    for (std::string& name : shown.running) name = platform::VisibleControls(name);
    return ProgressText(shown, console::ProgressWidth());
}

bool WriteResults(const Options& options, const Report& report) {
    std::string out = platform::FullPath(options.out);
    bool json = platform::WriteFileAtomically(out + "/verify.json", ReportJson(report));
    bool html = platform::WriteFileAtomically(out + "/verify.html", ReportHtml(report));
    if (!json || !html) Say("результаты нельзя записать в " + out);
    return json && html;
}

int Main(int argc, char** argv) {
    platform::CatchStopRequests();
    Options options;
    std::string error;
    if (!ParseOptions(argc, argv, options, error)) {
        Say(error);
        std::fputs(UsageText(), stderr);
        return kNotVerifiable;
    }
    if (options.help) return std::fputs(UsageText(), stdout), kAllMatch;
    if (options.version) return std::printf("tarnwell-verify %s\n", engine::kVersion), kAllMatch;
    Hooks hooks;
    console::ProgressLine line(stderr);
    if (line.OnTerminal()) {
        hooks.importProgress = [&line](const std::string& text) { line.Show(text); };
        hooks.runProgress = [&line](const contest::PoolProgress& runs) {
            line.Show(RunsText(runs));
        };
    }
    Report report;
    int status = Verify(options, hooks, report, error);
    line.Clear();
    if (status == kStopped) return Say("остановлено"), kStopped;
    if (report.rows.empty()) return Say(error), kNotVerifiable;
    std::string text = ReportText(report, platform::IsTerminal(1));
    std::fputs(text.c_str(), stdout);
    if (!WriteResults(options, report)) return kNotVerifiable;
    return status;
}

}  // namespace
}  // namespace verify

int main(int argc, char** argv) { return verify::Main(argc, argv); }
