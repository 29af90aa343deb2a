/* A right but slow contestant of the guessing game: binary search that sleeps
 * 0.3 s before each question, out of time under a small limit (30 questions
 * take up to 9 s, nearly all of it asleep rather than on the processor). */
#include "guess_program.h"

static void nap(void) { sleep_ms(300); }

int main(void) { return play_binary_search(nap); }
