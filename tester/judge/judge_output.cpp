#include <algorithm>
#include <cstring>
#include <memory>

#include "engine/run_driver.h"
#include "engine/task_document.h"
#include "engine/verdicts.h"
#include "judge/common_prefix.h"
#include "judge/judge.h"
#include "judge/judge_view.h"
#include "judge/normalised_stream.h"

namespace judge {

namespace {

constexpr size_t kPiece = 1 << 16;

ReadOutcome OutcomeOf(const NormalisedStream& stream) {
    switch (stream.state()) {
        case NormalisedStream::EmptyLine:
            return ReadOutcome::EmptyLine;
        case NormalisedStream::Empty:
            return ReadOutcome::Empty;
        default:
            return ReadOutcome::Ok;
    }
}

// Both texts compared piece by piece; each file is read once to its end, since
// an empty line anywhere decides the verdict before the content does.
struct Comparison {
    uint64_t juryLength = 0, contestantLength = 0;
    bool differ = false;
};

using Piece = std::unique_ptr<char[]>;

void Drain(NormalisedStream& stream, uint64_t& length) {
    Piece piece(new char[kPiece]);
    while (size_t n = stream.Pull(piece.get(), kPiece)) length += n;
}

Comparison Compare(NormalisedStream& jury, NormalisedStream& contestant) {
    Comparison result;
    Piece a(new char[kPiece]), b(new char[kPiece]);
    size_t na = 0, pa = 0, nb = 0, pb = 0;
    bool aDone = false, bDone = false;
    while (true) {
        if (pa == na && !aDone) {
            na = jury.Pull(a.get(), kPiece), pa = 0, aDone = na == 0;
            result.juryLength += na;
        }
        if (pb == nb && !bDone) {
            nb = contestant.Pull(b.get(), kPiece), pb = 0, bDone = nb == 0;
            result.contestantLength += nb;
        }
        size_t restA = na - pa, restB = nb - pb;
        if (restA == 0 || restB == 0) {
            result.differ = restA != restB;  // one text ended before the other
            break;
        }
        size_t k = std::min(restA, restB);
        if (std::memcmp(a.get() + pa, b.get() + pb, k) != 0) {
            result.differ = true;
            break;
        }
        pa += k;
        pb += k;
    }
    if (!aDone) Drain(jury, result.juryLength);
    if (!bDone) Drain(contestant, result.contestantLength);
    return result;
}

}  // namespace

Judge::Judge(engine::RunDriver& run, JudgeView& view)
    : m_run(run), m_document(*run.GetDocument()), m_view(view) {}

ReadOutcome Judge::ReadSolutionText(const std::string& fileName, std::string& text, size_t limit,
                                    bool* cut) {
    NormalisedStream stream(TextMode());
    return ReadText(stream, stream.Open(fileName), text, limit, cut);
}

ReadOutcome Judge::ReadOutputText(std::string& text, size_t limit, bool* cut) {
    NormalisedStream stream(TextMode());
    return ReadText(stream, OpenOutput(stream.File()), text, limit, cut);
}

// Blanks are collapsed only for the comparison, never in the text
// delivered; a mode that refuses empty lines ends the reading at one.
engine::CompareMode Judge::TextMode() const {
    engine::CompareMode mode = m_document.compareMode;
    return mode == engine::CompareMode::CollapseBlanks ? engine::CompareMode::RefuseEmptyLines
                                                       : mode;
}

ReadOutcome Judge::ReadText(NormalisedStream& stream, bool opened, std::string& text, size_t limit,
                            bool* cut) {
    text.clear();
    if (cut) *cut = false;
    if (!opened) return ReadOutcome::NoFile;
    Piece piece(new char[kPiece]);
    while (size_t n = stream.Pull(piece.get(), kPiece)) {
        size_t keep = std::min(n, limit - text.size());
        text.append(piece.get(), keep);
        if (keep < n && cut) *cut = true;
    }
    ReadOutcome outcome = OutcomeOf(stream);
    if (outcome == ReadOutcome::EmptyLine && stream.HasText() && text.size() < limit)
        text.push_back('\n');
    return outcome;
}

// The task output file of the last run, through its work folder; without
// one, the output path of the last run (or, before any run, of the
// document's work folder). Only a regular file itself is opened.
bool Judge::OpenOutput(platform::InputFile& file) const {
    const platform::WorkFolder& folder = m_run.RunFolder();
    if (folder.IsOpen()) return file.OpenIn(folder, m_run.OutputName());
    if (!m_run.OutputPath().empty()) return file.OpenRegular(m_run.OutputPath());
    return file.OpenRegular(std::string(m_document.workFolder) + m_document.task.outputName);
}

int Judge::JudgeOutput(const std::string& jurySolution) {
    engine::CompareMode mode = m_document.compareMode;
    NormalisedStream jury(mode), contestant(mode);
    if (!jury.Open(jurySolution)) return engine::kVerdictNoJury;
    // The jury's own file under the output name is no output of the program.
    bool haveOutput = OpenOutput(contestant.File()) && !contestant.File().SameFileAs(jury.File());
    Comparison result;
    if (!haveOutput) {
        Drain(jury, result.juryLength);
    } else {
        // Equal bytes normalise alike: only the rest from where they part is compared.
        CommonPrefix shared = ScanCommonPrefix(jury.File(), contestant.File(), mode);
        if (shared.kind == CommonPrefix::EmptyLine) return engine::kVerdictEmptyLines;
        if (shared.kind == CommonPrefix::Same)
            return shared.anyText ? engine::kVerdictOk : engine::kVerdictJuryEmpty;
        jury.StartAt(shared.resume, shared.emptySeen, shared.anyText);
        contestant.StartAt(shared.resume, shared.emptySeen, shared.anyText);
        result = Compare(jury, contestant);
    }
    if (OutcomeOf(jury) == ReadOutcome::EmptyLine) return engine::kVerdictEmptyLines;
    if (OutcomeOf(jury) == ReadOutcome::Empty) return engine::kVerdictJuryEmpty;
    if (!haveOutput) return engine::kVerdictNoOutput;
    if (OutcomeOf(contestant) == ReadOutcome::EmptyLine) return engine::kVerdictEmptyLines;
    if (OutcomeOf(contestant) == ReadOutcome::Empty) return engine::kVerdictOutputEmpty;
    if (result.juryLength != result.contestantLength) return engine::kVerdictLength;
    return result.differ ? engine::kVerdictWrong : engine::kVerdictOk;
}

size_t Judge::CollapseSpaces(std::string& text) {
    size_t kept = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == ' ' && kept > 0 && text[kept - 1] == ' ') continue;
        text[kept++] = text[i];
    }
    text.resize(kept);
    return kept;
}

}  // namespace judge
