/* A right contestant of the guessing game: binary search over 1..10^9, at
 * most 30 questions. Exit 0 after "=", 1 when the answers stop or contradict. */
#include "guess_program.h"

int main(void) { return play_binary_search(NULL); }
