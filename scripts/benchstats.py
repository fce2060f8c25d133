"""The statistics behind `make bench-compare`: how much faster or slower build
B is than build A on one benchmark row, from rounds in which both ran.

Each round gives one time for A and one for B, measured next to each other,
so a slow spell of the machine moves both. The comparison works on the
rounds' log ratios d = log(b / a):
- the estimate is their Hodges-Lehmann estimate, the median of all pairwise
  means (d_i + d_j) / 2, i <= j (the Walsh averages);
- the interval is the distribution-free one that goes with it, read off the
  sorted Walsh averages at the critical value of Wilcoxon's signed-rank
  statistic. It holds its level whatever the shape of the noise, as long as
  the noise in a round's log ratio is symmetric about the true shift.
A row is flagged when its interval leaves out 1 and its estimate is off 1 by
at least the threshold: a difference that is both real and large enough to
matter. With a level of 95%, a build compared with itself has each row's
interval leave out 1 in at most 5% of rows, fewer once the threshold applies.

Rows are not independent, though: a slow spell that lands between the A and
the B run of neighbouring rows moves all their ratios one way. How many flags
a run may show by chance is therefore judged from the run itself, by swapping
A and B in whole rounds (swapped_flag_counts, flag_allowance).

A count of flags saturates, though: where B is much slower in every round,
swapping one round of ten still leaves every row flagged, so the allowance
rises with the difference itself. Whether the two sides differ at all is
judged by a sum that does not saturate, each row's mean log ratio (its size)
added over the rows, against the same swaps (swapped_shift_sums,
share_at_least_first).
"""
import functools
import math
import random

LEVEL = 0.95
THRESHOLD = 0.03


def median(values):
    s = sorted(values)
    n = len(s)
    if n == 0:
        raise ValueError("median of no values")
    return s[n // 2] if n % 2 else (s[n // 2 - 1] + s[n // 2]) / 2


def signed_rank_counts(n):
    """counts[t]: how many of the 2^n sign patterns give signed-rank sum t."""
    counts = [1]
    for rank in range(1, n + 1):
        grown = counts + [0] * rank
        for t, c in enumerate(counts):
            grown[t + rank] += c
        counts = grown
    return counts


@functools.lru_cache(maxsize=None)
def critical_rank(n, level=LEVEL):
    """The largest c with P(T <= c) <= (1 - level) / 2 for the signed-rank
    statistic T of n rounds, or None when n is too small for the level."""
    counts = signed_rank_counts(n)
    total = 2 ** n
    tail = (1 - level) / 2
    cumulative, c = 0, None
    for t, count in enumerate(counts):
        cumulative += count
        if cumulative / total > tail:
            break
        c = t
    return c


def min_rounds(level=LEVEL):
    n = 1
    while critical_rank(n, level) is None:
        n += 1
    return n


def compare(a, b, level=LEVEL, threshold=THRESHOLD):
    """A and B's times of the same rounds (paired, all positive) -> a dict:
    ratio (B / A), low and high (its interval), flagged."""
    if len(a) != len(b):
        raise ValueError("A and B need the same rounds")
    n = len(a)
    c = critical_rank(n, level)
    if c is None:
        raise ValueError(f"{n} rounds are too few for a {level:.0%} interval: "
                         f"at least {min_rounds(level)} are needed")
    return verdict([math.log(y / x) for x, y in zip(a, b)], level, threshold)


def verdict(d, level=LEVEL, threshold=THRESHOLD):
    """compare's verdict from the rounds' log ratios d = log(b / a)."""
    n = len(d)
    c = critical_rank(n, level)
    walsh = sorted((d[i] + d[j]) / 2 for i in range(n) for j in range(i, n))
    ratio = math.exp(median(walsh))
    low, high = math.exp(walsh[c]), math.exp(walsh[len(walsh) - 1 - c])
    real = low > 1 or high < 1
    large = abs(ratio - 1) >= threshold
    return {"ratio": ratio, "low": low, "high": high, "flagged": real and large}


def swapped_flag_counts(rows, level=LEVEL, threshold=THRESHOLD, most=4096, seed=0):
    """rows: each row's (a, b), the times of the same rounds. The number of
    rows flagged for each way of swapping A and B in whole rounds, the same
    rounds for every row at once; the first count is the rounds as measured.

    Where A and B are the same program, which of a round's two runs is called
    A is a label that the machine cannot see: every way of swapping them gives
    data the machine was as likely to give. Swapping whole rounds keeps
    whatever the rows share within a round (a slow spell that lands on
    neighbouring rows, a neighbour starting on the machine) in each swapped
    data set, so the counts show how many flags such spells bring about. All
    2^rounds ways while there are at most `most`, else the rounds as measured
    and `most` - 1 ways drawn at random (seeded)."""
    n = len(rows[0][0]) if rows else 0
    if any(len(a) != n or len(b) != n for a, b in rows):
        raise ValueError("every row needs the same rounds")
    if critical_rank(n, level) is None:
        raise ValueError(f"{n} rounds are too few for a {level:.0%} interval: "
                         f"at least {min_rounds(level)} are needed")
    logs = [[math.log(y / x) for x, y in zip(a, b)] for a, b in rows]
    counts = []
    for signs in swaps(n, most, seed):
        counts.append(sum(verdict([s * x for s, x in zip(signs, d)], level, threshold)["flagged"]
                          for d in logs))
    return counts


def swaps(n, most=4096, seed=0):
    """The ways of swapping A and B in n rounds, as the sign each round's log
    ratio takes: the rounds as measured first, then all 2^n ways while there
    are at most `most`, else `most` - 1 drawn at random (seeded)."""
    if 2 ** n <= most:
        masks = range(2 ** n)
    else:
        rng = random.Random(seed)
        masks = [0] + [rng.randrange(1, 2 ** n) for _ in range(most - 1)]
    return [[-1 if mask >> k & 1 else 1 for k in range(n)] for mask in masks]


def swapped_shift_sums(rows, most=4096, seed=0):
    """rows as for swapped_flag_counts. For each way of swapping A and B in
    whole rounds (the same ways, the rounds as measured first): the size of
    each row's mean log ratio, added over the rows. A difference between the
    sides in every round makes the first sum the largest but for swapping
    every round, however large the difference; a flag count would stop
    growing once every row is flagged."""
    n = len(rows[0][0]) if rows else 0
    if any(len(a) != n or len(b) != n for a, b in rows):
        raise ValueError("every row needs the same rounds")
    logs = [[math.log(y / x) for x, y in zip(a, b)] for a, b in rows]
    return [sum(abs(sum(s * x for s, x in zip(signs, d))) / n for d in logs)
            for signs in swaps(n, most, seed)]


def share_at_least_first(values):
    """The share of the values that are at least the first (the rounds as
    measured), ties counted against it: where A and B are the same program,
    it is at most p with a chance of at most p, as for any permutation test.
    Swapping every round gives the same sum as none, so it is never below
    2 / len(values)."""
    first = values[0]
    return sum(v >= first * (1 - 1e-12) for v in values) / len(values)


def flag_allowance(counts, surprise=0.01):
    """The most flagged rows that the swapped counts allow: the least count
    that at most a share `surprise` of them exceed. A comparison of a program
    with itself exceeds it with a chance of at most `surprise`, however the
    rows depend on each other: the count as measured is one of the swapped
    counts, and no more likely to be the highest than any other."""
    ranked = sorted(counts, reverse=True)
    over = int(math.floor(surprise * len(ranked) + 1e-9))
    return ranked[over] if over < len(ranked) else ranked[-1]
