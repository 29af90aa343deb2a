#include "bench_support.h"

#include <algorithm>
#include <cstdio>

double MsSince(BenchClock::time_point start) {
    return std::chrono::duration<double, std::milli>(BenchClock::now() - start).count();
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

void PrintRatio(const char* name, double value, const char* target) {
    std::printf("ratio %s = %.3f (target %s)\n", name, value, target);
}
