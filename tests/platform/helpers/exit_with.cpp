// exit_with CODE [FILE]: writes "done" to FILE (a relative name lands in the
// current directory), then exits with CODE.
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc < 2) return 100;
    if (argc >= 3) {
        std::FILE* file = std::fopen(argv[2], "w");
        if (file == nullptr) return 101;
        std::fputs("done", file);
        std::fclose(file);
    }
    return std::atoi(argv[1]);
}
