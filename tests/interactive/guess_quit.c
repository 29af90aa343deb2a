/* A contestant that asks one question and exits 0 without reading the answer:
 * the interactor meets the end of the input before "=". */
#include "guess_program.h"

int main(void) {
    ask(GUESS_MAX / 2);
    return 0;
}
