/* Starts a program and an interactor joined by two pipes, with no tester in
 * between: the program's standard output is the interactor's standard input
 * and the other way round; standard error is left as it is.
 *   pipe_harness [-r ROUNDS] PROGRAM [ARG...] -- INTERACTOR [ARG...]
 * Prints how each ended ("program: exit 0", "interactor: signal 6") and, with
 * -r, the wall time from the first start to the last end per round trip.
 * Exit status: the interactor's exit code, 128 + its signal, or 125 when the
 * harness itself fails. It waits for both without a time limit: wrap it in
 * timeout(1) for pairs that may wait for each other. */
#define _GNU_SOURCE /* pipe2, close_range */
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#define HARNESS_FAILED 125

/* Starts argv with in and out as its standard input and output and no other
 * descriptor above 2: neither the pipes' other ends nor what the harness
 * itself was given. */
static pid_t start(char** argv, int in, int out) {
    pid_t pid = fork();
    if (pid != 0) return pid;
    signal(SIGPIPE, SIG_DFL);
    if (dup2(in, 0) < 0 || dup2(out, 1) < 0) _exit(HARNESS_FAILED);
    if (close_range(3, ~0U, 0) < 0) _exit(HARNESS_FAILED);
    execvp(argv[0], argv);
    fprintf(stderr, "pipe_harness: cannot start %s\n", argv[0]);
    _exit(HARNESS_FAILED);
}

/* Waits for pid and prints how it ended; its exit code or 128 + its signal. */
static int reap(pid_t pid, const char* name) {
    int status = 0;
    if (waitpid(pid, &status, 0) < 0) return HARNESS_FAILED;
    if (WIFSIGNALED(status)) {
        printf("%s: signal %d\n", name, WTERMSIG(status));
        return 128 + WTERMSIG(status);
    }
    printf("%s: exit %d\n", name, WEXITSTATUS(status));
    return WEXITSTATUS(status);
}

static double now(void) {
    struct timespec at;
    clock_gettime(CLOCK_MONOTONIC, &at);
    return (double)at.tv_sec + (double)at.tv_nsec / 1e9;
}

static int usage(void) {
    fprintf(stderr, "usage: pipe_harness [-r ROUNDS] PROGRAM [ARG...] -- INTERACTOR [ARG...]\n");
    return HARNESS_FAILED;
}

int main(int argc, char** argv) {
    int first = 1;
    long rounds = 0;
    if (argc > 2 && strcmp(argv[1], "-r") == 0) {
        rounds = strtol(argv[2], NULL, 10);
        first = 3;
    }
    int split = first;
    while (split < argc && strcmp(argv[split], "--") != 0) ++split;
    if (split == first || split + 1 >= argc) return usage();
    argv[split] = NULL;

    int to_interactor[2], to_program[2];
    if (pipe2(to_interactor, O_CLOEXEC) < 0 || pipe2(to_program, O_CLOEXEC) < 0) {
        perror("pipe_harness: pipe2");
        return HARNESS_FAILED;
    }
    fflush(stdout);
    double started = now();
    pid_t program = start(argv + first, to_program[0], to_interactor[1]);
    pid_t interactor = start(argv + split + 1, to_interactor[0], to_program[1]);
    for (int i = 0; i < 2; ++i) {
        close(to_interactor[i]);
        close(to_program[i]);
    }
    if (program < 0 || interactor < 0) return HARNESS_FAILED;
    reap(program, "program");
    int code = reap(interactor, "interactor");
    double seconds = now() - started;
    if (rounds > 0)
        printf("round trip: %.0f ns (%ld rounds in %.3f s)\n", seconds / rounds * 1e9, rounds,
               seconds);
    return code;
}
