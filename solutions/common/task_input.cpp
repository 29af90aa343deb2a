#include "task_input.h"

#include <limits>

namespace {

bool IsDigit(int c) { return c >= '0' && c <= '9'; }

}  // namespace

TaskInput::TaskInput(const char* fileName) {
    failed_ = file_.open(fileName, std::ios::in | std::ios::binary) == nullptr;
}

int TaskInput::Peek() {
    using Traits = std::filebuf::traits_type;
    const auto c = file_.sgetc();
    if (Traits::eq_int_type(c, Traits::eof())) return -1;
    return static_cast<unsigned char>(Traits::to_char_type(c));
}

bool TaskInput::SkipSpace() {
    while (!failed_ && IsInputSpace(Peek())) Next();
    if (Peek() < 0) failed_ = true;
    return !failed_;
}

bool TaskInput::Integer(int32_t& value) {
    if (!SkipSpace()) return false;
    const bool negative = Peek() == '-';
    if (negative || Peek() == '+') Next();
    if (!IsDigit(Peek())) {
        failed_ = true;
        return false;
    }
    // The magnitude stops growing once it is past every 32-bit value.
    constexpr int64_t kPastRange = int64_t{std::numeric_limits<int32_t>::max()} + 2;
    int64_t magnitude = 0;
    for (; IsDigit(Peek()); Next()) {
        if (magnitude < kPastRange) magnitude = magnitude * 10 + (Peek() - '0');
    }
    const int64_t result = negative ? -magnitude : magnitude;
    if (result < std::numeric_limits<int32_t>::min() ||
        result > std::numeric_limits<int32_t>::max()) {
        failed_ = true;
        return false;
    }
    value = static_cast<int32_t>(result);
    return true;
}

std::string TaskInput::Word(size_t maxLength) {
    std::string word;
    if (!SkipSpace()) return word;
    for (int c = Peek(); c > 0 && !IsInputSpace(c) && word.size() < maxLength; c = Peek()) {
        word.push_back(static_cast<char>(c));
        Next();
    }
    return word;
}
