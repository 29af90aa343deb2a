// The driver with its judge over one document and one view: what the window,
// the console front end and the tests' fake view each own.
#pragma once

#include "engine/view_engine.h"
#include "judge/judge_view.h"
#include "judge/view_judge.h"

namespace judge {

struct ZelmarRun {
    ZelmarRun(engine::CZelmarDoc& doc, JudgeView& view)
        : driver(doc, view, judge), judge(driver, view) {}
    ZelmarRun(const ZelmarRun&) = delete;
    ZelmarRun& operator=(const ZelmarRun&) = delete;

    // Made first: it keeps the judge by reference and calls it only later.
    engine::CZelmarViewEngine driver;
    CZelmarViewJudge judge;
};

}  // namespace judge
