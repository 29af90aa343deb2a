#!/usr/bin/env python3
"""Jury answers for the task "simsum".

Task: an integer N is given (0 <= N <= 2^31 - 1). Add to the number the
number written with its digits in reverse order, and repeat with the sum,
until the number reads the same from both ends. Output the number of
additions (0 when N itself is such a number), or -1 when 999 additions do not
reach one.

Usage: reference.py INPUT            prints the answer to INPUT
       reference.py --write INPUT... writes each answer beside its input (.ans)
"""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))
import answer_files  # noqa: E402

MAX_ADDITIONS = 999


def additions(n):
    for steps in range(MAX_ADDITIONS + 1):
        text = str(n)
        if text == text[::-1]:
            return steps
        n += int(text[::-1])
    return -1


def solve(text):
    return f"{additions(int(text.split()[0]))}\n"


if __name__ == "__main__":
    answer_files.run(solve)
