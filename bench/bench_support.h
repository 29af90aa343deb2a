// What the benchmarks share besides the test-support library: timing, medians
// and the summary lines.
#pragma once

#include <chrono>
#include <vector>

#include "support/temp_dir.h"

using BenchClock = std::chrono::steady_clock;

double MsSince(BenchClock::time_point start);

// The median of the values (the mean of the middle two for an even count).
double Median(std::vector<double> values);

// A task for a program that copies its input: "task.prm" with tests tK.in and
// tK.ans (equal, one point each, no group) in dir, a time limit of 5 s, and
// the task files task.in and task.out.
void WriteCopyTask(const TempDir& dir, int tests);

// A contest in dir of participants x tasks copies of program (subs/pP/tT);
// each task tT.prm has tests tests that each take ms of processor time of
// the busy contestant, its limit seconds.
void WriteContest(const TempDir& dir, const std::string& program, int participants, int tasks,
                  int tests, int ms, int limit);

// One line of the summary that bench/run.sh collects.
void PrintRatio(const char* name, double value, const char* target);
