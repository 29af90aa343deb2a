#!/usr/bin/env python3
"""Jury answers for the task "cable".

Task: n cables of whole lengths L1 ... Ln are given, and a number of pieces K
(first n and K, then the lengths; 1 <= n <= 10000, 1 <= K <= 10000,
0 <= Li <= 2^31 - 1). Cutting every cable into pieces of one whole length
(the rest of each cable is thrown away), find the greatest length that gives
at least K pieces in all. Output that length, or 0 when not even pieces of
length 1 make K.

Usage: reference.py INPUT            prints the answer to INPUT
       reference.py --write INPUT... writes each answer beside its input (.ans)
"""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))
import answer_files  # noqa: E402


def pieces(lengths, length):
    return sum(cable // length for cable in lengths)


def longest(lengths, wanted):
    # The number of pieces only falls as the length grows: bisect on
    # good (gives enough, 0 stands for none) < bad (gives too few).
    good, bad = 0, max(lengths, default=0) + 1
    while bad - good > 1:
        mid = (good + bad) // 2
        if pieces(lengths, mid) >= wanted:
            good = mid
        else:
            bad = mid
    return good


def solve(text):
    numbers = [int(item) for item in text.split()]
    n, wanted = numbers[0], numbers[1]
    return f"{longest(numbers[2 : 2 + n], wanted)}\n"


if __name__ == "__main__":
    answer_files.run(solve)
