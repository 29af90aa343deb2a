// A checker in testlib's manner for the tests' task "two numbers with the
// sum of the jury's pair": any pair is right. Run as `checker INPUT OUTPUT
// ANSWER`; says its verdict on standard error and ends with testlib's exit
// code:
//   0 ok             two integers with the sum
//   1 wrong answer   two integers with another sum, or one that is not it
//   2 format error   the output does not begin with an integer
//   3 failure        no input file, or the jury's answer is not a pair
//   7 points 0.5     one integer alone, the sum itself: half the points
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace {

[[noreturn]] void Quit(int code, const char* verdict, long long value) {
    std::fprintf(stderr, "%s %lld\n", verdict, value);
    std::exit(code);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) Quit(3, "FAIL arguments:", argc - 1);
    std::ifstream input(argv[1]), output(argv[2]), answer(argv[3]);
    long long a = 0, b = 0;
    if (!input.is_open()) Quit(3, "FAIL no input", 0);
    if (!(answer >> a >> b)) Quit(3, "FAIL the jury's answer is no pair", 0);
    long long sum = a + b;
    if (!(output >> a)) Quit(2, "wrong output format expected an integer, sum", sum);
    if (!(output >> b)) {
        if (a == sum) Quit(7, "points 0.5 the sum alone:", sum);
        Quit(1, "wrong answer one number, not the sum", sum);
    }
    if (a + b != sum) Quit(1, "wrong answer the pair's sum is", a + b);
    Quit(0, "ok the sum is", sum);
}
