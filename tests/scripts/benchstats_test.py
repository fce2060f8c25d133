"""The statistics of `make bench-compare` on samples whose truth is known:
rounds of A and B with a machine-wide slow spell in each round (which both
builds share), each build's own noise on top, and B a known factor slower."""
import math
import os
import random
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "scripts"))
import benchstats  # noqa: E402


def rounds(rng, n, shift, noise=0.02, spells=0.3):
    a, b = [], []
    for _ in range(n):
        spell = math.exp(rng.gauss(0, spells))
        a.append(100 * spell * math.exp(rng.gauss(0, noise)))
        b.append(100 * (1 + shift) * spell * math.exp(rng.gauss(0, noise)))
    return a, b


class Compare(unittest.TestCase):
    TRIALS = 2000

    def flagged_share(self, shift, n=8, threshold=0.0):
        rng = random.Random(20261217 + int(shift * 1000) + n)
        hits = sum(benchstats.compare(*rounds(rng, n, shift), threshold=threshold)["flagged"]
                   for _ in range(self.TRIALS))
        return hits / self.TRIALS

    def test_a_five_per_cent_slowdown_is_found_and_measured(self):
        self.assertGreaterEqual(self.flagged_share(0.05), 0.9)
        self.assertGreaterEqual(self.flagged_share(0.05, threshold=benchstats.THRESHOLD), 0.9)
        r = benchstats.compare(*rounds(random.Random(7), 12, 0.05))
        self.assertLess(r["low"], 1.05)
        self.assertGreater(r["high"], 1.05)
        self.assertAlmostEqual(r["ratio"], 1.05, delta=0.02)

    def test_a_speed_up_is_found_as_a_ratio_below_one(self):
        r = benchstats.compare(*rounds(random.Random(8), 10, -0.05))
        self.assertTrue(r["flagged"])
        self.assertLess(r["high"], 1)

    def test_no_shift_is_flagged_at_most_at_the_stated_rate(self):
        # The binomial spread of 2000 trials at 5% is 0.5%: allow three of it.
        for n in (6, 8, 12):
            self.assertLessEqual(self.flagged_share(0.0, n), 1 - benchstats.LEVEL + 0.015, n)
        self.assertLessEqual(self.flagged_share(0.0, 8, benchstats.THRESHOLD), 0.01)

    def test_a_change_under_the_threshold_is_not_flagged(self):
        r = benchstats.compare(*rounds(random.Random(9), 12, 0.01, noise=0.001))
        self.assertGreater(r["low"], 1)  # real...
        self.assertFalse(r["flagged"])  # ...but too small to report

    def test_a_case_worked_by_hand(self):
        # Log ratios 0.1, 0.2, ..., 0.6 (A at 1, B at e^d). Their 21 Walsh
        # averages are 0.1 + 0.05 s for s = i + j, taken 1, 1, 2, 2, 3, 3, 3,
        # 2, 2, 1, 1 times for s = 0..10. Six rounds at 95% give critical rank
        # 0, so the interval runs from the least (0.1) to the greatest (0.6);
        # the median, the 11th of 21, has s = 5: 0.35.
        d = [0.1, 0.2, 0.3, 0.4, 0.5, 0.6]
        r = benchstats.compare([1.0] * 6, [math.exp(x) for x in d], threshold=0.0)
        self.assertAlmostEqual(r["low"], math.exp(0.1))
        self.assertAlmostEqual(r["high"], math.exp(0.6))
        self.assertAlmostEqual(r["ratio"], math.exp(0.35))
        self.assertTrue(r["flagged"])
        # Seven rounds (critical rank 2), log ratios 0.1 times 0, 0, 1, 1, 2, 2, 4.
        # Their 28 Walsh averages, in tenths: 0 three times, 0.5 four, 1 seven,
        # 1.5 four, 2 five, 2.5 twice, 3 twice, 4 once. The interval runs from
        # the 3rd least (0) to the 3rd greatest (3); the median is the mean of
        # the 14th and 15th (1 and 1.5): 1.25.
        d = [0.0, 0.0, 0.1, 0.1, 0.2, 0.2, 0.4]
        r = benchstats.compare([1.0] * 7, [math.exp(x) for x in d], threshold=0.0)
        self.assertAlmostEqual(r["low"], 1.0)
        self.assertAlmostEqual(r["high"], math.exp(0.3))
        self.assertAlmostEqual(r["ratio"], math.exp(0.125))
        self.assertFalse(r["flagged"])  # the interval holds 1

    def test_median(self):
        for values, m in (([3.0], 3.0), ([2.0, 1.0], 1.5), ([4.0, 1.0, 3.0, 2.0], 2.5),
                          ([5.0, 1.0, 9.0], 5.0)):
            self.assertEqual(benchstats.median(values), m, values)

    def test_too_few_rounds_is_an_error_not_a_verdict(self):
        with self.assertRaisesRegex(ValueError, "at least 6"):
            benchstats.compare([1.0] * 5, [1.0] * 5)
        with self.assertRaisesRegex(ValueError, "same rounds"):
            benchstats.compare([1.0] * 8, [1.0] * 7)


class SignedRank(unittest.TestCase):
    def test_critical_values_match_the_published_table(self):
        # Two-sided 5% critical values of Wilcoxon's signed-rank statistic.
        for n, c in ((6, 0), (7, 2), (8, 3), (10, 8), (12, 13), (20, 52)):
            self.assertEqual(benchstats.critical_rank(n), c, n)
        self.assertIsNone(benchstats.critical_rank(5))



def grouped_rounds(rng, n, shift, spells, groups=3, per_group=4, noise=0.01):
    """Rows that move together: in each round, a speed change between the A
    and the B run that every row of a group shares, as when the machine
    changes speed while the group's rows run; and each row's own noise."""
    rows = []
    for _ in range(groups):
        shared = [rng.gauss(0, spells) for _ in range(n)]
        for _ in range(per_group):
            a = [100 * math.exp(rng.gauss(0, noise)) for _ in range(n)]
            b = [x * (1 + shift) * math.exp(u + rng.gauss(0, noise)) for x, u in zip(a, shared)]
            rows.append((a, b))
    return rows


class SwappedRounds(unittest.TestCase):
    TRIALS = 100
    SURPRISE = 0.02

    def exceeded_share(self, shift, spells, seed):
        """How often the rows flagged exceed what the swapped rounds allow, and
        how often they exceed a bound that takes the rows as independent."""
        rng = random.Random(seed)
        over = independent_over = 0
        for _ in range(self.TRIALS):
            counts = benchstats.swapped_flag_counts(grouped_rounds(rng, 8, shift, spells))
            over += counts[0] > benchstats.flag_allowance(counts, self.SURPRISE)
            # Each row alone is flagged 1 time in 20 at most; 12 independent
            # rows flag more than 2 with a chance of 2%.
            independent_over += counts[0] > 2
        return over / self.TRIALS, independent_over / self.TRIALS

    def test_rows_that_move_together_are_allowed_their_flags(self):
        over, independent_over = self.exceeded_share(0.0, 0.1, 20261218)
        # The binomial spread of 100 trials at 2% is 1.4%: allow three of it.
        self.assertLessEqual(over, self.SURPRISE + 0.042)
        # The bound for independent rows fails a same-program run far more often.
        self.assertGreater(independent_over, 0.1)

    def test_a_real_slowdown_exceeds_the_allowance(self):
        over, _ = self.exceeded_share(0.1, 0.04, 20261219)
        self.assertGreaterEqual(over, 0.9)

    def test_a_large_slowdown_fills_the_allowance_but_stands_out_in_the_sums(self):
        rows = grouped_rounds(random.Random(20270103), 10, 0.5, 0.02)
        counts = benchstats.swapped_flag_counts(rows)
        # With ten rounds, one swapped still leaves every row flagged.
        self.assertEqual(benchstats.flag_allowance(counts, 0.002), len(rows))
        sums = benchstats.swapped_shift_sums(rows)
        self.assertEqual(benchstats.share_at_least_first(sums), 2 / 2 ** 10)

    def test_the_sums_hold_their_level_where_rows_move_together_and_catch_a_slowdown(self):
        def surprising(shift, spells, seed):
            rng = random.Random(seed)
            return sum(benchstats.share_at_least_first(benchstats.swapped_shift_sums(
                grouped_rounds(rng, 8, shift, spells))) <= 0.02 for _ in range(self.TRIALS))
        # 2% of 100 trials, and three of its binomial spreads.
        self.assertLessEqual(surprising(0.0, 0.1, 20270104), 6)
        self.assertGreaterEqual(surprising(0.1, 0.04, 20270105), 90)

    def test_the_rounds_as_measured_come_first_and_every_swap_is_counted(self):
        rows = [([1.0] * 7, [1.1] * 7)]  # B slower in every round: flagged
        counts = benchstats.swapped_flag_counts(rows)
        self.assertEqual(len(counts), 2 ** 7)
        self.assertEqual(counts[0], 1)
        # Only keeping every round, or swapping every one, flags it.
        self.assertEqual(sum(counts), 2)
        self.assertEqual(len(benchstats.swapped_flag_counts(rows * 2, most=50)), 50)

    def test_allowance_is_the_count_that_at_most_the_surprise_exceeds(self):
        counts = [9, 1, 1] + [0] * 97
        self.assertEqual(benchstats.flag_allowance(counts, 0.01), 1)
        self.assertEqual(benchstats.flag_allowance(counts, 0.03), 0)
        self.assertEqual(benchstats.flag_allowance(counts, 0.005), 9)


if __name__ == "__main__":
    unittest.main()
