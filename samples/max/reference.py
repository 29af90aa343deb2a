#!/usr/bin/env python3
"""Jury answers for the task "max".

Task: n integers are given (first n, then the numbers; 2 <= n <= 1000, each
from -2^31 to 2^31 - 1). Output two of them, taken from different places of the input,
whose product is the largest possible, the larger one first, separated by a
blank. If several pairs give the largest product, output the pair whose larger
number is smallest, and of those the pair whose smaller number is smallest.

Usage: reference.py INPUT            prints the answer to INPUT
       reference.py --write INPUT... writes each answer beside its input (.ans)
"""
import sys
from collections import Counter
from itertools import combinations
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))
import answer_files  # noqa: E402


def best_pair(numbers):
    # Every pair of places; a value seen more than twice adds no new pair.
    kept = [v for v, count in Counter(numbers).items() for _ in range(min(count, 2))]
    pairs = ((max(a, b), min(a, b)) for a, b in combinations(kept, 2))
    return min(pairs, key=lambda pair: (-pair[0] * pair[1], pair[0], pair[1]))


def solve(text):
    numbers = [int(item) for item in text.split()]
    larger, smaller = best_pair(numbers[1 : 1 + numbers[0]])
    return f"{larger} {smaller}\n"


if __name__ == "__main__":
    answer_files.run(solve)
