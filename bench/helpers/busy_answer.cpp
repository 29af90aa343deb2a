// The contest benchmark's contestant: reads "task.in" ("MS ANSWER"), spends
// MS milliseconds of processor time, then writes ANSWER to "task.out". Under
// load its wall time grows while its processor time stays.
#include <cstdio>
#include <ctime>

namespace {

double CpuMs() {
    timespec now;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

}  // namespace

int main() {
    std::FILE* in = std::fopen("task.in", "r");
    long ms = 0, answer = 0;
    if (in == nullptr || std::fscanf(in, "%ld %ld", &ms, &answer) != 2) return 1;
    volatile unsigned long spin = 0;
    for (double start = CpuMs(); CpuMs() - start < static_cast<double>(ms);)
        for (int i = 0; i < 10000; ++i) spin = spin + 1;
    std::FILE* out = std::fopen("task.out", "w");
    return out != nullptr && std::fprintf(out, "%ld\n", answer) > 0 ? 0 : 1;
}
