// Fuzzes the settings-file reader. The bytes are a settings file in a scratch
// folder, read by ParamsEngine::ReadSettingsFile; and the parser is run on them
// in memory against a direct reading of its rules (std::from_chars for the
// integers, the time limit's own reading for the limit). The settings reader
// on its own says what the dialog's message box says. What the reader took,
// written back by the settings writer, must read the same. A file in UTF-8 is
// checked against its code page 1251 form.
#include "engine/settings_reader.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>
#include <vector>

#include "engine/limits.h"
#include "engine/message_box.h"
#include "engine/params_engine.h"
#include "engine/settings_parser.h"
#include "engine/settings_text.h"
#include "engine/settings_writer.h"
#include "engine/task_options.h"
#include "engine/time_limit.h"
#include "fuzz/fuzz_check.h"
#include "platform/charset.h"
#include "support/temp_dir.h"

using namespace engine;

namespace {

class Reader : public ParamsEngine {
  public:
    std::vector<std::string> messages;

  protected:
    engine::BoxAnswer MessageBox(Prompt, const std::string& text, engine::BoxKind) override {
        messages.push_back(text);
        return BoxAnswer::Ok;
    }
};

// The parser's rules, read directly from the text.
class DirectParser {
  public:
    explicit DirectParser(std::string_view content) : in_(content.substr(0, content.find('\0'))) {}

    void Integer(int& value) {
        if (failed_) return;
        Skip();
        size_t p = pos_;
        if (p + 1 < in_.size() && in_[p] == '+' && in_[p + 1] >= '0' && in_[p + 1] <= '9') ++p;
        auto [end, error] = std::from_chars(in_.data() + p, in_.data() + in_.size(), value);
        if (error != std::errc()) {
            failed_ = true;
            return;
        }
        pos_ = end - in_.data();
    }
    // The time limit in milliseconds: a sign, digits, a point and digits,
    // which must hold a digit and make a limit ParseTimeLimitMs takes.
    void TimeLimit(int& ms) {
        if (failed_) return;
        Skip();
        size_t p = pos_;
        if (p < in_.size() && (in_[p] == '+' || in_[p] == '-')) ++p;
        size_t digits = p;
        while (p < in_.size() && ((in_[p] >= '0' && in_[p] <= '9') || in_[p] == '.')) {
            if (in_[p] == '.' && in_.substr(digits, p - digits).find('.') != std::string_view::npos)
                break;
            ++p;
        }
        std::string_view number = in_.substr(pos_, p - pos_);
        if (!number.empty() && number[0] == '+') number.remove_prefix(1);
        if (!ParseTimeLimitMs(number, ms)) {
            failed_ = true;
            return;
        }
        pos_ = p;
    }
    // The word read, or "" on failure.
    std::string Word(size_t size) {
        if (failed_) return {};
        Skip();
        size_t end = pos_;
        while (end < in_.size() && !IsSettingsSpace(in_[end])) ++end;
        std::string word(in_.substr(pos_, end - pos_));
        if (word.empty() || word.size() >= size) {
            if (!word.empty()) longWord_ = word;
            failed_ = true;
            return {};
        }
        pos_ = end;
        return word;
    }
    bool Failed() const { return failed_; }
    const std::string& LongWord() const { return longWord_; }

  private:
    void Skip() {
        while (pos_ < in_.size() && IsSettingsSpace(in_[pos_])) ++pos_;
    }

    std::string_view in_;
    size_t pos_ = 0;
    bool failed_ = false;
    std::string longWord_;
};

// The reader's sequence of items, without its limit on the number of tests,
// through both parsers at once: they must agree item by item.
void CompareParsers(std::string_view content) {
    SettingsParser parser(content);
    DirectParser direct(content);
    for (int item = 0; item < 4 * (MAX_TESTS + 1); ++item) {
        // Count and limit, two names, then per test two names and two numbers.
        bool integer = item < 4 ? item < 2 : item % 4 >= 2;
        if (integer) {
            int got = 12345, want = 12345;
            parser.Integer(got);
            direct.Integer(want);
            FUZZ_CHECK(got == want);
        } else {
            std::string field = "x";
            parser.Word(field, NAME_SIZE);
            FUZZ_CHECK(field == direct.Word(NAME_SIZE));
        }
        FUZZ_CHECK(parser.Failed() == direct.Failed());
        FUZZ_CHECK(parser.LongWord() == direct.LongWord());
        if (parser.Failed()) break;
    }
}

// Whether the reader's items, up to its limit of tests, all read.
bool ReadsCompletely(std::string_view content) {
    DirectParser direct(content);
    int count = 0, number = 0;
    direct.Integer(count);
    direct.TimeLimit(number);
    for (int k = 0; k < 2 + 2 * std::clamp(count, 0, MAX_TESTS); ++k) {
        direct.Word(NAME_SIZE);
        if (k >= 2 && k % 2 == 1) direct.Integer(number), direct.Integer(number);
    }
    return !direct.Failed();
}

bool IsName(const std::string& name, std::string_view content) {
    if (name.size() >= NAME_SIZE || name.find('\0') != std::string::npos) return false;
    if (std::any_of(name.begin(), name.end(), IsSettingsSpace)) return false;
    return name.empty() || content.find(name) != std::string_view::npos;
}

void CheckFields(const Reader& r, std::string_view content, bool read) {
    FUZZ_CHECK(read == r.messages.empty());
    FUZZ_CHECK(r.messages.size() <= 1);
    FUZZ_CHECK(IsName(r.inForce.inputName, content));
    FUZZ_CHECK(IsName(r.inForce.outputName, content));
    int entries = std::clamp(r.inForce.testCount, 0, MAX_TESTS);
    for (int k = 0; k < MAX_TESTS; ++k) {
        FUZZ_CHECK(IsName(r.inForce.Test(k).input, content));
        FUZZ_CHECK(IsName(r.inForce.Test(k).answer, content));
        if (k < entries) continue;
        FUZZ_CHECK(r.inForce.Test(k).input.empty() && r.inForce.Test(k).answer.empty());
        FUZZ_CHECK(r.inForce.Test(k).points == 0 && r.inForce.Test(k).group == 0);
    }
}

// The items the reader took, written as a settings file.
std::string WriteBack(const Reader& r) { return SettingsFileText(r.inForce); }

void CheckSameFields(const Reader& a, const Reader& b) {
    FUZZ_CHECK(a.inForce.testCount == b.inForce.testCount);
    FUZZ_CHECK(a.inForce.timeLimitMs == b.inForce.timeLimitMs);
    FUZZ_CHECK(a.inForce.inputName == b.inForce.inputName);
    FUZZ_CHECK(a.inForce.outputName == b.inForce.outputName);
    for (int k = 0; k < MAX_TESTS; ++k) {
        FUZZ_CHECK(a.inForce.Test(k).input == b.inForce.Test(k).input);
        FUZZ_CHECK(a.inForce.Test(k).answer == b.inForce.Test(k).answer);
        FUZZ_CHECK(a.inForce.Test(k).points == b.inForce.Test(k).points);
        FUZZ_CHECK(a.inForce.Test(k).group == b.inForce.Test(k).group);
    }
    FUZZ_CHECK(TaskOptionsText(a.inForce.options) == TaskOptionsText(b.inForce.options));
}

// Code page 1251 text that happens to be valid UTF-8 would be read as UTF-8:
// a file written back so cannot be expected to read the same.
bool ReadsAsUtf8(const std::string& text) {
    bool high = false;
    for (char c : text) high = high || static_cast<unsigned char>(c) > 127;
    return high && platform::IsValidUtf8(text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static TempDir dir;
    const std::string content(reinterpret_cast<const char*>(data), size);
    CompareParsers(content);

    Reader reader;
    reader.settingsPath = dir.Write("task.prm", content);
    bool read = reader.ReadSettingsFile();
    TaskSettings alone;
    const SettingsOutcome outcome = ReadTaskSettings(reader.settingsPath, alone);
    FUZZ_CHECK((outcome.read == SettingsRead::Read) == read);
    FUZZ_CHECK(outcome.message == (read ? std::string() : reader.messages.at(0)));
    std::string cp1251, badItem;
    if (!SettingsText(content, cp1251, badItem)) {
        // Refused before any buffer took anything.
        FUZZ_CHECK(!read && reader.messages.size() == 1);
        FUZZ_CHECK(reader.inForce.testCount == 0 && reader.inForce.inputName.empty());
        return 0;
    }
    CheckFields(reader, cp1251, read);
    // A refused file has no reading to write back: the reader refuses more
    // than the items' syntax (a count that does not match, an item run into
    // letters, a misspelt option).
    if (!read || !ReadsCompletely(cp1251) || !reader.inForce.optionsProblem.empty()) return 0;
    std::string back = WriteBack(reader);
    if (ReadsAsUtf8(back)) return 0;

    Reader again;
    again.settingsPath = dir.Write("again.prm", back);
    FUZZ_CHECK(again.ReadSettingsFile() == read);
    CheckSameFields(reader, again);
    return 0;
}
