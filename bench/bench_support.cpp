#include "bench_support.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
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

void WriteContest(const TempDir& dir, const std::string& program, int participants, int tasks,
                  int tests, int ms, int limit) {
    for (int t = 1; t <= tasks; ++t) {
        std::string task = "t" + std::to_string(t);
        std::string settings =
            std::to_string(tests) + " " + std::to_string(limit) + "\ntask.in\ntask.out\n";
        for (int k = 1; k <= tests; ++k) {
            std::string name = task + "/" + std::to_string(k);
            dir.Write(name + ".in", std::to_string(ms) + " " + std::to_string(k) + "\n");
            dir.Write(name + ".ans", std::to_string(k) + "\n");
            settings += name + ".in " + name + ".ans 1 0\n";
        }
        dir.Write(task + ".prm", settings);
        for (int p = 1; p <= participants; ++p) {
            std::string copy = dir.Path("subs/p" + std::to_string(p) + "/" + task);
            std::filesystem::create_directories(std::filesystem::path(copy).parent_path());
            std::filesystem::copy_file(program, copy,
                                       std::filesystem::copy_options::overwrite_existing);
        }
    }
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
