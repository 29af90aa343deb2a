/* A hostile interactor (testlib convention): answers the first question
 * right, then calls abort(). */
#include <stdlib.h>

#include "guess_judge.h"

int main(int argc, char** argv) {
    long long secret, limit, x;
    if (argc != 4 || !read_game(argv[1], &secret, &limit)) return 3;
    if (read_question(stdin, &x) == QUESTION_OK) send_answer(answer_for(secret, x));
    abort();
}
