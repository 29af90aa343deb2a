// The progress line of a console tool: one line on a terminal, written over
// in place as the work goes on, and cleared before a message takes its
// place; nothing at all where the stream is no terminal.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string_view>

namespace console {

class ProgressLine {
  public:
    explicit ProgressLine(std::FILE* stream);

    bool OnTerminal() const { return onTerminal_; }
    // The line becomes text (UTF-8, already made safe to show).
    void Show(std::string_view text);
    // The line becomes empty, the cursor at its start.
    void Clear();

  private:
    std::FILE* stream_;
    bool onTerminal_;
};

// The width a progress line may fill: COLUMNS less one, 99 when COLUMNS
// names no width above 20.
size_t ProgressWidth();

}  // namespace console
