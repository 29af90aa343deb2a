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


def can_be_left(number, digits):
    """Whether the digits of number occur in digits in order."""
    rest = iter(digits)
    return all(d in rest for d in str(number))


def solve(text):
    digits = text.split()[0]
    return f"{sum(can_be_left(q, digits) for q in range(100, 1000))}\n"


def main(args):
    write = args[:1] == ["--write"]
    for name in args[1:] if write else args:
        answer = solve(Path(name).read_text(encoding="ascii"))
        if write:
            Path(name).with_suffix(".ans").write_bytes(answer.encode("ascii"))
        else:
            sys.stdout.write(answer)


if __name__ == "__main__":
    main(sys.argv[1:])
