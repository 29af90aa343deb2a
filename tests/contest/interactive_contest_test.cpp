// An interactive task in contest mode: the jury's interactor, named relative
// to the tester folder, talks with every participant's compiled submission.
#include <gtest/gtest.h>

#include <filesystem>

#include "contest/exit_status.h"
#include "contest_fixture.h"

namespace {

// Binary search over 1..10^9, as the guessing game's interactor asks.
const char* const kGuessRight = R"(#include <stdio.h>
int main(void) {
    long long low = 1, high = 1000000000;
    char answer[8];
    while (low <= high) {
        long long middle = low + (high - low) / 2;
        printf("? %lld\n", middle);
        fflush(stdout);
        if (scanf("%7s", answer) != 1 || answer[0] == '=') return 0;
        if (answer[0] == '<') high = middle - 1; else low = middle + 1;
    }
    return 0;
}
)";

// Counts up from 1: far too many questions.
const char* const kGuessLinear = R"(#include <stdio.h>
int main(void) {
    char answer[8];
    for (long long x = 1;; ++x) {
        printf("? %lld\n", x);
        fflush(stdout);
        if (scanf("%7s", answer) != 1 || answer[0] == '=') return 0;
    }
}
)";

TEST(InteractiveContest, EachSubmissionTalksWithTheInteractor) {
    ContestFolder folder;
    std::filesystem::create_directories(folder.Root() + "jury");
    std::filesystem::copy_file(std::string(TARNWELL_INTERACTIVE_DIR) + "/guess_interactor",
                               folder.Root() + "jury/guess_interactor");
    folder.Write("guess.prm",
                 "2 1\nguess.in\nguess.out\nguess/1.in guess/1.ans 40 0\n"
                 "guess/2.in guess/2.ans 60 0\ninteractor jury/guess_interactor\n");
    folder.Write("guess/1.in", "123456789 40\n");
    folder.Write("guess/1.ans", "123456789\n");
    folder.Write("guess/2.in", "3 40\n");
    folder.Write("guess/2.ans", "3\n");
    folder.Write("subs/amy/guess.c", kGuessRight);
    folder.Write("subs/bo/guess.c", kGuessLinear);
    ProcessRun run = folder.Run({"subs"});
    EXPECT_EQ(run.exitCode, contest::kAllGraded) << run.err;
    // Linear search finds 3 in time, 123456789 never.
    EXPECT_EQ(folder.Read("results/standings.csv"),
              "participant,guess,sum,twice,total\namy,100,,,100\nbo,60,,,60\n")
        << run.err;
}

}  // namespace
