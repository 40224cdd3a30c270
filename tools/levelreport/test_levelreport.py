#!/usr/bin/python3
"""The level report's own checks on small made-up levels: which modules a truck can reach."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import levelreport  # noqa: E402


def level(ground, *modules):
    return levelreport.Level({'level': 0, 'seed': 0, 'ground': ground, 'modules': list(modules),
                              'pickups': [], 'obstacles': []})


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


if __name__ == '__main__':
    unittest.main()
