#!/usr/bin/env python3
"""Jury answers for the task "nnum".

Task: an integer N is given (0 <= N <= 2^31 - 1). Output the smallest natural
number of at least two digits whose decimal digits multiply to N, or 0 if
there is no such number. (For N = 0 that is 10, for N from 1 to 9 it is the
1 followed by the digit N.)

Usage: reference.py INPUT            prints the answer to INPUT
       reference.py --write INPUT... writes each answer beside its input (.ans)
"""
import sys
from math import prod
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))
import answer_files  # noqa: E402


def smallest(n):
    if n < 10:
        # Among the two-digit numbers: the first one whose digits multiply to n.
        return next(q for q in range(10, 100) if prod(int(d) for d in str(q)) == n)
    # Fewest digits first, so take the largest digits while they divide; the
    # digits then go in increasing order.
    digits, rest = [], n
    for d in range(9, 1, -1):
        while rest % d == 0:
            digits.append(d)
            rest //= d
    if rest != 1:
        return 0
    return int("".join(str(d) for d in sorted(digits)))


def solve(text):
    return f"{smallest(int(text.split()[0]))}\n"


if __name__ == "__main__":
    answer_files.run(solve)
