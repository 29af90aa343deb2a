/* The guessing game's interactor in testlib's convention:
 *   guess_interactor INPUT OUTPUT ANSWER
 * INPUT holds "N LIMIT", ANSWER the secret N again. Exit 0 once the program
 * guessed within LIMIT questions (OUTPUT then holds "questions K"), 1 for
 * too many questions or the end of the program's output before "=", 2 for a
 * line that is not "? X", 3 when the jury's files are wrong. The comment is
 * the first line of standard error. */
#include <signal.h>

#include "guess_judge.h"

static int finish(int code, const char* comment) {
    fprintf(stderr, "%s\n", comment);
    return code;
}

static int write_output(const char* path, long long questions) {
    FILE* out = fopen(path, "w");
    if (out == NULL) return 0;
    fprintf(out, "questions %lld\n", questions);
    return fclose(out) == 0;
}

int main(int argc, char** argv) {
#ifndef GUESS_KEEP_SIGPIPE
    signal(SIGPIPE, SIG_IGN);
#endif
    long long secret, limit, expected, asked;
    if (argc != 4) return finish(3, "fail usage: guess_interactor INPUT OUTPUT ANSWER");
    if (!read_game(argv[1], &secret, &limit)) return finish(3, "fail bad input file");
    if (!read_number(argv[3], &expected) || expected != secret)
        return finish(3, "fail answer file does not match the input");
    switch (play_game(secret, limit, NULL, &asked)) {
        case OUTCOME_GUESSED:
            break;
        case OUTCOME_BAD:
            return finish(2, "presentation error expected \"? X\"");
        case OUTCOME_TOO_MANY:
            return finish(1, "wrong answer too many questions");
        default:
            return finish(1, "wrong answer unexpected end of file");
    }
    if (!write_output(argv[2], asked)) return finish(3, "fail cannot write the output file");
    fprintf(stderr, "ok guessed in %lld questions\n", asked);
    return 0;
}
