// Fuzzes the judge: a jury answer and a contestant output made of the bytes,
// judged by Judge::JudgeOutput in each comparison mode and read by
// ReadSolutionText and by a NormalisedStream with small pieces, all against
// the direct whole-file rules of tests/judge/reference_judge.h; and compared
// token by token (judge/token_compare.h), with and without case, against the
// tokens of the whole files split directly.
//
// The input starts with a small header (missing bytes count as zero):
//   kind, length (2 bytes), delta   an optional long start put before both
//                                   files, so that they part near the judge's
//                                   64 KiB blocks: kind 1 to 5 (mod 32) a line
//                                   pattern, else none (long inputs are slow);
//                                   the contestant's start is delta (signed)
//                                   bytes longer
//   split (2 bytes)                 the jury answer's share of the rest
//   flags                           1: no contestant file, 2: no jury file
//   limit, chunk, cap               the text limit of ReadSolutionText, and the
//                                   read and pull sizes of a stream that runs
//                                   without a long start
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "engine/settings_parser.h"
#include "engine/task_document.h"
#include "engine/verdicts.h"
#include "fuzz/fuzz_check.h"
#include "judge/normalised_stream.h"
#include "judge/reference_judge.h"
#include "judge/token_compare.h"
#include "support/fake_view.h"
#include "support/temp_dir.h"

// The layers' names, as the tester's own code uses them.
using namespace engine;
using namespace judge;

namespace {

class Bytes {
  public:
    Bytes(const uint8_t* data, size_t size) : rest_(reinterpret_cast<const char*>(data), size) {}
    unsigned Take() {
        if (rest_.empty()) return 0;
        unsigned byte = static_cast<uint8_t>(rest_[0]);
        rest_.remove_prefix(1);
        return byte;
    }
    unsigned Take16() { return Take() | Take() << 8; }
    std::string_view Rest() const { return rest_; }

  private:
    std::string_view rest_;
};

// Starts that straddle a block: one long line, text lines with blanks and
// carriage returns, a text byte and a long run of blanks, empty lines.
std::string LongStart(unsigned kind, size_t length) {
    static const char* const kPatterns[] = {"x", "ab 1  \r\n", " ", "\n", "\t\r\n z"};
    static std::string starts[5];
    std::string& start = starts[kind - 1];
    if (start.empty()) {
        start = kind == 3 ? "y" : "";
        while (start.size() < (1 << 17)) start += kPatterns[kind - 1];
    }
    return start.substr(0, length);
}

struct Case {
    std::string jury, contestant;
    bool hasJury = true, hasContestant = true;
    bool longStart = false;
    ReferenceRead juryRead[2], contestantRead[2];  // by the reference, in modes 0 and 1
    size_t limit = 0, chunk = 1, cap = 1;
};

Case MakeCase(const uint8_t* data, size_t size) {
    Bytes in(data, size);
    Case c;
    unsigned kind = in.Take() % 32;
    size_t length = (1 << 16) - 1024 + in.Take16() % 2048;
    int delta = static_cast<int8_t>(in.Take());
    unsigned split = in.Take16();
    unsigned flags = in.Take();
    unsigned limit = in.Take();
    c.limit = limit == 0 ? static_cast<size_t>(-1) : (limit - 1) * 300;
    c.chunk = 1 + in.Take() % 16;
    c.cap = 1 + in.Take() % 16;
    std::string_view rest = in.Rest();
    size_t juryShare = std::min<size_t>(split, rest.size());
    c.jury = std::string(rest.substr(0, juryShare));
    c.contestant = std::string(rest.substr(juryShare));
    c.longStart = kind >= 1 && kind <= 5;
    if (c.longStart) {
        c.jury = LongStart(kind, length) + c.jury;
        c.contestant = LongStart(kind, std::max<int>(0, int(length) + delta)) + c.contestant;
    }
    c.hasContestant = (flags & 1) == 0;
    c.hasJury = (flags & 2) == 0;
    for (int mode : {0, 1}) {
        c.juryRead[mode] = ReferenceNormalise(c.jury, mode);
        c.contestantRead[mode] = ReferenceNormalise(c.contestant, mode);
    }
    return c;
}

// The reference's reading of a file in mode: modes 1 and 2 read alike.
const ReferenceRead& InMode(const ReferenceRead (&reads)[2], int mode) { return reads[mode > 0]; }

int ExpectedVerdict(const Case& c, int mode) {
    if (!c.hasJury) return kVerdictNoJury;
    const ReferenceRead& jury = InMode(c.juryRead, mode);
    if (c.hasContestant) return ReferenceVerdict(jury, InMode(c.contestantRead, mode), mode);
    switch (jury.outcome) {
        case 2:
            return kVerdictEmptyLines;
        case 3:
            return kVerdictJuryEmpty;
        default:
            return kVerdictNoOutput;
    }
}

bool IsKnownVerdict(int verdict) {
    return verdict == kVerdictOk || verdict == kVerdictWrong || verdict == kVerdictNoJury ||
           verdict == kVerdictNoOutput || verdict == kVerdictJuryEmpty ||
           verdict == kVerdictOutputEmpty || verdict == kVerdictLength ||
           verdict == kVerdictEmptyLines;
}

// The normalised text the stream gives: the reference's without the line feed
// that ends its lines, blanks collapsed in mode 2.
std::string StreamedText(const ReferenceRead& read, int mode) {
    std::string text = read.text;
    if (read.outcome == 2 && !text.empty()) text.pop_back();
    return mode == 2 ? ReferenceCollapse(text) : text;
}

void CheckStream(const std::string& path, const ReferenceRead& expected, int mode, const Case& c) {
    NormalisedStream stream(static_cast<CompareMode>(mode), c.chunk);
    FUZZ_CHECK(stream.Open(path));
    std::string text, piece(c.cap, '\0');
    while (size_t n = stream.Pull(piece.data(), c.cap)) {
        FUZZ_CHECK(n <= c.cap);
        text.append(piece.data(), n);
    }
    const NormalisedStream::State kStates[] = {NormalisedStream::Ok, NormalisedStream::Running,
                                               NormalisedStream::EmptyLine,
                                               NormalisedStream::Empty};
    FUZZ_CHECK(stream.state() == kStates[expected.outcome]);
    FUZZ_CHECK(text == StreamedText(expected, mode));
}

void CheckReadText(FakeView& view, const std::string& path, const ReferenceRead& expected,
                   bool exists, size_t limit) {
    std::string text = "before";
    bool cut = true;
    int outcome = static_cast<int>(view.Judge().ReadSolutionText(path, text, limit, &cut));
    if (!exists) {
        FUZZ_CHECK(outcome == static_cast<int>(ReadOutcome::NoFile) && text.empty() && !cut);
        return;
    }
    // Blanks are kept in the text read, whatever the mode; a text cut by an
    // empty line keeps the line feed of its last line.
    FUZZ_CHECK(outcome == expected.outcome);
    FUZZ_CHECK(text == expected.text.substr(0, std::min(limit, expected.text.size())));
    FUZZ_CHECK(cut == (StreamedText(expected, 0).size() > limit));
}

// The tokens of text up to its first zero byte, folded to lower case when asked.
std::vector<std::string> Tokens(std::string_view text, bool fold) {
    text = text.substr(0, text.find('\0'));
    std::vector<std::string> tokens;
    std::string token;
    for (char ch : std::string(text) + " ") {
        if (!IsSettingsSpace(ch)) {
            token += fold && ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
        } else if (!token.empty()) {
            tokens.push_back(token);
            token.clear();
        }
    }
    return tokens;
}

void CheckTokens(const Case& c, const std::string& juryPath, const std::string& outputPath) {
    for (TokenCompare compare : {TokenCompare::Tokens, TokenCompare::TokensNoCase}) {
        bool fold = compare == TokenCompare::TokensNoCase;
        std::vector<std::string> jury = Tokens(c.jury, fold), output = Tokens(c.contestant, fold);
        TokenOutcome want = jury.empty()     ? TokenOutcome::JuryEmpty
                            : output.empty() ? TokenOutcome::OutputEmpty
                            : jury == output ? TokenOutcome::Same
                                             : TokenOutcome::Differ;
        platform::InputFile juryFile, outputFile;
        FUZZ_CHECK(juryFile.Open(juryPath) && outputFile.Open(outputPath));
        ScoringOptions options;
        options.compare = compare;
        FUZZ_CHECK(CompareTokens(outputFile, juryFile, options, c.chunk) == want);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static TempDir dir;
    const Case c = MakeCase(data, size);
    const std::string juryPath = dir.Path("jury.ans"), outputPath = dir.Path("task.out");
    std::remove(juryPath.c_str());
    std::remove(outputPath.c_str());
    if (c.hasJury) dir.Write("jury.ans", c.jury);
    if (c.hasContestant) dir.Write("task.out", c.contestant);

    TaskDocument doc;
    FakeView view(doc);
    view.Driver().SetOutputPath(outputPath);
    if (c.hasJury && c.hasContestant && !c.longStart) CheckTokens(c, juryPath, outputPath);
    for (int mode = 0; mode <= 2; ++mode) {
        doc.compareMode = static_cast<CompareMode>(mode);
        int verdict = view.Judge().JudgeOutput(juryPath);
        FUZZ_CHECK(IsKnownVerdict(verdict));
        FUZZ_CHECK(verdict == ExpectedVerdict(c, mode));
        if (c.longStart && mode == 2) continue;  // long inputs are slow: the texts read once
        CheckReadText(view, juryPath, InMode(c.juryRead, mode), c.hasJury, c.limit);
        CheckReadText(view, outputPath, InMode(c.contestantRead, mode), c.hasContestant, c.limit);
        if (c.longStart) continue;
        if (c.hasJury) CheckStream(juryPath, InMode(c.juryRead, mode), mode, c);
        if (c.hasContestant) CheckStream(outputPath, InMode(c.contestantRead, mode), mode, c);
    }
    return 0;
}
