#include "judge/token_compare.h"

#include <charconv>
#include <cmath>
#include <string>

#include "engine/settings_parser.h"

namespace judge {

namespace {

bool IsSpace(int c) { return c >= 0 && engine::IsSettingsSpace(static_cast<char>(c)); }

int Fold(int c, bool noCase) { return noCase && c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; }

// A whole token read as a number, a '+' before it allowed.
bool ReadNumber(const char* text, size_t size, double& value) {
    if (size > 0 && text[0] == '+') ++text, --size;
    if (size == 0) return false;
    auto [stop, error] = std::from_chars(text, text + size, value);
    return error == std::errc() && stop == text + size;
}

// The start of a token, kept for reading it as a number.
struct Kept {
    std::string text;
    bool cut = false;
    void Add(int c) {
        if (text.size() < kLongestNumber)
            text.push_back(static_cast<char>(c));
        else
            cut = true;
    }
};

// Reads one token of each file, both standing at a token; whether they are equal.
bool SameToken(TokenReader& output, TokenReader& jury, const engine::ScoringOptions& options) {
    const bool noCase = options.compare == engine::TokenCompare::TokensNoCase;
    Kept a, b;
    bool exact = true;
    for (;;) {
        int ca = output.Peek(), cb = jury.Peek();
        bool aEnds = ca < 0 || IsSpace(ca), bEnds = cb < 0 || IsSpace(cb);
        if (aEnds && bEnds) break;
        if (aEnds != bEnds || Fold(ca, noCase) != Fold(cb, noCase)) exact = false;
        if (!aEnds) a.Add(ca), output.Advance();
        if (!bEnds) b.Add(cb), jury.Advance();
    }
    if (exact) return true;
    if (!options.HasTolerance() || a.cut || b.cut) return false;
    return NumbersClose(a.text.data(), a.text.size(), b.text.data(), b.text.size(), options);
}

}  // namespace

TokenReader::TokenReader(platform::InputFile& file, size_t chunk)
    : file_(file), chunk_(chunk), buf_(new char[chunk]) {}

bool TokenReader::Refill() {
    if (done_) return false;
    long n = file_.Read(buf_.get(), chunk_);
    pos_ = 0;
    end_ = n > 0 ? static_cast<size_t>(n) : 0;
    for (size_t i = 0; i < end_; ++i) {
        if (buf_[i] == '\0') {
            end_ = i;
            done_ = true;
            break;
        }
    }
    if (n <= 0) done_ = true;
    return end_ > 0;
}

bool TokenReader::SkipSpace() {
    for (int c = Peek(); c >= 0; c = Peek()) {
        if (!IsSpace(c)) return true;
        Advance();
    }
    return false;
}

bool NumbersClose(const char* a, size_t aSize, const char* b, size_t bSize,
                  const engine::ScoringOptions& options) {
    double x = 0, y = 0;
    if (!ReadNumber(a, aSize, x) || !ReadNumber(b, bSize, y)) return false;
    double difference = std::fabs(x - y);
    return (options.toleranceAbs >= 0 && difference <= options.toleranceAbs) ||
           (options.toleranceRel >= 0 && difference <= options.toleranceRel * std::fabs(y));
}

TokenOutcome CompareTokens(platform::InputFile& output, platform::InputFile& jury,
                           const engine::ScoringOptions& options, size_t chunk) {
    TokenReader out(output, chunk), ans(jury, chunk);
    bool outMore = out.SkipSpace(), juryMore = ans.SkipSpace();
    if (!juryMore) return TokenOutcome::JuryEmpty;
    if (!outMore) return TokenOutcome::OutputEmpty;
    while (outMore && juryMore) {
        if (!SameToken(out, ans, options)) return TokenOutcome::Differ;
        outMore = out.SkipSpace();
        juryMore = ans.SkipSpace();
    }
    return outMore == juryMore ? TokenOutcome::Same : TokenOutcome::Differ;
}

}  // namespace judge
