/* The guessing game's interactor (testlib convention, as guess_interactor)
 * that before each answer checks that it holds no descriptor above 2: a pipe
 * end or file the tester leaked into it. Exit 3 naming the descriptor when it
 * does, else as guess_interactor (without checking ANSWER). */
#include <signal.h>

#include "guess_judge.h"
#include "open_fds.h"

static int no_extra_fd(void) {
    int fd = first_extra_fd();
    if (fd == -1) return 1;
    fprintf(stderr, "fail the interactor holds descriptor %d\n", fd);
    return 0;
}

int main(int argc, char** argv) {
    signal(SIGPIPE, SIG_IGN);
    long long secret, limit, asked;
    if (argc != 4 || !read_game(argv[1], &secret, &limit)) {
        fprintf(stderr, "fail usage: leaky_interactor INPUT OUTPUT ANSWER\n");
        return 3;
    }
    switch (play_game(secret, limit, no_extra_fd, &asked)) {
        case OUTCOME_GUESSED:
            break;
        case OUTCOME_STOPPED:
            return 3;
        case OUTCOME_BAD:
            fprintf(stderr, "presentation error expected \"? X\"\n");
            return 2;
        default:
            fprintf(stderr, "wrong answer\n");
            return 1;
    }
    FILE* out = fopen(argv[2], "w");
    if (out != NULL) fprintf(out, "questions %lld\n", asked);
    if (out == NULL || fclose(out) != 0) return 3;
    fprintf(stderr, "ok guessed in %lld questions\n", asked);
    return 0;
}
