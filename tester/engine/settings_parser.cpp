/*
 * Cuts the content into items from left to right. A successful read moves pos_ past what it took
 * and notes the item's start in last_. A failed Integer, Decimal or Word moves pos_ past white
 * space at most, so PendingItem and PendingLine still tell of the refused item. Nothing here
 * clears failed_, so a caller can make a run of reads and ask Failed once at the end.
 */
#include "engine/settings_parser.h"

#include <algorithm>
#include <cstdint>

namespace engine {

SettingsParser::SettingsParser(std::string_view content)
    : in_(content.substr(0, content.find('\0'))) {}

void SettingsParser::SkipSpace() {
    while (pos_ < in_.size() && IsSettingsSpace(in_[pos_])) ++pos_;
}

void SettingsParser::Integer(int& value) {
    if (failed_) return;
    SkipSpace();
    size_t p = pos_;
    bool negative = false;
    if (p < in_.size() && (in_[p] == '+' || in_[p] == '-')) negative = in_[p++] == '-';
    if (p >= in_.size() || in_[p] < '0' || in_[p] > '9') {
        failed_ = true;
        return;
    }
    int64_t magnitude = 0;
    for (; p < in_.size() && in_[p] >= '0' && in_[p] <= '9'; ++p) {
        magnitude = magnitude * 10 + (in_[p] - '0');
        // Stops before magnitude can overflow, yet lets 2147483648 through, since its negative
        // fits. 99999999999 stops at 9999999999 and is refused below.
        if (magnitude > int64_t{INT32_MAX} + 1) break;
    }
    int64_t result = negative ? -magnitude : magnitude;
    if (result > INT32_MAX || result < INT32_MIN) {
        failed_ = true;
        return;
    }
    last_ = pos_;
    pos_ = p;
    value = static_cast<int>(result);
}

std::string_view SettingsParser::Decimal() {
    if (failed_) return {};
    SkipSpace();
    size_t p = pos_;
    auto digits = [&] {
        size_t from = p;
        while (p < in_.size() && in_[p] >= '0' && in_[p] <= '9') ++p;
        return p - from;
    };
    if (p < in_.size() && (in_[p] == '+' || in_[p] == '-')) ++p;
    size_t count = digits();
    if (p < in_.size() && (in_[p] == '.' || in_[p] == ',')) {
        ++p;
        count += digits();
    }
    // "5." and ".5" pass; a lone sign or point fails. "1.2.3" gives "1.2" and leaves ".3", which
    // ItemEnded reports.
    if (count == 0) {
        failed_ = true;
        return {};
    }
    std::string_view number = in_.substr(pos_, p - pos_);
    last_ = pos_;
    pos_ = p;
    return number;
}

void SettingsParser::Word(std::string& field, size_t size) {
    field.clear();
    if (failed_) return;
    std::string_view item = PendingItem();
    // With size 25, 24 characters pass. The end of the content fails too, but leaves longWord_
    // alone, so a caller can tell the two apart.
    if (item.empty() || item.size() >= size) {
        if (!item.empty()) longWord_ = std::string(item);
        failed_ = true;
        return;
    }
    field = std::string(TakeItem());
}

std::string_view SettingsParser::TakeItem() {
    if (failed_) return {};
    std::string_view item = PendingItem();
    SkipSpace();
    // At the end of the content last_ keeps the last real item, which LastLine then names.
    if (!item.empty()) last_ = pos_;
    pos_ += item.size();
    return item;
}

bool SettingsParser::ItemEnded() const { return pos_ >= in_.size() || IsSettingsSpace(in_[pos_]); }

int SettingsParser::PendingLine() const {
    size_t start = pos_;
    while (start < in_.size() && IsSettingsSpace(in_[start])) ++start;
    if (start < in_.size()) return LineAt(start);
    while (start > 0 && IsSettingsSpace(in_[start - 1])) --start;
    return LineAt(start == 0 ? 0 : start - 1);
}

int SettingsParser::LineAt(size_t pos) const {
    std::string_view before = in_.substr(0, std::min(pos, in_.size()));
    return 1 + static_cast<int>(std::count(before.begin(), before.end(), '\n'));
}

std::string_view SettingsParser::PendingItem() const {
    size_t start = pos_;
    while (start < in_.size() && IsSettingsSpace(in_[start])) ++start;
    size_t end = start;
    while (end < in_.size() && !IsSettingsSpace(in_[end])) ++end;
    return in_.substr(start, end - start);
}

}  // namespace engine
