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
"""
import math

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
    d = [math.log(y / x) for x, y in zip(a, b)]
    walsh = sorted((d[i] + d[j]) / 2 for i in range(n) for j in range(i, n))
    ratio = math.exp(median(walsh))
    low, high = math.exp(walsh[c]), math.exp(walsh[len(walsh) - 1 - c])
    real = low > 1 or high < 1
    large = abs(ratio - 1) >= threshold
    return {"ratio": ratio, "low": low, "high": high, "flagged": real and large}


def flag_limit(rows, rate=1 - LEVEL, surprise=0.01):
    """The most rows that may be flagged out of `rows` when each is flagged
    with probability `rate` at most, before it would happen by chance less
    often than `surprise`."""
    k, below = 0, 0.0
    while True:
        below += math.comb(rows, k) * rate ** k * (1 - rate) ** (rows - k)
        if 1 - below < surprise:
            return k
        k += 1
