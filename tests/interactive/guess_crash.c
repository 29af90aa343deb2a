/* A contestant that crashes mid-game: it asks two questions, reads their
 * answers and then writes through a null pointer (SIGSEGV) while the
 * interactor waits for the third question. */
#include "guess_program.h"

int main(void) {
    ask(GUESS_MAX / 2);
    read_answer();
    ask(GUESS_MAX / 4);
    read_answer();
    volatile int* volatile nowhere = NULL;
    *nowhere = 1;
    return 0;
}
