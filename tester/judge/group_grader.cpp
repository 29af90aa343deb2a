/*
 * Lets the task's own program decide the result of each test group after a run. GradeGroups finds
 * which groups have tests and calls GradeGroup for each; that writes the text of GraderInput to an
 * anonymous file, runs the program on it and has ReadGraderOutput parse the reply. Any trouble on
 * the way goes through Fail into that group's grade, so the other groups are still graded. The
 * finished set is stored in the document, where ScoreRun looks for it.
 */
#include "judge/group_grader.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/run_driver.h"
#include "engine/task_document.h"
#include "engine/texts.h"
#include "engine/verdicts.h"
#include "judge/checker.h"
#include "platform/fd_io.h"

namespace judge {

namespace {

constexpr const char* kWords[] = {"AC", "WA", "TLE", "RTE", "MLE", "OLE", "JE"};

bool KnownWord(const std::string& word) {
    for (const char* known : kWords)
        if (word == known) return true;
    return false;
}

void Fail(engine::GroupGrade& grade, const std::string& why) {
    grade.failed = true;
    grade.accepted = false;
    grade.problem = why;
}

// The words of text split on spaces, tabs and line ends, and how many lines held any.
std::vector<std::string> Words(const std::string& text, int& lines) {
    std::vector<std::string> words;
    lines = 0;
    bool lineHasWord = false;
    std::string word;
    // The added line end closes the last word and line of a text that does not end with one.
    for (char c : text + "\n") {
        const bool space = c == ' ' || c == '\t' || c == '\r' || c == '\n';
        if (!space) word += c;
        // The word is closed before the line end is looked at, so a line's last word counts
        // towards that line. "AC 50\n\n" gives two words and one line.
        if (space && !word.empty()) {
            words.push_back(word);
            word.clear();
            lineHasWord = true;
        }
        if (c == '\n' && lineHasWord) {
            ++lines;
            lineHasWord = false;
        }
    }
    return words;
}

// A test's score as the grader reads it: the checker's own number (score.txt,
// points F) when it gave one, else the points the test earned.
double TestScore(const engine::TaskDocument& doc, const engine::RunRecord& record, int k) {
    // A negative value means that the checker gave no number; 0 is a real score and is passed on.
    if (record.checkerValue >= 0) return record.checkerValue;
    const bool earning =
        record.verdict == engine::kVerdictOk || record.verdict == engine::kVerdictPartial;
    return earning ? doc.results[k].points : 0;
}

std::string ScoreText(double score) {
    char text[64];
    // to_chars ignores the locale, so the decimal sign is always a point, and it writes the
    // shortest text that reads back as the same number: 0.1 gives "0.1".
    auto [end, error] = std::to_chars(text, text + sizeof text, score);
    return error == std::errc() ? std::string(text, end) : std::string("0");
}

void GradeGroup(const engine::TaskDocument& doc, const engine::RunRecord records[], int g,
                const std::vector<std::string>& argv, uint32_t ms, engine::GroupGrade& grade) {
    // Set before anything can fail, so a failed group counts as graded too.
    grade.graded = true;
    const std::string input = GraderInput(doc, records, g);
    platform::UniqueFd in = platform::AnonymousFile();
    // The program inherits the file's position, which writing left at the end. Without the rewind
    // it would find no input.
    if (!in.Valid() || !platform::WriteAll(in.Get(), input.data(), input.size()) ||
        !platform::Rewind(in.Get()))
        return Fail(grade, engine::Text("не удалось передать оценщику результаты тестов"));
    std::string comment, output;
    JuryRun run = RunJuryProgram(argv, in.Get(), ms, comment, &output);
    if (!run.ended) return Fail(grade, run.failure.comment);
    if (run.exitCode != 0)
        return Fail(grade,
                    engine::Text("оценщик завершился с кодом ") + std::to_string(run.exitCode));
    ReadGraderOutput(output, grade);
}

}  // namespace

// Verdicts not listed here become WA, so a new one that is the jury's fault needs its own case. A
// partial result is AC, which also keeps it from ending the group early in GraderInput.
const char* GraderVerdictWord(int verdict) {
    switch (verdict) {
        case engine::kVerdictOk:
        case engine::kVerdictPartial:
            return "AC";
        case engine::kVerdictTimeLimit:
            return "TLE";
        case engine::kVerdictRunTimeError:
            return "RTE";
        case engine::kVerdictMemoryLimit:
            return "MLE";
        case engine::kVerdictOutputLimit:
            return "OLE";
        case engine::kVerdictNoJury:
        case engine::kVerdictNoInput:
        case engine::kVerdictNoCopy:
        case engine::kVerdictCheckerFailed:
        case engine::kVerdictNotStarted:
        case -1:
            return "JE";
        default:
            return "WA";
    }
}

void ReadGraderOutput(const std::string& output, engine::GroupGrade& grade) {
    int lines = 0;
    const std::vector<std::string> words = Words(output, lines);
    const std::string shown = CheckerComment(output);
    // Both counts are needed: "AC" and "50" on separate lines are two words but not one result.
    // The words are matched exactly, so "ac" is refused.
    if (words.size() != 2 || lines != 1 || !KnownWord(words[0]))
        return Fail(grade, engine::Text("оценщик вывел не «ВЕРДИКТ БАЛЛЫ»: ") + shown);
    double score = 0;
    const std::string& number = words[1];
    auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), score);
    // The end check refuses a number with a tail, such as "50x". The isfinite check is needed
    // because from_chars also reads "inf" and "nan".
    if (error != std::errc() || end != number.data() + number.size() || !std::isfinite(score) ||
        score < 0)
        return Fail(grade, engine::Text("оценщик вывел не неотрицательное число баллов: ") + shown);
    // Comes after the number check, so JE needs a score beside it to be reported with this reason.
    if (words[0] == "JE") return Fail(grade, engine::Text("оценщик сообщил об ошибке жюри (JE)"));
    grade.verdict = words[0];
    grade.score = score;
    // A verdict other than AC keeps its score in the grade, but ScoreByGrader then gives the group
    // nothing.
    grade.accepted = words[0] == "AC";
}

std::string GraderInput(const engine::TaskDocument& doc, const engine::RunRecord records[], int g) {
    std::string text;
    for (int k = 0; k < doc.task.testCount && k < engine::MAX_TESTS; ++k) {
        if (engine::GroupSlot(doc.task.Test(k).group) != g) continue;
        const std::string word = GraderVerdictWord(records[k].verdict);
        text += word + " " + ScoreText(TestScore(doc, records[k], k)) + "\n";
        // Tested after the line is added, so the grader still sees the test that ended the group:
        // AC, WA, AC gives two lines.
        if (word != "AC" && doc.task.options.scoring.graderBreaks) break;
    }
    return text;
}

void GradeGroups(engine::TaskDocument& doc, const engine::RunRecord records[],
                 const std::string& grader, uint32_t ms) {
    engine::GroupGrades grades;
    // Sized for every slot, as the grades are indexed by group number; groups without tests keep
    // their default grade.
    grades.groups.resize(engine::MAX_GROUPS);
    std::vector<std::string> argv{grader};
    for (const std::string& arg : doc.task.options.scoring.graderArgs) argv.push_back(arg);
    std::vector<bool> present(engine::MAX_GROUPS, false);
    for (int k = 0; k < doc.task.testCount && k < engine::MAX_TESTS; ++k)
        present[engine::GroupSlot(doc.task.Test(k).group)] = true;
    // Starts at 1 because slot 0 holds the tests that are in no group.
    for (int g = 1; g < engine::MAX_GROUPS; ++g)
        if (present[g]) GradeGroup(doc, records, g, argv, ms, grades.groups[g]);
    grades.done = true;
    // Stored once all groups are done. A RunScore made earlier may point into the grades replaced
    // here, so the run has to be scored again afterwards.
    doc.groupGrades = std::move(grades);
}

}  // namespace judge
