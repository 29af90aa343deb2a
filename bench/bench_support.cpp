#include "bench_support.h"

#include <algorithm>
#include <cstdio>
#include <string>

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

void WriteCopyTask(const TempDir& dir, int tests) {
    std::string settings = std::to_string(tests) + " 5\ntask.in\ntask.out\n";
    for (int k = 1; k <= tests; ++k) {
        std::string stem = "t" + std::to_string(k);
        std::string content = std::to_string(k * 7919) + " " + std::to_string(k) + "\n";
        dir.Write(stem + ".in", content);
        dir.Write(stem + ".ans", content);
        settings += stem + ".in " + stem + ".ans 1 0\n";
    }
    dir.Write("task.prm", settings);
}
