/* The guessing game's interactor in Kattis's convention:
 *   guess_validator INPUT ANSWER FEEDBACK_DIR
 * INPUT holds "N LIMIT"; ANSWER is not read but must open. Exit 42 once the
 * program guessed within LIMIT questions, 43 for too many questions, a line
 * that is not "? X" or the end of the program's output before "=". The
 * comment is the one line of FEEDBACK_DIR/judgemessage.txt; the jury's own
 * faults exit 1 with a line on standard error. */
#include <signal.h>

#include "guess_judge.h"

#define RIGHT 42
#define WRONG 43

static int fail(const char* what, const char* path) {
    fprintf(stderr, "%s %s\n", what, path);
    return 1;
}

static int finish(const char* feedback_dir, int code, const char* message) {
    char path[4096];
    snprintf(path, sizeof path, "%s/judgemessage.txt", feedback_dir);
    FILE* out = fopen(path, "w");
    if (out == NULL) return fail("cannot write", path);
    fprintf(out, "%s\n", message);
    return fclose(out) == 0 ? code : fail("cannot write", path);
}

int main(int argc, char** argv) {
    signal(SIGPIPE, SIG_IGN);
    long long secret, limit, asked;
    if (argc != 4) return fail("usage:", "guess_validator INPUT ANSWER FEEDBACK_DIR");
    FILE* answer = fopen(argv[2], "r");
    if (answer == NULL) return fail("cannot open the answer file", argv[2]);
    fclose(answer);
    if (!read_game(argv[1], &secret, &limit)) return fail("bad input file", argv[1]);
    char message[64];
    switch (play_game(secret, limit, NULL, &asked)) {
        case OUTCOME_GUESSED:
            snprintf(message, sizeof message, "guessed in %lld questions", asked);
            return finish(argv[3], RIGHT, message);
        case OUTCOME_BAD:
            return finish(argv[3], WRONG, "expected \"? X\"");
        case OUTCOME_TOO_MANY:
            return finish(argv[3], WRONG, "too many questions");
        default:
            return finish(argv[3], WRONG, "unexpected end of file");
    }
}
