// The streaming normaliser against the whole-file rules, on random contents
// cut at every kind of chunk and output boundary.
#include "judge/normalised_stream.h"

#include <gtest/gtest.h>

#include <random>

#include "judge/reference_judge.h"
#include "support/fake_view.h"
#include "support/temp_dir.h"

using engine::CompareMode;
using engine::TaskDocument;
using judge::NormalisedStream;

namespace {

// Contents made mostly of the bytes that the rules treat specially.
std::string RandomContent(std::mt19937& rng, size_t maxLength) {
    // Repeated entries set the weights: a space is drawn 3 times in 13 and a line feed 2 times,
    // which makes blank runs and empty lines frequent.
    static const char kBytes[] = {'a',  'b',  '1',  ' ',  ' ',  ' ', '\r',
                                  '\n', '\n', '\t', '\v', '\f', '\0'};
    // Both ends are included, so empty contents turn up as well.
    std::uniform_int_distribution<size_t> length(0, maxLength);
    std::uniform_int_distribution<size_t> pick(0, sizeof kBytes - 1);
    // Gives 41 values of which only 0 keeps a zero byte, so about 1 in 13 * 41 = 533 characters is
    // one.
    std::uniform_int_distribution<int> rare(0, 40);
    std::string s(length(rng), 'a');
    for (char& c : s) {
        c = kBytes[pick(rng)];
        if (c == '\0' && rare(rng) != 0) c = 'z';  // a zero byte ends the content: keep it rare
    }
    return s;
}

std::string StreamText(const std::string& path, CompareMode mode, size_t chunk, size_t cap,
                       int& state) {
    // The chunk size governs how the file is read and cap how much is taken out at a time, so the
    // two cut the text in different places.
    NormalisedStream stream(mode, chunk);
    EXPECT_TRUE(stream.Open(path));
    std::string text, piece(cap, '\0');
    while (size_t n = stream.Pull(piece.data(), cap)) text.append(piece.data(), n);
    // Read after Pull has returned 0, because an empty line or an empty file is known only once
    // the reading has got that far.
    state = stream.state();
    return text;
}

TEST(NormalisedStream, MatchesTheWholeFileRulesAtAnyChunkSize) {
    // A fixed seed repeats the same contents in each run, so a failure can be reproduced.
    std::mt19937 rng(20261231);
    TempDir dir;
    for (int round = 0; round < 3000; ++round) {
        std::string content = RandomContent(rng, 40);
        std::string path = dir.Write("f", content);
        CompareMode mode =
            round % 3 == 0 ? CompareMode::SkipEmptyLines : CompareMode::RefuseEmptyLines;
        ReferenceRead expected = ReferenceNormalise(content, static_cast<int>(mode));
        // Chunks run from 1 to 7 bytes and pieces from 1 to 5. As 3, 7 and 5 share no factor, 105
        // rounds go through every pairing of these sizes with the mode's cycle of three.
        size_t chunk = 1 + round % 7, cap = 1 + round % 5;
        int state = 0;
        std::string text = StreamText(path, mode, chunk, cap, state);
        // Translates the reference's outcome into the stream's state, by index: 0 is Ok, 2 an
        // empty line and 3 empty. Index 1 is only a filler.
        const int kState[] = {NormalisedStream::Ok, 0, NormalisedStream::EmptyLine,
                              NormalisedStream::Empty};
        ASSERT_EQ(state, kState[expected.outcome]) << testing::PrintToString(content);
        std::string want = expected.text;
        // On an empty line the stream stops with the text before it, lacking the line feed that
        // the reference has already added.
        if (expected.outcome == 2 && !want.empty())
            want.pop_back();  // the stream omits the last LF
        ASSERT_EQ(text, want) << testing::PrintToString(content) << " chunk " << chunk;
    }
}

TEST(NormalisedStream, LongBlankRunsInsideALineSurviveChunkBoundaries) {
    TempDir dir;
    // Whether blanks belong to the text is known only from what follows. The 5000 are kept because
    // text comes after them, and so are the lone carriage returns, but the 3000 before the line
    // end and the 7000 at the next line's start go. With chunks of 1024 bytes each run spans
    // several reads.
    std::string content = "a" + std::string(5000, ' ') + "\r \r" + "b" + std::string(3000, ' ') +
                          "\r\n" + std::string(7000, ' ') + "c";
    int state = 0;
    std::string text =
        StreamText(dir.Write("f", content), CompareMode::RefuseEmptyLines, 1024, 333, state);
    EXPECT_EQ(state, NormalisedStream::Ok);
    EXPECT_EQ(text, "a" + std::string(5000, ' ') + "\r \rb\nc");
}

TEST(JudgeOutput, AgreesWithTheWholeFileRulesOnRandomPairs) {
    std::mt19937 rng(7);
    TempDir dir;
    TaskDocument doc;
    FakeView view(doc);
    view.Driver().SetOutputPath(dir.Path("out"));
    std::uniform_int_distribution<int> coin(0, 3);
    // Indexed by verdict, the highest expected one being 8.
    int verdictsSeen[10] = {};
    for (int round = 0; round < 3000; ++round) {
        std::string jury = RandomContent(rng, 30);
        std::string contestant = jury;
        // Three rounds in four pair unrelated contents. The fourth takes the jury's own text with
        // one character turned into a space, which gives the near matches that chance would seldom
        // produce.
        if (coin(rng) != 0)
            contestant = RandomContent(rng, 30);
        else if (!contestant.empty())
            contestant[rng() % contestant.size()] = ' ';
        doc.compareMode =
            round % 5 == 0 ? CompareMode::CollapseBlanks : CompareMode::RefuseEmptyLines;
        dir.Write("jury", jury);
        dir.Write("out", contestant);
        int expected = ReferenceJudge(jury, contestant, static_cast<int>(doc.compareMode));
        ASSERT_EQ(view.Judge().JudgeOutput(dir.Path("jury")), expected)
            << testing::PrintToString(jury) << " / " << testing::PrintToString(contestant);
        ++verdictsSeen[expected];
    }
    // Shows that the random pairs reached these verdicts and did not just agree on a few of them.
    // 2 and 3 are absent because both files are written in every round.
    for (int verdict : {0, 1, 4, 5, 6, 8}) EXPECT_GT(verdictsSeen[verdict], 0) << verdict;
}

TEST(JudgeOutput, SharedStartsAcrossBlocksResumeAtTheirLine) {
    TempDir dir;
    TaskDocument doc;
    FakeView view(doc);
    view.Driver().SetOutputPath(dir.Path("out"));
    // Grows to at least 200000 bytes that both files share, with blanks and a carriage return
    // before each line feed, so that the first difference comes late and normalising matters on
    // the way.
    std::string start;
    while (start.size() < 200000) start += "line " + std::to_string(start.size()) + "  \r\n";
    // Equal bytes do not settle the verdict: a shared empty line still has to be refused, and what
    // follows a shared zero byte must not count even where it differs. In the last case 70000
    // blanks are still undecided when r and s part, so they have to count as text on both sides.
    struct {
        const char* name;
        std::string jury, contestant;
    } cases[] = {
        {"same", start, start},
        {"line end style at the end", start + "x\n", start + "x\r\n  \n"},
        {"blank before a late text", start + "a", start + "a   b"},
        {"empty line late", start + "a\nb", start + "a\n\nb"},
        {"empty line shared", start + "\n\nz", start + "\n\nz"},
        {"zero byte shared", start + std::string(1, '\0') + "x",
         start + std::string(1, '\0') + "y"},
        {"contestant cut short", start + "tail", start.substr(0, 150000)},
        {"held blanks before the parting", start + "q" + std::string(70000, ' ') + "r",
         start + "q" + std::string(70000, ' ') + "s"},
    };
    for (auto& c : cases) {
        dir.Write("jury", c.jury);
        dir.Write("out", c.contestant);
        // The reference is given mode 1 explicitly, while the document keeps its default mode.
        EXPECT_EQ(view.Judge().JudgeOutput(dir.Path("jury")),
                  ReferenceJudge(c.jury, c.contestant, 1))
            << c.name;
    }
}

TEST(JudgeOutput, LargeFilesDifferingLateAcrossPieces) {
    TempDir dir;
    TaskDocument doc;
    FakeView view(doc);
    std::string lines;
    for (int i = 0; i < 40000; ++i)
        lines += std::to_string(i * 7919) + " " + std::to_string(i) + "\n";
    dir.Write("jury", lines);
    view.Driver().SetOutputPath(dir.Write("out", lines));
    EXPECT_EQ(view.Judge().JudgeOutput(dir.Path("jury")), 0);
    std::string late = lines;
    // The last byte is the line feed, so this changes the final digit and keeps the length, which
    // makes the verdict 1 rather than 6.
    late[late.size() - 2] = late[late.size() - 2] == '1' ? '2' : '1';
    dir.Write("out", late);
    EXPECT_EQ(view.Judge().JudgeOutput(dir.Path("jury")), 1);
    // Adds a further line after equal text, so the output is longer and the verdict is about
    // length.
    dir.Write("out", lines + "x");
    EXPECT_EQ(view.Judge().JudgeOutput(dir.Path("jury")), 6);
}

}  // namespace
