/* guess_interactor as most jury interactors are written: a write to a
 * program that has gone ends it by SIGPIPE. */
#define GUESS_KEEP_SIGPIPE
#include "guess_interactor.c"
