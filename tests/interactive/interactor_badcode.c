/* A hostile interactor (testlib convention): plays the game right, then exits
 * with 5, which no convention knows. */
#include <signal.h>

#include "guess_judge.h"

int main(int argc, char** argv) {
    signal(SIGPIPE, SIG_IGN);
    long long secret, limit, asked;
    if (argc != 4 || !read_game(argv[1], &secret, &limit)) return 3;
    enum outcome outcome = play_game(secret, limit, NULL, &asked);
    fprintf(stderr, "ok the game ended with outcome %d, exit code 5 follows\n", (int)outcome);
    return 5;
}
