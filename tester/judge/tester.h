// The driver with its judge over one document and one view: what the window,
// the console front end and the tests' fake view each own.
#pragma once

#include "engine/run_driver.h"
#include "judge/judge.h"
#include "judge/judge_view.h"

namespace judge {

struct Tester {
    Tester(engine::TaskDocument& doc, JudgeView& view)
        : driver(doc, view, judge), judge(driver, view) {}
    Tester(const Tester&) = delete;
    Tester& operator=(const Tester&) = delete;

    // Made first: it keeps the judge by reference and calls it only later.
    engine::RunDriver driver;
    Judge judge;
};

}  // namespace judge
