// Reading of the task input files: integers and words, with sticky failure.
#include "common/task_input.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/temp_dir.h"

namespace {

constexpr int32_t kUntouched = 77;

class TaskInputTest : public testing::Test {
  protected:
    TaskInput Open(const std::string& bytes) {
        WriteFile(path_, bytes);
        return TaskInput(path_.c_str());
    }

    // Reads count integers; a failed read gives nullopt, and must leave its
    // target untouched.
    std::vector<std::optional<int32_t>> Integers(const std::string& bytes, int count) {
        TaskInput in = Open(bytes);
        std::vector<std::optional<int32_t>> read;
        for (int i = 0; i < count; ++i) {
            int32_t value = kUntouched;
            const bool ok = in.Integer(value);
            if (!ok) {
                EXPECT_EQ(value, kUntouched) << "read " << i << " of " << bytes;
            }
            read.push_back(ok ? std::optional(value) : std::nullopt);
        }
        return read;
    }

    TempDir folder_;
    std::string path_ = folder_.Path("task.in");
};

using Reads = std::vector<std::optional<int32_t>>;

TEST_F(TaskInputTest, IntegersSeparatedByAnyWhiteSpace) {
    EXPECT_EQ(Integers(" 1\t2\n3\r\n4\v5\f6", 6), (Reads{1, 2, 3, 4, 5, 6}));
}

TEST_F(TaskInputTest, SignsAndThe32BitRange) {
    EXPECT_EQ(Integers("+7 -0 -2147483648 2147483647 007", 5),
              (Reads{7, 0, -2147483648, 2147483647, 7}));
}

TEST_F(TaskInputTest, IntegerStopsBeforeLetters) {
    EXPECT_EQ(Integers("12abc 5", 3), (Reads{12, std::nullopt, std::nullopt}));
}

TEST_F(TaskInputTest, FailureIsSticky) {
    EXPECT_EQ(Integers("1 2147483648 5", 3), (Reads{1, std::nullopt, std::nullopt}));
    EXPECT_EQ(Integers("1 -2147483649 5", 3), (Reads{1, std::nullopt, std::nullopt}));
    EXPECT_EQ(Integers("- 5 6", 2), (Reads{std::nullopt, std::nullopt}));
    EXPECT_EQ(Integers("+x 5", 2), (Reads{std::nullopt, std::nullopt}));
    EXPECT_EQ(Integers("99999999999999999999999 5", 2), (Reads{std::nullopt, std::nullopt}));
}

TEST_F(TaskInputTest, EndOfTextFails) {
    EXPECT_EQ(Integers("", 1), (Reads{std::nullopt}));
    EXPECT_EQ(Integers("4 \n\n", 2), (Reads{4, std::nullopt}));
    EXPECT_EQ(Integers("4", 2), (Reads{4, std::nullopt}));
}

TEST_F(TaskInputTest, MissingFileFailsAtOnce) {
    TaskInput in(folder_.Path("none.in").c_str());
    int32_t value = kUntouched;
    EXPECT_TRUE(in.Failed());
    EXPECT_FALSE(in.Integer(value));
    EXPECT_EQ(value, kUntouched);
    EXPECT_EQ(in.Word(10), "");
}

TEST_F(TaskInputTest, WordEndsAtWhiteSpaceOrZeroByte) {
    EXPECT_EQ(Open("  \r\nab12 cd").Word(100), "ab12");
    EXPECT_EQ(Open(std::string("ab\0cd", 5)).Word(100), "ab");
    EXPECT_EQ(Open("abcdef").Word(3), "abc");
}

TEST_F(TaskInputTest, WordKeepsBytesAbove127) {
    EXPECT_EQ(Open("\xff\xe9x\x80 y").Word(100), "\xff\xe9x\x80");
}

TEST_F(TaskInputTest, WordOfOnlyWhiteSpaceFails) {
    TaskInput in = Open(" \n\t ");
    EXPECT_EQ(in.Word(100), "");
    EXPECT_TRUE(in.Failed());
}

TEST_F(TaskInputTest, WordAfterIntegerFailureIsEmpty) {
    TaskInput in = Open("x 12");
    int32_t value = kUntouched;
    EXPECT_FALSE(in.Integer(value));
    EXPECT_EQ(in.Word(100), "");
}

}  // namespace
