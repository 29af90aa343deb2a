/* A contestant that guesses right and then dies after the interactor ended:
 * after "=" it goes on writing lines for about 0.2 s and then calls abort().
 * With the interactor gone, one of those writes may kill it by SIGPIPE first. */
#include <stdlib.h>

#include "guess_program.h"

int main(void) {
    if (play_binary_search(NULL) != 0) return 1;
    for (int i = 0; i < 20; ++i) {
        puts("? 1");
        fflush(stdout);
        sleep_ms(10);
    }
    abort();
}
