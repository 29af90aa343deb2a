// Formatted reading of a task's input file, item by item, with the rules of a
// standard input stream.
//
// White space (blank, tab, line feed, vertical tab, form feed, carriage
// return) separates the items. An integer is an optional "+" or "-" followed
// by decimal digits; reading stops before the first character that cannot
// continue it, and its value must fit 32 bits. A word runs up to the next
// white space, a zero byte or the end of the file.
//
// The first item that cannot be read (the file is missing, the text ends, an
// integer does not begin with a digit or does not fit) fails the input, and
// every later read fails as well. A failed read leaves its target as it was.
#pragma once

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

class TaskInput {
  public:
    // A file that cannot be opened gives an input that has failed already.
    explicit TaskInput(const char* fileName);

    // Reads an integer into value. Returns false, and leaves value alone, on failure.
    bool Integer(int32_t& value);

    // Reads a word and returns at most its first maxLength characters; the
    // rest of the word is left unread. Returns an empty word on failure.
    std::string Word(size_t maxLength);

    bool Failed() const { return failed_; }

  private:
    // The next byte (0 to 255) without taking it, or -1 at the end.
    int Peek();
    void Next() { file_.sbumpc(); }
    // Skips white space; fails the input when the text ends.
    bool SkipSpace();

    std::filebuf file_;
    bool failed_ = false;
};

// Blank, tab, line feed, vertical tab, form feed, carriage return.
inline bool IsInputSpace(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
