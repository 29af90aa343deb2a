// A file's normalised text, produced piece by piece in bounded memory: lines
// cut at line feeds, each trimmed of blanks and carriage returns at its end
// and of white space at its start, empty lines dropped, text lines joined by
// single line feeds. The content ends at the first zero byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/compare_mode.h"
#include "platform/files.h"

namespace judge {

class NormalisedStream {
  public:
    enum State { Running, Ok, EmptyLine, Empty };

    // A mode that refuses empty lines ends the text with EmptyLine at an
    // empty line followed by a text line; CollapseBlanks also makes runs of
    // blanks one blank.
    explicit NormalisedStream(engine::CompareMode mode, size_t chunk = 1 << 16);

    // Opens an existing file; false for a missing one and for a folder.
    bool Open(const std::string& path) { return file_.Open(path); }
    platform::InputFile& File() { return file_; }
    // Goes on from offset, the start of a line, as if the lines before it had
    // been read: emptySeen says an empty line was among them, anyText a text line.
    void StartAt(uint64_t offset, bool emptySeen, bool anyText);

    // Puts up to cap bytes of the normalised text into out and returns their
    // count; 0 only when the text has ended (State() then says how).
    size_t Pull(char* out, size_t cap);
    State state() const { return state_; }
    bool HasText() const { return anyText_; }

  private:
    size_t Produce(char* out, size_t cap);
    size_t Flush(char* out, size_t cap);
    bool Refill();
    void Leading();
    void Body();
    size_t Collapse(char* out, size_t n);
    void Finish();

    engine::CompareMode mode_;
    platform::InputFile file_;
    size_t chunk_;
    std::unique_ptr<char[]> buf_;  // not cleared: only bytes read are looked at
    size_t pos_ = 0, end_ = 0;
    uint64_t bufOffset_ = 0;  // file offset of buf_[0]
    bool lastChunk_ = false;  // no more input after end_
    bool leading_ = true;     // before the first text byte of the line
    bool emptySeen_ = false;  // an empty line stood before
    bool anyText_ = false;
    bool separator_ = false;  // a line feed goes out before the next bytes
    size_t emitPos_ = 0, emitEnd_ = 0, resume_ = 0;
    bool lineEnds_ = false;
    uint64_t heldStart_ = 0, heldLength_ = 0;    // blanks and CRs that may end the line
    uint64_t flushStart_ = 0, flushLength_ = 0;  // held bytes that turned out to be inside it
    bool lastWasBlank_ = false;
    State state_ = Running;
};

}  // namespace judge
