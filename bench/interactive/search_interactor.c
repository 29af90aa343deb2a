/* The interactor of the pipe benchmark (testlib convention):
 *   search_interactor INPUT OUTPUT ANSWER
 * INPUT holds "ROUNDS [SEED]". Games of binary search one after another, each
 * over a new secret in 1..2^62 (splitmix64 of SEED): the program asks "? X",
 * the interactor answers "<", ">" or "=" (guessed, a new game begins), and
 * to the ROUNDS-th question "!" (stop), wherever the game stands. Exit 0 when
 * every game took at most 63 questions and the program then ended; OUTPUT
 * holds "rounds R games G". ANSWER is not read. */
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>

#define SECRETS (1LL << 62)
#define MOST_QUESTIONS 63

static unsigned long long state;

static long long next_secret(void) {
    unsigned long long z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return (long long)((z ^ (z >> 31)) % (unsigned long long)SECRETS) + 1;
}

static int finish(int code, const char* comment) {
    fprintf(stderr, "%s\n", comment);
    return code;
}

/* Answers rounds questions; 0 when all came as "? X" and no game ran long. */
static int play(long long rounds, long long* games) {
    long long secret = next_secret(), asked = 0, x;
    char line[64];
    *games = 1;
    for (long long round = 1; round <= rounds; ++round) {
        if (fgets(line, sizeof line, stdin) == NULL)
            return finish(1, "wrong answer unexpected end of file");
        if (sscanf(line, "? %lld", &x) != 1)
            return finish(2, "presentation error expected \"? X\"");
        if (++asked > MOST_QUESTIONS)
            return finish(1, "wrong answer a game took too many questions");
        char answer = round == rounds ? '!' : x == secret ? '=' : secret < x ? '<' : '>';
        if (answer == '=') {
            secret = next_secret();
            asked = 0;
            ++*games;
        }
        if (printf("%c\n", answer) < 0 || fflush(stdout) != 0)
            return finish(1, "wrong answer the program closed its input");
    }
    return 0;
}

int main(int argc, char** argv) {
    signal(SIGPIPE, SIG_IGN);
    long long rounds = 0, games = 0;
    FILE* in = argc == 4 ? fopen(argv[1], "r") : NULL;
    if (in == NULL || fscanf(in, "%lld %llu", &rounds, &state) < 1 || rounds < 1)
        return finish(3, "fail usage: search_interactor INPUT OUTPUT ANSWER");
    fclose(in);
    int code = play(rounds, &games);
    if (code != 0) return code;
    if (getchar() != EOF) return finish(1, "wrong answer output after the last round");
    FILE* out = fopen(argv[2], "w");
    if (out == NULL || fprintf(out, "rounds %lld games %lld\n", rounds, games) < 0 ||
        fclose(out) != 0)
        return finish(3, "fail cannot write the output file");
    fprintf(stderr, "ok %lld rounds in %lld games\n", rounds, games);
    return 0;
}
