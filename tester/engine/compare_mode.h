// How the judge compares the contestant's output with the jury's answer.
// Every mode compares the normalised texts: lines trimmed, empty lines
// dropped, text lines joined by single line feeds.
#pragma once

namespace engine {

enum class CompareMode : int {
    SkipEmptyLines = 0,    // an empty line counts nowhere
    RefuseEmptyLines = 1,  // an empty line before a text line gives verdict 8
    CollapseBlanks = 2,    // as RefuseEmptyLines, and a run of blanks counts as one
};

// Whether an empty line followed by a text line ends the text.
inline bool RefusesEmptyLines(CompareMode mode) { return mode != CompareMode::SkipEmptyLines; }

}  // namespace engine
