/* The program of the pipe benchmark: binary search over 1..2^62, game after
 * game, until the interactor answers "!" (see search_interactor.c). Exit 0
 * then, 1 when the answers end or make no sense. */
#include <stdio.h>

int main(void) {
    const long long most = 1LL << 62;
    long long low = 1, high = most;
    char line[16];
    for (;;) {
        long long middle = low + (high - low) / 2;
        printf("? %lld\n", middle);
        fflush(stdout);
        if (fgets(line, sizeof line, stdin) == NULL) return 1;
        if (line[0] == '!') return 0;
        if (line[0] == '=')
            low = 1, high = most;
        else if (line[0] == '<')
            high = middle - 1;
        else if (line[0] == '>')
            low = middle + 1;
        else
            return 1;
        if (low > high) return 1;
    }
}
