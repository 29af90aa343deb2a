// Two files compared byte for byte from their start, while the judge's line
// rules are followed over the bytes they share. Where the files are the same,
// their normalised texts are the same too, so only the rest, from the start of
// the line where they part, needs the normalised comparison.
#pragma once

#include <cstdint>

#include "engine/compare_mode.h"
#include "platform/files.h"

namespace judge {

struct CommonPrefix {
    enum Kind {
        Same,       // the contents are equal to their ends
        EmptyLine,  // the shared part already holds an empty line before a text line
        Differ,     // they part; the normalised comparison goes on from resume
    };
    Kind kind = Same;
    uint64_t resume = 0;     // start of the line where they part
    bool emptySeen = false;  // an empty line stands before resume (or the end)
    bool anyText = false;    // a text line stands before resume (or the end)
};

// Reads both files from their current position (their start) to where they
// part. mode as the judge's: an empty line before a text line counts where
// the mode refuses empty lines.
CommonPrefix ScanCommonPrefix(platform::InputFile& a, platform::InputFile& b,
                              engine::CompareMode mode);

}  // namespace judge
