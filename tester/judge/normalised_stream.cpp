#include "judge/normalised_stream.h"

#include <algorithm>
#include <cstring>

namespace judge {

namespace {

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsTrailing(char c) { return c == ' ' || c == '\r'; }

}  // namespace

NormalisedStream::NormalisedStream(engine::CompareMode mode, size_t chunk)
    : mode_(mode), chunk_(chunk), buf_(new char[chunk]) {}

void NormalisedStream::StartAt(uint64_t offset, bool emptySeen, bool anyText) {
    if (!file_.Seek(offset)) lastChunk_ = true;
    bufOffset_ = offset;
    pos_ = end_ = emitPos_ = emitEnd_ = resume_ = 0;
    emptySeen_ = emptySeen;
    anyText_ = anyText;
}

size_t NormalisedStream::Pull(char* out, size_t cap) {
    size_t n = 0;
    while (n == 0 && state_ == Running) {
        n = Produce(out, cap);
        if (mode_ == engine::CompareMode::CollapseBlanks) n = Collapse(out, n);
    }
    return n;
}

size_t NormalisedStream::Produce(char* out, size_t cap) {
    size_t n = 0;
    while (n < cap && state_ == Running) {
        if (flushLength_ > 0) {
            n += Flush(out + n, cap - n);
        } else if (separator_) {
            out[n++] = '\n';
            separator_ = false;
        } else if (emitPos_ < emitEnd_) {
            size_t k = std::min(cap - n, emitEnd_ - emitPos_);
            std::memcpy(out + n, buf_.get() + emitPos_, k);
            emitPos_ += k;
            n += k;
        } else if (resume_ > pos_) {
            pos_ = resume_;
            if (lineEnds_) leading_ = true, heldLength_ = 0;
        } else if (pos_ == end_) {
            if (!Refill()) Finish();
        } else if (leading_) {
            Leading();
        } else {
            Body();
        }
    }
    return n;
}

// Bytes held back as a possible line end that a later text byte showed to be
// inside the line: from the buffer when still there, else read again.
size_t NormalisedStream::Flush(char* out, size_t cap) {
    size_t k = static_cast<size_t>(std::min<uint64_t>(cap, flushLength_));
    if (flushStart_ >= bufOffset_) {
        std::memcpy(out, buf_.get() + (flushStart_ - bufOffset_), k);
    } else {
        long got = file_.ReadAt(flushStart_, out, k);
        if (got <= 0) {  // a failed read ends the content, as at the end of the file
            flushLength_ = 0;
            Finish();
            return 0;
        }
        k = static_cast<size_t>(got);
    }
    flushStart_ += k;
    flushLength_ -= k;
    return k;
}

bool NormalisedStream::Refill() {
    if (lastChunk_ || !file_.IsOpen()) return false;
    bufOffset_ += end_;
    pos_ = emitPos_ = emitEnd_ = resume_ = 0;
    long got = file_.Read(buf_.get(), chunk_);
    if (got <= 0) {
        end_ = 0;
        return false;
    }
    end_ = static_cast<size_t>(got);
    if (const void* zero = std::memchr(buf_.get(), '\0', end_)) {
        end_ = static_cast<const char*>(zero) - buf_.get();
        lastChunk_ = true;
    }
    return true;
}

void NormalisedStream::Leading() {
    while (pos_ < end_ && IsSpace(buf_[pos_]) && buf_[pos_] != '\n') ++pos_;
    if (pos_ == end_) return;
    if (buf_[pos_] == '\n') {
        emptySeen_ = true;
        ++pos_;
        return;
    }
    if (emptySeen_ && engine::RefusesEmptyLines(mode_)) {
        state_ = EmptyLine;
        return;
    }
    separator_ = anyText_;
    anyText_ = true;
    leading_ = false;
}

void NormalisedStream::Body() {
    const char* start = buf_.get() + pos_;
    const void* lf = std::memchr(start, '\n', end_ - pos_);
    size_t segEnd = lf ? static_cast<const char*>(lf) - buf_.get() : end_;
    size_t last = segEnd;
    while (last > pos_ && IsTrailing(buf_[last - 1])) --last;
    if (last == pos_) {  // the whole piece may still end the line
        if (heldLength_ == 0) heldStart_ = bufOffset_ + pos_;
        heldLength_ += segEnd - pos_;
        emitPos_ = emitEnd_ = 0;
    } else {
        flushStart_ = heldStart_;
        flushLength_ = heldLength_;
        emitPos_ = pos_;
        emitEnd_ = last;
        heldStart_ = bufOffset_ + last;
        heldLength_ = segEnd - last;
    }
    lineEnds_ = lf != nullptr;
    resume_ = lf ? segEnd + 1 : segEnd;
}

size_t NormalisedStream::Collapse(char* out, size_t n) {
    size_t kept = 0;
    for (size_t i = 0; i < n; ++i) {
        bool blank = out[i] == ' ';
        if (!(blank && lastWasBlank_)) out[kept++] = out[i];
        lastWasBlank_ = blank;
    }
    return kept;
}

void NormalisedStream::Finish() { state_ = anyText_ ? Ok : Empty; }

}  // namespace judge
