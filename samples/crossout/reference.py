#!/usr/bin/env python3
"""Jury answers for the task "crossout".

Task: a string of 1 to 100 decimal digits is given. Crossing out all but
three of its digits, and keeping the order of the three, leaves a number.
Output how many different three-digit numbers (100 to 999) can be left this
way; three digits that begin with 0 do not form a three-digit number.

Usage: reference.py INPUT            prints the answer to INPUT
       reference.py --write INPUT... writes each answer beside its input (.ans)
"""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))
import answer_files  # noqa: E402


def can_be_left(number, digits):
    """Whether the digits of number occur in digits in order."""
    rest = iter(digits)
    return all(d in rest for d in str(number))


def solve(text):
    digits = text.split()[0]
    return f"{sum(can_be_left(q, digits) for q in range(100, 1000))}\n"


if __name__ == "__main__":
    answer_files.run(solve)
