// Code page 1251 <-> UTF-8 through glibc iconv. UTF-16 goes through a table of
// the 1251 characters that iconv gives at first use, so that each character it
// cannot hold becomes exactly one '?'.
#include "platform/charset.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace platform {
namespace {

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// One iconv descriptor, opened once per thread and direction: iconv keeps
// conversion state, so threads do not share one.
class Converter {
  public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (IsOpen()) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // iconv_open's failure value is (iconv_t)-1 by its own definition.
    bool IsOpen() const {
        return cd_ != reinterpret_cast<iconv_t>(-1);  // NOLINT(performance-no-int-to-ptr)
    }

    // Appends the conversion of in to out as far as it goes and returns the
    // number of input bytes taken: fewer than in.size() when a byte sequence
    // cannot be converted or is cut off at the end.
    size_t Convert(std::string_view in, std::string& out) {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char* src = const_cast<char*>(in.data());
        size_t srcLeft = in.size();
        char buffer[4096];
        while (srcLeft > 0) {
            char* dst = buffer;
            size_t dstLeft = sizeof buffer;
            size_t rc = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
            out.append(buffer, static_cast<size_t>(dst - buffer));
            if (rc == static_cast<size_t>(-1) && errno != E2BIG) break;
        }
        return in.size() - srcLeft;
    }

  private:
    iconv_t cd_;
};

Converter& FromCp1251() {
    thread_local Converter converter("UTF-8", "CP1251");
    return converter;
}

Converter& ToCp1251() {
    thread_local Converter converter("CP1251", "UTF-8");
    return converter;
}

Converter& Utf8ToUtf16() {
    thread_local Converter converter("UTF-16LE", "UTF-8");
    return converter;
}

// The upper half of code page 1251 as (UTF-16 unit, byte) pairs sorted by
// unit, read from iconv once. The lower half is ASCII.
class UpperHalf {
  public:
    UpperHalf() {
        Converter toUtf16("UTF-16LE", "CP1251");
        if (!toUtf16.IsOpen()) return;
        for (int byte = 0x80; byte <= 0xFF; ++byte) {
            char in = static_cast<char>(byte);
            std::string unit;
            if (toUtf16.Convert(std::string_view(&in, 1), unit) != 1 || unit.size() != 2) continue;
            char16_t u = static_cast<char16_t>(static_cast<unsigned char>(unit[0]) |
                                               static_cast<unsigned char>(unit[1]) << 8);
            pairs_.emplace_back(u, in);
        }
        std::sort(pairs_.begin(), pairs_.end());
    }

    // The byte for unit, or '?' when code page 1251 has none.
    char Find(char16_t unit) const {
        auto it = std::lower_bound(pairs_.begin(), pairs_.end(), unit,
                                   [](const auto& pair, char16_t u) { return pair.first < u; });
        return it != pairs_.end() && it->first == unit ? it->second : '?';
    }

  private:
    std::vector<std::pair<char16_t, char>> pairs_;
};

const UpperHalf& TheUpperHalf() {
    static const UpperHalf table;
    return table;
}

bool IsHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

}  // namespace

bool Cp1251ToUtf8(std::string_view cp1251, std::string& utf8) {
    utf8.clear();
    if (IsAscii(cp1251)) {
        utf8.assign(cp1251);
        return true;
    }
    Converter& converter = FromCp1251();
    return converter.IsOpen() && converter.Convert(cp1251, utf8) == cp1251.size();
}

bool Utf8ToCp1251(std::string_view utf8, std::string& cp1251) {
    cp1251.clear();
    if (IsAscii(utf8)) {
        cp1251.assign(utf8);
        return true;
    }
    Converter& converter = ToCp1251();
    return converter.IsOpen() && converter.Convert(utf8, cp1251) == utf8.size();
}

bool IsValidUtf8(std::string_view bytes) {
    if (IsAscii(bytes)) return true;
    std::string utf16;
    Converter& converter = Utf8ToUtf16();
    return converter.IsOpen() && converter.Convert(bytes, utf16) == bytes.size();
}

std::string Utf8ToCp1251Lossy(std::string_view utf8) {
    if (IsAscii(utf8)) return std::string(utf8);
    std::string utf16;
    Converter& converter = Utf8ToUtf16();
    if (!converter.IsOpen() || converter.Convert(utf8, utf16) != utf8.size())
        return std::string(utf8);
    return Utf16LeToCp1251(utf16);
}

std::string ToUtf8(std::string_view cp1251) {
    static constexpr char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD
    std::string utf8;
    if (IsAscii(cp1251)) return std::string(cp1251);
    Converter& converter = FromCp1251();
    while (!cp1251.empty()) {
        size_t taken = converter.IsOpen() ? converter.Convert(cp1251, utf8) : 0;
        if (taken == cp1251.size()) break;
        // The byte at taken is one that code page 1251 leaves undefined.
        utf8 += kReplacement;
        cp1251.remove_prefix(taken + 1);
    }
    return utf8;
}

std::string Utf16LeToCp1251(std::string_view utf16le) {
    const UpperHalf& upper = TheUpperHalf();
    std::string out;
    out.reserve(utf16le.size() / 2 + 1);
    auto unitAt = [&](size_t i) {
        return static_cast<char16_t>(static_cast<unsigned char>(utf16le[2 * i]) |
                                     static_cast<unsigned char>(utf16le[2 * i + 1]) << 8);
    };
    size_t units = utf16le.size() / 2;
    for (size_t i = 0; i < units; ++i) {
        char16_t u = unitAt(i);
        if (u < 0x80) {
            out += static_cast<char>(u);
        } else if (IsHighSurrogate(u) || IsLowSurrogate(u)) {
            // No character beyond the first 65536 is in code page 1251: a pair,
            // like a lone half, becomes a single '?'.
            if (IsHighSurrogate(u) && i + 1 < units && IsLowSurrogate(unitAt(i + 1))) ++i;
            out += '?';
        } else {
            out += upper.Find(u);
        }
    }
    if (utf16le.size() % 2 != 0) out += '?';  // a unit cut off at the end
    return out;
}

const char* Cp1251Text(const char* utf8) {
    // Never destroyed, so texts stay valid even in code that runs at exit.
    struct Texts {
        std::mutex mutex;
        std::map<std::string, std::string, std::less<>> byUtf8;
    };
    static Texts* texts = new Texts;

    std::lock_guard<std::mutex> lock(texts->mutex);
    auto it = texts->byUtf8.find(std::string_view(utf8));
    if (it != texts->byUtf8.end()) return it->second.c_str();
    std::string cp1251;
    if (!Utf8ToCp1251(utf8, cp1251)) {
        // The texts are literals of our own sources: one that does not fit
        // code page 1251 is a bug to fix there, not a condition to handle.
        std::fprintf(stderr, "Cp1251Text: text not in code page 1251: %s\n", utf8);
        std::abort();
    }
    return texts->byUtf8.emplace(utf8, std::move(cp1251)).first->second.c_str();
}

bool Utf8ToCp1251All(const std::vector<std::string>& utf8, std::vector<std::string>& out) {
    out.clear();
    for (const std::string& text : utf8) {
        out.emplace_back();
        if (!Utf8ToCp1251(text, out.back())) return false;
    }
    return true;
}

}  // namespace platform
