// How a checker's end becomes a verdict and points: testlib's exit codes with
// "points F" read as a share or as absolute points, and a Kattis validator's
// exit code with its score.
#include <gtest/gtest.h>

#include <string>

#include "engine/checker_conventions.h"
#include "engine/verdicts.h"
#include "judge/jury_judgement.h"

using engine::PointsMode;

namespace {

// Two tables of checker endings go through JuryJudgement for a test worth 10 points, and the
// verdict and points that come back are held against the row. The testlib table keeps the exit
// code fixed and varies the comment, since the number sits there, while the Kattis table varies
// the exit code and takes the number from a separate score. The points mode decides how a number
// is read, so the same text can pass in one mode and fail in another. In these rows a verdict
// other than Ok comes with points of -1, so no number is left for a caller to add up.
constexpr int kOk = engine::kVerdictOk, kWrong = engine::kVerdictWrong,
              kFailed = engine::kVerdictCheckerFailed;
constexpr uint32_t kTestlibPoints = 7;  // testlib's quitp

// A number is scaled to the 10 points and rounded to the nearest: 35.5 percent gives 3.55 and so
// 4, and an absolute 7.5 gives 8. Too large a number is treated differently by mode: an absolute
// 25 is cut to 10, but a share of 1.5 or a percentage of 100.5 fails the checker. Zero is a wrong
// answer, yet an absolute 0.4 stays Ok although it rounds to 0 points.
TEST(CheckerPoints, ShareOrAbsoluteOfATestWorthTen) {
    struct Case {
        const char* comment;
        PointsMode mode;
        int verdict, points;  // points -1: all the test's
    } cases[] = {
        {"points 0.5", PointsMode::Share, kOk, 5},
        {"points 1", PointsMode::Share, kOk, 10},
        {"points 1.5", PointsMode::Share, kFailed, -1},
        {"points 0", PointsMode::Share, kWrong, -1},
        {"points 7", PointsMode::Absolute, kOk, 7},
        {"points 7.5 most of it", PointsMode::Absolute, kOk, 8},
        {"points 10", PointsMode::Absolute, kOk, 10},
        {"points 25", PointsMode::Absolute, kOk, 10},
        {"points 0.4", PointsMode::Absolute, kOk, 0},
        {"points 0", PointsMode::Absolute, kWrong, -1},
        {"points -1", PointsMode::Absolute, kFailed, -1},
        {"points nan", PointsMode::Absolute, kFailed, -1},
        {"points inf", PointsMode::Absolute, kFailed, -1},
        {"points", PointsMode::Absolute, kFailed, -1},
        {"points 5x", PointsMode::Absolute, kFailed, -1},
        // Polygon's treat-points-from-checker-as-percent.
        {"points 50", PointsMode::Percent, kOk, 5},
        {"points 100", PointsMode::Percent, kOk, 10},
        {"points 35.5", PointsMode::Percent, kOk, 4},
        {"points 100.5", PointsMode::Percent, kFailed, -1},
        {"points 0", PointsMode::Percent, kWrong, -1},
    };
    for (const Case& c : cases) {
        engine::Judgement judged =
            judge::JuryJudgement(engine::ConventionOf(engine::CheckerStyle::Testlib),
                                 {kTestlibPoints, c.comment, false, ""}, 10, c.mode);
        EXPECT_EQ(judged.verdict, c.verdict) << c.comment;
        EXPECT_EQ(judged.points, c.points) << c.comment;
        // The comment comes back whole, with the "points" word and number still in it.
        EXPECT_EQ(judged.comment, c.comment);
    }
}

// Exit code 42 accepts and 43 rejects; the other codes here, 0 included, mean the validator
// failed. A score beside 43 is ignored. With 42, a share of 0.25 makes 2.5 points and rounds to 3,
// and blanks or a line end around the number do no harm.
TEST(KattisJudgement, ExitCodesAndScore) {
    struct Case {
        uint32_t exit;
        // Tells a missing score from an empty one: after 42, no score is Ok with -1, but a score
        // of "" fails the checker.
        bool hasScore;
        const char* score;
        PointsMode mode;
        int verdict, points;
    } cases[] = {
        {42, false, "", PointsMode::Share, kOk, -1},
        {43, false, "", PointsMode::Share, kWrong, -1},
        {43, true, "1", PointsMode::Share, kWrong, -1},
        {0, false, "", PointsMode::Share, kFailed, -1},
        {1, false, "", PointsMode::Share, kFailed, -1},
        {139, false, "", PointsMode::Share, kFailed, -1},
        {42, true, "0.25\n", PointsMode::Share, kOk, 3},
        {42, true, " 6 \n", PointsMode::Absolute, kOk, 6},
        {42, true, "60", PointsMode::Absolute, kOk, 10},
        {42, true, "6", PointsMode::Share, kFailed, -1},
        {42, true, "", PointsMode::Absolute, kFailed, -1},
        {42, true, "six", PointsMode::Absolute, kFailed, -1},
        {42, true, "-2", PointsMode::Absolute, kFailed, -1},
    };
    for (const Case& c : cases) {
        engine::Judgement judged =
            judge::JuryJudgement(engine::ConventionOf(engine::CheckerStyle::Kattis),
                                 {c.exit, "message", c.hasScore, c.score}, 10, c.mode);
        EXPECT_EQ(judged.verdict, c.verdict) << c.exit << " " << c.score;
        EXPECT_EQ(judged.points, c.points) << c.exit << " " << c.score;
        EXPECT_TRUE(judged.checked);
    }
}

}  // namespace
