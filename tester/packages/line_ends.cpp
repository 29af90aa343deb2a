#include "packages/line_ends.h"

#include "packages/package_files.h"
#include "platform/fd_io.h"

namespace packages {

namespace {

constexpr size_t kChunk = 1 << 20;

// Control characters of no text: all below a blank but tab, LF, VT, FF, CR,
// the DOS end of file (0x1A) and escape (0x1B).
bool IsBinaryByte(unsigned char c) {
    return c < 0x20 && !(c >= 0x09 && c <= 0x0D) && c != 0x1A && c != 0x1B;
}

bool Scan(const std::string& path, TextScan& scan) {
    platform::UniqueFd in = OpenForReading(path);
    if (!in.Valid()) return false;
    char last = 0;
    for (;;) {
        std::string bytes;
        if (!platform::ReadUpTo(in.Get(), kChunk, bytes)) return false;
        ScanBytes(bytes, last, scan);
        if (bytes.size() < kChunk || scan.binary) break;
    }
    if (last == '\r') scan.loneCr = true;
    return true;
}

bool CopyWithLf(const std::string& from, const std::string& to) {
    platform::UniqueFd in = OpenForReading(from), out = OpenForWriting(to);
    if (!in.Valid() || !out.Valid()) return false;
    bool pendingCr = false;
    for (;;) {
        std::string bytes;
        if (!platform::ReadUpTo(in.Get(), kChunk, bytes)) return false;
        std::string lf = WithLf(bytes, pendingCr);
        if (bytes.size() < kChunk && pendingCr) lf += '\r';  // a CR at the very end stays
        if (!platform::WriteAll(out.Get(), lf.data(), lf.size())) return false;
        if (bytes.size() < kChunk) break;
    }
    return platform::CloseReporting(out.Release());
}

// One file of a test: a copy with LF in folder when it is text with CR LF.
bool TakeFile(std::string& path, const std::string& copy, TextScan& scan, int& converted,
              std::string& error) {
    if (path.empty() || !IsFile(path)) return true;
    if (!Scan(path, scan)) {
        error = "не удалось прочитать тест " + path;
        return false;
    }
    if (scan.binary || !scan.crlf) return true;
    if (!CopyWithLf(path, copy)) {
        error = "не удалось записать " + copy + " с концами строк LF";
        return false;
    }
    path = copy;
    ++converted;
    return true;
}

}  // namespace

void ScanBytes(const std::string& bytes, char& last, TextScan& scan) {
    for (char c : bytes) {
        if (IsBinaryByte(static_cast<unsigned char>(c))) scan.binary = true;
        if (last == '\r') (c == '\n' ? scan.crlf : scan.loneCr) = true;
        last = c;
    }
}

std::string WithLf(const std::string& bytes, bool& pendingCr) {
    std::string lf;
    lf.reserve(bytes.size() + 1);
    for (char c : bytes) {
        if (pendingCr && c != '\n') lf += '\r';
        pendingCr = c == '\r';
        if (!pendingCr) lf += c;
    }
    return lf;
}

bool ReadTestsWithLf(PackageTask& task, const std::string& folder, int& converted,
                     std::string& error) {
    converted = 0;
    bool made = false;
    for (size_t k = 0; k < task.tests.size(); ++k) {
        PackageTest& test = task.tests[k];
        if (!made && !MakeFolder(folder, error)) return false;
        made = true;
        const std::string stem = JoinPath(folder, std::to_string(k + 1));
        test.inputConverted = false;
        const std::string before = test.input;
        if (IsFile(test.input)) test.shipped = test.input;
        if (!TakeFile(test.input, stem + ".in", test.inputScan, converted, error)) return false;
        test.inputConverted = test.input != before;
        TextScan answerScan;
        if (!TakeFile(test.answer, stem + ".ans", answerScan, converted, error)) return false;
    }
    return true;
}

std::string LineEndCause(const PackageTest& test) {
    if (test.inputScan.binary)
        return "файл двоичный (в нём байт 0 или управляющий символ), он взят как есть, "
               "без замены концов строк";
    if (test.inputScan.loneCr) return "в файле есть символ CR не перед LF: он оставлен как есть";
    if (test.inputConverted) return "концы строк CR LF в нём заменены на LF";
    return {};
}

}  // namespace packages
