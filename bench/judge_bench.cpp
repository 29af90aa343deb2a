// Judge throughput and memory: a 1 GiB contestant output against a 1 GiB
// jury answer, equal and then differing at the last byte, judged by
// Judge::JudgeOutput in a child process of its own, against
// `cmp` on the same files. Both are timed from start to reap; the judge's
// peak memory is that child's own VmHWM, so the generator's buffers do not
// count.
//
// Then the token comparison (`compare tokens`, `tokens-nocase`, and tokens
// with a float tolerance) on equal files of three shapes: lines with LF,
// lines with CR LF, and one long line.
//
// Prints both times, their ratio (target: at most 1 for lines, at most 2 for
// tokens) and the judge's peak resident memory (target: under 64 MB). Exits
// with 1 on a wrong verdict.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench_support.h"
#include "engine/task_document.h"
#include "judge/judge_view.h"
#include "judge/tester.h"
#include "support/run_process.h"
#include "support/temp_dir.h"

using engine::TaskDocument;

namespace {

constexpr uint64_t kFileBytes = uint64_t{1} << 30;
constexpr int kRounds = 3;

// A view with nothing on the screen: only the judge is used.
class JudgeOnlyView : public judge::JudgeView {
  public:
    void SetText(const std::string&) override {}
    std::string GetText() override { return {}; }
    void RepaintText() override {}
    void ScrollText(int) override {}
    bool IsTextModified() override { return false; }
    void ClearTextModified() override {}
    void SetProgressRange(uint16_t, uint16_t) override {}
    void SetProgressStep(int) override {}
    void SetProgressPos(int) override {}
    void StepProgress() override {}
    engine::BoxAnswer MessageBox(engine::Prompt, const std::string&, engine::BoxKind) override {
        return engine::BoxAnswer::Ok;
    }
    void OnWriteProtocol() override {}
};

constexpr const char* kPeakFile = "judge.peak";

// This process's peak resident memory in kB, from /proc/self/status.
long PeakKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    }
    return -1;
}

// The child: judges output against jury, leaves its peak memory in
// kPeakFile and exits with the verdict code.
// mode: lines, tokens, nocase or tolerance.
int JudgeChild(const std::string& mode, const char* output, const char* jury) {
    TaskDocument doc;
    engine::ScoringOptions& scoring = doc.task.options.scoring;
    if (mode == "tokens" || mode == "tolerance") scoring.compare = engine::TokenCompare::Tokens;
    if (mode == "nocase") scoring.compare = engine::TokenCompare::TokensNoCase;
    if (mode == "tolerance") scoring.toleranceAbs = scoring.toleranceRel = 1e-6;
    JudgeOnlyView view;
    judge::Tester run(doc, view);
    run.driver.SetOutputPath(output);
    int verdict = mode == "lines" ? run.judge.JudgeOutput(jury) : run.judge.JudgeTokens(jury);
    std::ofstream(kPeakFile) << PeakKb();
    return verdict;
}

long ReadPeakKb(const std::string& dir) {
    std::ifstream in(dir + kPeakFile);
    long kb = -1;
    in >> kb;
    return kb;
}

// 16 MiB of lines of 20 to 80 characters: numbers separated by blanks.
std::string LineBlock() {
    std::mt19937 random(2024);
    std::uniform_int_distribution<int> length(20, 80), digits(1, 9), digit(0, 9);
    std::string block;
    while (block.size() < (16u << 20)) {
        size_t end = block.size() + static_cast<size_t>(length(random));
        while (block.size() < end) {
            for (int d = digits(random); d > 0; --d)
                block += static_cast<char>('0' + digit(random));
            block += ' ';
        }
        block.back() = '\n';
    }
    return block;
}

// The shapes of the files the token comparison is measured on.
enum class Shape { Lf, CrLf, OneLine };

// LineBlock with CR LF line ends, or with blanks in place of line ends.
std::string ShapedBlock(Shape shape) {
    std::string lines = LineBlock(), block;
    if (shape == Shape::Lf) return lines;
    for (char c : lines) {
        if (c != '\n') {
            block += c;
        } else if (shape == Shape::CrLf) {
            block += "\r\n";
        } else {
            block += ' ';
        }
    }
    return block;
}

// path: kFileBytes of lines; the last byte is a digit, not a line end.
bool WriteLines(const std::string& path, Shape shape = Shape::Lf) {
    std::string block = ShapedBlock(shape);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    for (uint64_t left = kFileBytes; left > 0;) {
        size_t n = static_cast<size_t>(std::min<uint64_t>(left, block.size()));
        if (left == n) block[n - 1] = '7';
        if (std::fwrite(block.data(), 1, n, file) != n) break;
        left -= n;
    }
    return std::fclose(file) == 0;
}

bool SetLastByte(const std::string& path, char byte) {
    int fd = open(path.c_str(), O_WRONLY);
    bool ok = fd >= 0 && pwrite(fd, &byte, 1, static_cast<off_t>(kFileBytes - 1)) == 1;
    if (fd >= 0) close(fd);
    return ok;
}

struct Timing {
    double judgeMs = 0, cmpMs = 0;
    long judgeRssKb = 0;
    bool right = true;
};

// Medians of kRounds runs of each; verdict and cmp status checked every time.
Timing Measure(const std::string& self, const std::string& dir, int verdict, int cmpStatus,
               const char* mode = "lines") {
    std::vector<double> judge, cmp;
    Timing timing;
    // Both files into the page cache.
    RunProcess({"cmp", "-s", "out.txt", "jury.txt"}, {.workDir = dir, .capture = false});
    for (int round = 0; round < kRounds; ++round) {
        ProcessRun j = RunProcess({self, "--judge", mode, "out.txt", "jury.txt"},
                                  {.workDir = dir, .capture = false});
        ProcessRun c =
            RunProcess({"cmp", "-s", "out.txt", "jury.txt"}, {.workDir = dir, .capture = false});
        timing.right = timing.right && j.exited && j.exitCode == verdict && c.exited &&
                       c.exitCode == cmpStatus;
        judge.push_back(j.ms);
        cmp.push_back(c.ms);
        timing.judgeRssKb = std::max(timing.judgeRssKb, ReadPeakKb(dir));
    }
    timing.judgeMs = Median(judge);
    timing.cmpMs = Median(cmp);
    return timing;
}

bool Report(const char* name, const Timing& t, const char* target = "<= 1") {
    std::printf(
        "%s: judge %.0f ms (%.2f GB/s of each file), cmp %.0f ms, judge peak memory %.1f MB\n",
        name, t.judgeMs, kFileBytes / t.judgeMs / 1e6, t.cmpMs, t.judgeRssKb / 1024.0);
    std::string label = std::string("judge / cmp, ") + name;
    PrintRatio(label.c_str(), t.judgeMs / t.cmpMs, target);
    label = std::string("judge peak memory / 64 MB, ") + name;
    PrintRatio(label.c_str(), t.judgeRssKb / 1024.0 / 64, "< 1");
    if (!t.right) std::printf("  wrong verdict or cmp status\n");
    return t.right;
}

// to: the text of from with CR LF line ends.
bool WithCrLf(const std::string& from, const std::string& to) {
    std::ifstream in(from, std::ios::binary);
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    std::vector<char> chunk(1 << 20);
    std::string converted;
    while (in.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || in.gcount() > 0) {
        converted.clear();
        for (std::streamsize i = 0; i < in.gcount(); ++i) {
            if (chunk[static_cast<size_t>(i)] == '\n') converted += '\r';
            converted += chunk[static_cast<size_t>(i)];
        }
        out.write(converted.data(), static_cast<std::streamsize>(converted.size()));
    }
    return static_cast<bool>(out.flush());
}

// The token comparison's three modes on equal files of each shape.
bool MeasureTokens(const std::string& self, TempDir& dir, const std::string& jury,
                   const std::string& out) {
    const std::pair<Shape, const char*> shapes[] = {
        {Shape::Lf, "LF"}, {Shape::CrLf, "CR LF"}, {Shape::OneLine, "one long line"}};
    bool right = true;
    for (const auto& [shape, shapeName] : shapes) {
        if (!WriteLines(jury, shape) ||
            !std::filesystem::copy_file(jury, out,
                                        std::filesystem::copy_options::overwrite_existing))
            return false;
        for (const char* mode : {"tokens", "nocase", "tolerance"}) {
            const std::string name = std::string(mode) + ", " + shapeName;
            right = Report(name.c_str(), Measure(self, dir.Folder(), 0, 0, mode), "<= 2") && right;
        }
    }
    // Right output whose white space differs at every line end: LF lines
    // against a CR LF answer. cmp stops at once there, so the judge is set
    // against cmp of two equal LF files.
    if (!WriteLines(out, Shape::Lf) || !WithCrLf(out, jury)) return false;
    Timing apart = Measure(self, dir.Folder(), 0, 1, "tokens");
    if (!std::filesystem::copy_file(out, jury, std::filesystem::copy_options::overwrite_existing))
        return false;
    apart.cmpMs = Measure(self, dir.Folder(), 0, 0, "tokens").cmpMs;
    return Report("tokens, LF output against a CR LF answer", apart, "<= 2") && right;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::strcmp(argv[1], "--judge") == 0)
        return JudgeChild(argv[2], argv[3], argv[4]);

    TempDir dir("tarnwell-judge");
    std::string jury = dir.Folder() + "jury.txt", out = dir.Folder() + "out.txt";
    auto start = BenchClock::now();
    if (!WriteLines(jury) || !std::filesystem::copy_file(jury, out)) {
        std::printf("cannot write the files in %s\n", dir.Folder().c_str());
        return 1;
    }
    std::printf("two files of %llu bytes written in %.1f s\n",
                static_cast<unsigned long long>(kFileBytes), MsSince(start) / 1000);
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    bool right = Report("equal files", Measure(self, dir.Folder(), 0, 0));
    if (!SetLastByte(out, '8')) return 1;
    right = Report("last byte differs", Measure(self, dir.Folder(), 1, 1)) && right;
    right = MeasureTokens(self, dir, jury, out) && right;
    return right ? 0 : 1;
}
