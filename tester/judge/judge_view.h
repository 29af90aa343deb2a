// What the judge needs of the screen beyond the driver's view: a word after
// each results report; and what the side-by-side texts of a selective test
// come with.
#pragma once

#include <string>

#include "engine/run_view.h"

namespace engine {
struct RunRecord;
}

namespace judge {

// What the side-by-side dialog shows besides the two texts.
struct SideBySideFacts {
    // The run's record (time, memory, the checker's comment), or null when
    // its run did not begin.
    const engine::RunRecord* record = nullptr;
    const char* verdict = nullptr;  // the test's verdict message; null for none
    bool interactive = false;       // the right text is what the interactor answered
};

class JudgeView : public engine::RunView {
  public:
    // After the results report over testsDone tests was shown; last is the
    // record of the last of them.
    virtual void ResultsShown(int /*testsDone*/, const engine::RunRecord& /*last*/) {}
};

}  // namespace judge
