#!/usr/bin/env python3
"""Jury answers for the task "money".

Task: a sum S and n values a1 ... an are given (first S and n, then the
values; 0 <= n <= 16, 1 <= ai <= 1000, 0 <= S <= 10^9). Use each value at most
twice so that the values used add up to exactly S, with as few values as
possible. Output -1 if even twice the sum of all the values is less than S,
and 0 if no choice of at least one value adds up to S. Otherwise output the
number of values used on the first line, and on the second line the values
used, from the largest to the smallest, each as often as it is used,
separated by blanks. If several choices use the fewest values, output the one
that uses small values least: the one whose values, listed from the smallest
up, form the lexicographically greatest list.

Usage: reference.py INPUT            prints the answer to INPUT
       reference.py --write INPUT... writes each answer beside its input (.ans)
"""
import sys
from collections import Counter
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))
import answer_files  # noqa: E402


def fewest_by_sum(groups):
    """fewest[i]: sum -> fewest values of groups i.. that give the sum (at least one value)."""
    fewest = [{} for _ in range(len(groups) + 1)]
    for i in range(len(groups) - 1, -1, -1):
        value, multiplicity = groups[i]
        here = fewest[i]
        for uses in range(2 * multiplicity + 1):
            rests = list(fewest[i + 1].items()) + ([(0, 0)] if uses > 0 else [])
            for rest_sum, rest_count in rests:
                total, count = uses * value + rest_sum, uses + rest_count
                if count < here.get(total, count + 1):
                    here[total] = count
    return fewest


def choose(groups, fewest, target):
    """From the smallest value up, use each value as little as the fewest count allows."""
    chosen, remaining, left = [], target, fewest[0][target]
    for i, (value, multiplicity) in enumerate(groups):
        for uses in range(2 * multiplicity + 1):
            rest_sum, rest_count = remaining - uses * value, left - uses
            if (rest_count == 0 and rest_sum == 0) or (
                rest_count > 0 and fewest[i + 1].get(rest_sum) == rest_count
            ):
                break
        chosen += [value] * uses
        remaining, left = rest_sum, rest_count
    return chosen


def solve(text):
    numbers = [int(item) for item in text.split()]
    target, n = numbers[0], numbers[1]
    values = numbers[2 : 2 + n]
    if 2 * sum(values) < target:
        return "-1\n"
    groups = sorted(Counter(values).items())
    fewest = fewest_by_sum(groups)
    if target not in fewest[0]:
        return "0\n"
    chosen = choose(groups, fewest, target)
    return f"{len(chosen)}\n" + " ".join(str(v) for v in reversed(chosen)) + "\n"


if __name__ == "__main__":
    answer_files.run(solve)
