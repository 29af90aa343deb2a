// Table cases for the sample programs: the bytes of the task's input file
// (or no file at all) and the bytes the program must leave in its output file.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

struct TaskCase {
    std::string name;                  // test name: letters, digits and underscores
    std::optional<std::string> input;  // no value: the input file is missing
    std::string output;
};

inline void PrintTo(const TaskCase& c, std::ostream* os) { *os << c.name; }

inline std::string CaseName(const testing::TestParamInfo<TaskCase>& info) {
    return info.param.name;
}

// Runs the program in a fresh folder holding only "<task>.in" (when the case
// has an input), with no arguments, and checks that it ends with 0, writes
// nothing on its standard streams and leaves exactly the expected bytes in
// "<task>.out".
void ExpectTaskOutput(const std::string& program, const std::string& task, const TaskCase& c);

// For the long inputs: item written times times, joined by blanks (Repeat)
// or run together (Copies).
std::string Repeat(const std::string& item, int times);
std::string Copies(const std::string& text, int times);
