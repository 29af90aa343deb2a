// Items of a settings file: integers and words separated by white space.
// The first item that cannot be read puts the parser into a failed state that
// every later extraction keeps.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class SettingsParser {
  public:
    // content ends at its first zero byte.
    explicit SettingsParser(std::string_view content);

    // A signed decimal integer that fits 32 bits; value is left as it was on failure.
    void Integer(int& value);
    // A decimal number such as "2", "+1.5", "0.25" or "1,5" (a comma is the
    // decimal sign as Russian writes it): the longest start of the next item
    // made of a sign, digits, a point or comma and digits, which must hold a
    // digit; the rest of the item begins the next one. Fails (and returns "")
    // like Integer when there is no digit.
    std::string_view Decimal();
    // A word of fewer than size characters into field, which is emptied on
    // failure. A longer word fails, and is kept for the message.
    void Word(std::string& field, size_t size);

    bool Failed() const { return failed_; }
    // Enters the failed state, for an item read whole that its caller refuses.
    void Fail() { failed_ = true; }
    // The item where reading stopped (or would go on): the characters up to
    // the next white space.
    std::string_view PendingItem() const;
    // The word that was too long for its field, or empty.
    const std::string& LongWord() const { return longWord_; }
    // Takes the next item, whatever its length; empty at the end of the
    // content or in the failed state. Never fails.
    std::string_view TakeItem();
    // Whether the last item read ended at white space or at the end, so
    // that nothing of it is left for the next one ("12abc" read as 12 did not).
    bool ItemEnded() const;

    // Lines, counted from 1 by line feeds: the line of the pending item (at
    // the end of the content, of its last item), and of the last item read.
    int PendingLine() const;
    int LastLine() const { return LineAt(last_); }

  private:
    void SkipSpace();
    int LineAt(size_t pos) const;

    std::string_view in_;
    size_t pos_ = 0;
    size_t last_ = 0;  // where the last item read began
    bool failed_ = false;
    std::string longWord_;
};

// Blank, tab, line feed, vertical tab, form feed, carriage return.
inline bool IsSettingsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace engine
