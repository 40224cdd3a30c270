#!/usr/bin/python3
"""The level report's own checks on small made-up levels: which modules a truck can reach,
which drums and logs would roll away from where they are put, and the difficulty rule."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import levelreport  # noqa: E402


def level(ground, *modules, obstacles=()):
    return levelreport.Level({'level': 0, 'seed': 0, 'ground': ground, 'modules': list(modules),
                              'pickups': [], 'obstacles': list(obstacles)})


def box(left, right, bottom, top):
    return [[left, bottom], [left, top], [right, top], [right, bottom]]


FLAT = [[0.0, 10.0], [200.0, 10.0]]
# A 3 m kicker climbing at 30 degrees, ending at 100 m.
KICKER = [[0.0, 10.0], [94.8, 10.0], [100.0, 13.0], [100.1, 10.0], [200.0, 10.0]]


class Reach(unittest.TestCase):
    def unreachable(self, lv):
        return lv.figures()['unreachable']

    def test_modules_the_truck_can_drive_or_fly_onto(self):
        cases = [
            ('a ramp rising from the hill', FLAT, [[80.0, 10.0], [100.0, 14.0], [110.0, 14.0], [110.0, 10.0]], 0),
            ('a wall 6 m tall on the flat', FLAT, box(100.0, 110.0, 10.0, 16.0), 1),
            ('a 4 m block just past a kicker', KICKER, box(105.0, 115.0, 10.0, 14.0), 0),
            ('a 6 m block past the same kicker', KICKER, box(105.0, 115.0, 10.0, 16.0), 1),
            ('a roof 5 m up, in sight', FLAT, box(100.0, 110.0, 15.0, 16.0), 0),
            ('a roof 12 m up, out of sight', FLAT, box(100.0, 110.0, 22.0, 23.0), 1),
        ]
        for name, ground, module, expected in cases:
            with self.subTest(name):
                self.assertEqual(self.unreachable(level(ground, module)), expected)

    def test_another_module_is_ground_to_launch_from(self):
        # The first rises from the hill to 9 m up; the second, 8 m tall, stands 3 m past it.
        first = [[60.0, 10.0], [90.0, 19.0], [100.0, 19.0], [100.0, 10.0]]
        second = box(103.0, 120.0, 10.0, 18.0)
        self.assertEqual(self.unreachable(level(FLAT, first, second)), 0)
        self.assertEqual(self.unreachable(level(FLAT, second)), 1)


class Rolling(unittest.TestCase):
    # Flat, a 20-degree climb from 100 m to a ledge at 150 m, a gentle fall from 200 m to 204 m
    # that ends in the run-up of a pit at 225 m.
    HILL = [[0.0, 10.0], [100.0, 10.0], [150.0, 28.2], [200.0, 28.2], [204.0, 27.8], [225.0, 27.8],
            [225.1, 0.0], [232.0, 0.0], [232.1, 27.8], [300.0, 27.8]]

    def test_drums_and_logs_that_roll_away_are_unfair(self):
        cases = [
            ('a drum on the flat', 'drum', 50.0, 10.35, 0),
            ('a drum on the climb', 'drum', 125.0, 19.45, 1),
            ('a stone on the climb', 'stone', 125.0, 19.45, 0),
            ('a log on the ledge', 'log', 170.0, 28.55, 0),
            ('a log rolling 2 m into the run-up', 'log', 202.0, 28.35, 1),
            ('a drum at the foot of the 4 m climb, seen coming down it', 'drum', 102.0, 10.9, 0),
        ]
        for name, kind, x, y, unfair in cases:
            with self.subTest(name):
                lv = level(self.HILL, obstacles=[{'kind': kind, 'x': x, 'y': y}])
                self.assertEqual(lv.placement()['unfair'], unfair)

    def test_a_drum_at_the_foot_of_a_fall_is_unfair(self):
        # A 2 m fall down a slope, no cliff: its foot, and 8 m past it.
        down = [[0.0, 5.0], [50.0, 5.0], [55.0, 3.0], [300.0, 3.0]]
        for x, unfair in ((57.0, 1), (63.0, 0)):
            with self.subTest(x=x):
                lv = level(down, obstacles=[{'kind': 'drum', 'x': x, 'y': 3.35}])
                self.assertEqual(lv.placement()['unfair'], unfair)

    def test_a_drum_partly_inside_a_mound_rests_on_its_top(self):
        # Its middle is under the mound's top, which is flat there, and the hill under it falls.
        mound = box(40.0, 60.0, 9.0, 11.5)
        hill = [[0.0, 13.0], [100.0, 7.0], [300.0, 7.0]]
        self.assertEqual(level(hill, mound, obstacles=[{'kind': 'drum', 'x': 50.0, 'y': 11.2}]).placement()['unfair'],
                         0)
        self.assertEqual(level(hill, obstacles=[{'kind': 'drum', 'x': 50.0, 'y': 11.2}]).placement()['unfair'], 1)


class Difficulty(unittest.TestCase):
    def test_no_level_scores_below_the_previous_chapters_mean(self):
        # Chapters of 10 levels at means 10, 20 and 30: level 25 at 12 is below chapter 2's
        # mean though above chapter 1's; level 21 at 10 is below both.
        scores = {n: 10.0 * ((n - 1) // 10 + 1) for n in range(1, 31)}
        self.assertEqual(levelreport.difficulty_faults(scores), [])
        scores[25], scores[21], scores[29] = 12.0, 10.0, 68.0
        faults = levelreport.difficulty_faults(scores)
        self.assertEqual([f.split(' scores')[0] for f in faults if f.startswith('level')], ['level 21', 'level 25'])
        scores.update({n: 19.0 for n in range(21, 31)})
        self.assertIn('chapter 3 is no harder on average than chapter 2 (19.0 after 20.0)',
                      levelreport.difficulty_faults(scores))


if __name__ == '__main__':
    unittest.main()
