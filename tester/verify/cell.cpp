#include "verify/cell.h"

#include <algorithm>

#include "engine/verdicts.h"

namespace verify {

Kind KindOf(int verdict) {
    switch (verdict) {
        case engine::kVerdictOk:
            return Kind::Ok;
        case engine::kVerdictPartial:
            return Kind::Partial;
        case engine::kVerdictWrong:
        case engine::kVerdictNoOutput:
        case engine::kVerdictOutputEmpty:
        case engine::kVerdictLength:
        case engine::kVerdictEmptyLines:
            return Kind::Wrong;
        case engine::kVerdictPresentation:
            return Kind::Presentation;
        case engine::kVerdictTimeLimit:
            return Kind::TimeLimit;
        case engine::kVerdictMemoryLimit:
            return Kind::MemoryLimit;
        case engine::kVerdictOutputLimit:
            return Kind::OutputLimit;
        case engine::kVerdictCompilationError:
            return Kind::Compile;
        case engine::kVerdictNoJury:
        case engine::kVerdictJuryEmpty:
        case engine::kVerdictNoInput:
        case engine::kVerdictNoCopy:
        case engine::kVerdictCheckerFailed:
        case engine::kVerdictNotStarted:
            return Kind::JuryError;
        default:
            return verdict < 0 ? Kind::NotRun : Kind::RunTime;
    }
}

const char* ShortName(Kind kind) {
    switch (kind) {
        case Kind::Ok:
            return "OK";
        case Kind::Partial:
            return "PA";
        case Kind::Wrong:
            return "WA";
        case Kind::Presentation:
            return "PE";
        case Kind::TimeLimit:
            return "TL";
        case Kind::MemoryLimit:
            return "ML";
        case Kind::OutputLimit:
            return "OL";
        case Kind::RunTime:
            return "RE";
        case Kind::JuryError:
            return "FL";
        case Kind::Compile:
            return "CE";
        default:
            return "—";
    }
}

Cell JudgeAtLimit(const console::TestEntry& test, long long limitMs) {
    Cell cell;
    cell.runVerdict = test.verdict;
    cell.verdict = test.verdict;
    cell.wallMs = test.wallMs;
    long long cpu = test.cpuMs >= 0 ? test.cpuMs : test.wallMs;
    cell.timeMs = cpu;
    cell.memoryKb = test.memoryKb;
    cell.points = test.points;
    Kind kind = KindOf(test.verdict);
    bool ran = kind != Kind::NotRun && kind != Kind::Compile && kind != Kind::JuryError;
    if (ran && kind != Kind::TimeLimit && cpu > limitMs) {
        cell.verdict = engine::kVerdictTimeLimit;
        cell.points = 0;
        cell.pastLimit = true;
    }
    cell.wallPastLimit = ran && cpu <= limitMs && cell.wallMs > limitMs;
    // Ended for its time under the margin: it took at least that long, by
    // whichever clock ended it (a program that waits shows its wall time).
    if (kind == Kind::TimeLimit) cell.timeMs = std::max(cpu, cell.wallMs);
    return cell;
}

}  // namespace verify
