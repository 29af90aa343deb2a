/*
 * Walks two files in step, block by block, to find how far they agree and where a slower
 * comparison has to resume. ScanCommonPrefix finds the equal bytes of each pair of blocks and
 * hands just those to LineState, which carries its line flags from one block to the next. The
 * blocks must therefore be scanned in file order and without gaps.
 */
#include "judge/common_prefix.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace judge {

namespace {

constexpr size_t kBlock = 1 << 16;

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The line rules over a run of bytes: which lines are empty and which hold
// text, and what was known at the start of the current line.
class LineState {
  public:
    explicit LineState(engine::CompareMode mode) : mode_(mode) {}

    // Follows bytes at file offset; false once an empty line stood before a text line.
    bool Scan(const char* p, size_t n, uint64_t offset) {
        size_t i = 0;
        while (i < n) {
            if (!lineHasText_) {
                while (i < n && IsSpace(p[i]) && p[i] != '\n') ++i;
                // The blanks reach the end of the block, so the line is still undecided and the
                // next Scan goes on with it.
                if (i == n) break;
                if (p[i] == '\n') {
                    emptySeen_ = true;
                    StartLine(offset + ++i);
                    continue;
                }
                if (emptySeen_ && engine::RefusesEmptyLines(mode_)) return false;
                anyText_ = lineHasText_ = true;
            }
            const void* lf = std::memchr(p + i, '\n', n - i);
            if (lf == nullptr) break;
            i = static_cast<const char*>(lf) - p + 1;
            lineHasText_ = false;
            StartLine(offset + i);
        }
        return true;
    }

    CommonPrefix At(CommonPrefix::Kind kind) const {
        // At the end of equal contents the current flags hold. Otherwise the line in progress is
        // to be read again from its start, so the flags saved there are given: for "a\nb c" and
        // "a\nb d" resume is 2, and anyText is true because of the first line.
        if (kind == CommonPrefix::Same) return {kind, 0, emptySeen_, anyText_};
        return {kind, lineStart_, startEmptySeen_, startAnyText_};
    }

  private:
    void StartLine(uint64_t offset) {
        lineStart_ = offset;
        startEmptySeen_ = emptySeen_;
        startAnyText_ = anyText_;
    }

    engine::CompareMode mode_;
    bool lineHasText_ = false, emptySeen_ = false, anyText_ = false;
    uint64_t lineStart_ = 0;
    bool startEmptySeen_ = false, startAnyText_ = false;
};

size_t FirstDifference(const char* a, const char* b, size_t n) {
    if (std::memcmp(a, b, n) == 0) return n;
    size_t i = 0;
    // Steps of 4096, 512, 64 and 8 bytes close in on the difference, then single bytes. For one at
    // 5000, i moves to 4096, 4608, 4992 and 5000.
    for (size_t step = 4096; step > 1 && i < n; step /= 8) {
        while (i + step <= n && std::memcmp(a + i, b + i, step) == 0) i += step;
    }
    while (i < n && a[i] == b[i]) ++i;
    return i;
}

long Fill(platform::InputFile& file, char* buffer) {
    return std::max(file.ReadFull(buffer, kBlock), 0L);  // a failed read ends the content
}

}  // namespace

CommonPrefix ScanCommonPrefix(platform::InputFile& a, platform::InputFile& b,
                              engine::CompareMode mode) {
    std::unique_ptr<char[]> x(new char[kBlock]), y(new char[kBlock]);
    LineState state(mode);
    for (uint64_t offset = 0;; offset += kBlock) {
        size_t na = static_cast<size_t>(Fill(a, x.get()));
        size_t nb = static_cast<size_t>(Fill(b, y.get()));
        size_t n = std::min(na, nb);
        size_t same = FirstDifference(x.get(), y.get(), n);
        const void* zero = std::memchr(x.get(), '\0', same);
        size_t shared = zero ? static_cast<const char*>(zero) - x.get() : same;
        // Scanned before the ends are looked at, so a refused empty line in the shared part
        // outranks a difference after it.
        if (!state.Scan(x.get(), shared, offset)) return state.At(CommonPrefix::EmptyLine);
        if (zero != nullptr) return state.At(CommonPrefix::Same);  // both contents end there
        if (same < n || na != nb) return state.At(CommonPrefix::Differ);
        // Both ended together. Equal files of exactly one full block get here on the second turn,
        // with n at 0.
        if (n < kBlock) return state.At(CommonPrefix::Same);
    }
}

}  // namespace judge
