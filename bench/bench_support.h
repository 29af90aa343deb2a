// What the benchmarks share besides the test-support library: timing, medians
// and the summary lines.
#pragma once

#include <chrono>
#include <vector>

using BenchClock = std::chrono::steady_clock;

double MsSince(BenchClock::time_point start);

// The median of the values (the mean of the middle two for an even count).
double Median(std::vector<double> values);

// One line of the summary that bench/run.sh collects.
void PrintRatio(const char* name, double value, const char* target);
