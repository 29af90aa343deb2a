"""The command line shared by the reference scripts.

    reference.py FILE...           prints the answer to each test input
    reference.py --write FILE...   writes each answer beside its input as .ans
"""

import sys
from pathlib import Path


def run(solve, args=None):
    args = sys.argv[1:] if args is None else args
    write = args[:1] == ["--write"]
    for name in args[1:] if write else args:
        answer = solve(Path(name).read_text(encoding="ascii"))
        if write:
            Path(name).with_suffix(".ans").write_bytes(answer.encode("ascii"))
        else:
            sys.stdout.write(answer)
