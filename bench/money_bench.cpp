// The money search against the plain loop that decodes every code, on 16
// values, and a whole run of task-money on the same input.
//
// Prints, per input, both times of the search in milliseconds, their ratio,
// and the wall time of task-money from start to exit. Exits with 1 when the
// two searches disagree.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "money_direct.h"
#include "money_search.h"
#include "support/run_process.h"
#include "support/temp_dir.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Input {
    const char* name;
    std::vector<int32_t> values;  // largest first
    int64_t target;
};

std::vector<Input> Inputs() {
    std::mt19937 random(16);
    std::uniform_int_distribution<int32_t> value(1, 1000);
    std::vector<int32_t> mixed(16);
    for (auto& v : mixed) v = value(random);
    std::sort(mixed.begin(), mixed.end(), std::greater<>());
    int64_t reachable = 0;
    for (size_t k = 0; k < mixed.size(); k += 3) reachable += mixed[k];
    return {
        {"16 values 1..1000, reachable sum", mixed, reachable},
        {"16 values 1..1000, no selection", mixed, 1},
        {"16 ones, sum 32 (last code)", std::vector<int32_t>(16, 1), 32},
    };
}

template <typename Search>
double Milliseconds(Search search, const Input& input, int runs, MoneySelection& result) {
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        result = search(input.values, input.target);
        best =
            std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return best;
}

// Wall time of task-money on the input, in a temporary folder; -1 on failure.
double ProgramMilliseconds(const Input& input) {
    TempDir folder("tarnwell-money-bench");
    std::string text =
        std::to_string(input.target) + ' ' + std::to_string(input.values.size()) + '\n';
    for (const int32_t v : input.values) text += std::to_string(v) + ' ';
    folder.Write("money.in", text);
    const ProcessRun run = RunProcess({TASK_MONEY}, {.workDir = folder.Folder(), .capture = false});
    return run.exited && run.exitCode == 0 ? run.ms : -1;
}

}  // namespace

int main() {
    bool agree = true;
    std::printf("%-36s %12s %12s %10s %14s\n", "input", "search ms", "direct ms", "ratio",
                "task-money ms");
    for (const Input& input : Inputs()) {
        MoneySelection fast, direct;
        const double fastMs = Milliseconds(FindSelection, input, 20, fast);
        const double directMs = Milliseconds(FindSelectionDirect, input, 3, direct);
        agree = agree && fast.count == direct.count && fast.code == direct.code;
        std::printf("%-36s %12.3f %12.3f %9.0fx %14.3f\n", input.name, fastMs, directMs,
                    directMs / fastMs, ProgramMilliseconds(input));
    }
    if (!agree) std::printf("the two searches disagree\n");
    return agree ? 0 : 1;
}
