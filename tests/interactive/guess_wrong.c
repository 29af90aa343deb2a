/* A wrong contestant of the guessing game: asks 1, 2, 3, ... in turn, so a
 * large secret takes more questions than any sensible limit allows. */
#include "guess_program.h"

int main(void) {
    for (long long x = 1; x <= GUESS_MAX; ++x) {
        ask(x);
        char answer = read_answer();
        if (answer == '=') return 0;
        if (answer != '>') return 1;
    }
    return 1;
}
