#include <algorithm>
#include <cstdio>

#include "engine/texts.h"
#include "engine/verdicts.h"
#include "engine/zelmar_doc.h"
#include "judge/reports.h"
#include "judge/view_judge.h"

namespace judge {

namespace {

std::string TestLine(const engine::TestResult& result) {
    char columns[32];
    std::snprintf(columns, sizeof columns, "%3u%4d  ", unsigned{result.number}, result.points);
    const char* message = result.message ? result.message : engine::NoVerdictMessage();
    return std::string(columns) + message + "\n";
}

}  // namespace

long long ScoreSum(const engine::CZelmarDoc& doc, const bool groupFailed[], int testsDone) {
    long long sum = 0;
    for (int k = 0; k < std::clamp(testsDone, 0, engine::MAX_TESTS); ++k) {
        int group = engine::GroupSlot(doc.m_testGroup[k]);
        if (group == 0 || !groupFailed[group]) sum += doc.m_results[k].points;
    }
    return sum;
}

std::string BuildResultsReport(const engine::CZelmarDoc& doc, const bool groupFailed[],
                               int testsDone) {
    std::string text = doc.m_programName + "\n";
    for (int k = 0; k < std::clamp(testsDone, 0, engine::MAX_TESTS); ++k)
        text += TestLine(doc.m_results[k]);
    if (testsDone == doc.m_testCount)
        text +=
            engine::Text("Сумма баллов = ") + std::to_string(ScoreSum(doc, groupFailed, testsDone));
    return text;
}

void CZelmarViewJudge::ShowResults(int testsDone) {
    SetText(BuildResultsReport(*GetDocument(), m_groupFailed, testsDone));
    RepaintText();
    if (testsDone > 35) ScrollText(2);
}

void CZelmarViewJudge::OnShowResults() { AskSaveWindowText(); }

}  // namespace judge
