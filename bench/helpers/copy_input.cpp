// The trivial contestant of the benchmarks: copies "task.in" to "task.out"
// in its working directory, and nothing else.
#include <fcntl.h>
#include <unistd.h>

int main() {
    int in = open("task.in", O_RDONLY);
    int out = open("task.out", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0) return 1;
    char buffer[4096];
    ssize_t n;
    while ((n = read(in, buffer, sizeof buffer)) > 0) {
        if (write(out, buffer, static_cast<size_t>(n)) != n) return 1;
    }
    return n < 0 ? 1 : 0;
}
