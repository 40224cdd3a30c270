"""What each level is about: the style of its ordinary hills and its hard features, each in a
piece of its own choosing, so that no two levels share a plan.

style: the weights of the ordinary stretches (roll, ramp, flat, bumps), the rolling amplitude as
a share of the chapter's, the wave length range (m) and where the hills head (rise, fall, mid,
plateau, valley).
hard: (kind, piece, options). Kinds: pit (a chasm behind a kicker of height k, width w as a share
of the chapter's widest), gap (a chasm cut in the flat, no kicker), drop, bigdrop, steep (a short
wall after a run-up), step (a low ledge to hop), moguls, longclimb (a sustained climb at the
chapter's limit). The piece is where the feature goes if it has the vertices; at says how far
into the piece (share of its length) the stretch before it reaches.
"""


def style(kinds, amp=1.0, wave=(8.0, 20.0), head='mid'):
    return dict(kinds=kinds, amp=amp, wave=wave, head=head)


SWELLS = [('roll', 6), ('flat', 1)]
ROLLING = [('roll', 6), ('ramp', 2), ('flat', 1)]
TERRACES = [('ramp', 4), ('flat', 4), ('roll', 1)]
BUMPY = [('roll', 3), ('bumps', 3), ('flat', 1)]

RECIPES = {
    # Chapter 1: one idea a level.
    1: dict(style=style(SWELLS, 0.45, (16.0, 28.0)), hard=[]),                     # long easy swells
    2: dict(style=style([('ramp', 3), ('flat', 2)], 0.2, head='rise'), hard=[]),  # a long climb
    3: dict(style=style(SWELLS, 0.9, (10.0, 16.0), head='valley'), hard=[]),      # valleys
    4: dict(style=style([('bumps', 4), ('flat', 2)], 0.5), hard=[]),              # bumps
    5: dict(style=style(TERRACES, 0.3, head='rise'), hard=[]),                    # terraces up
    6: dict(style=style([('roll', 6)], 1.0, (7.0, 11.0)), hard=[]),               # crests at speed
    7: dict(style=style([('ramp', 3), ('roll', 2)], 0.5, head='fall'), hard=[]),  # the long way down
    8: dict(style=style([('flat', 3), ('ramp', 2)], 0.3, head='plateau'), hard=[]),  # a plateau
    9: dict(style=style([('roll', 6)], 1.0, (4.0, 7.0)), hard=[]),                # rollers
    10: dict(style=style(BUMPY, 0.8, (9.0, 18.0)), hard=[]),                      # all of it, gently
    # Chapter 2: first steps, walls and small drops.
    11: dict(style=style(ROLLING, 0.7), hard=[('step', 1, dict(at=0.3)), ('step', 3, dict(at=0.5))]),
    12: dict(style=style(SWELLS, 0.8), hard=[('drop', 2, dict(at=0.4))]),
    13: dict(style=style(BUMPY, 0.6), hard=[('moguls', 1, dict(at=0.1)), ('steep', 3, dict(at=0.6))]),
    14: dict(style=style(ROLLING, 0.9, head='rise'), hard=[('longclimb', 1, dict(at=0.2)),
                                                          ('drop', 3, dict(at=0.5))]),
    15: dict(style=style(TERRACES, 0.5), hard=[('steep', 1, dict(at=0.2)), ('moguls', 2, dict(at=0.5))]),
    16: dict(style=style(SWELLS, 1.0, (12.0, 22.0)), hard=[('drop', 1, dict(at=0.6)),
                                                          ('step', 3, dict(at=0.2))]),
    17: dict(style=style(ROLLING, 0.8, head='fall'), hard=[('moguls', 2, dict(at=0.3)),
                                                          ('drop', 4, dict(at=0.1))]),
    18: dict(style=style(BUMPY, 0.9), hard=[('steep', 2, dict(at=0.6)), ('steep', 3, dict(at=0.3))]),
    19: dict(style=style(ROLLING, 1.0, (6.0, 12.0)), hard=[('longclimb', 2, dict(at=0.1)),
                                                          ('moguls', 4, dict(at=0.1)), ('drop', 1, dict(at=0.5))]),
    20: dict(style=style(TERRACES, 0.8), hard=[('step', 0, dict(at=0.7)), ('drop', 2, dict(at=0.2)),
                                              ('steep', 3, dict(at=0.5))]),
    # Chapter 3: the first pits.
    21: dict(style=style(ROLLING, 0.8), hard=[('gap', 1, dict(at=0.5, w=0.75)), ('moguls', 3, dict(at=0.2))]),
    22: dict(style=style(SWELLS, 0.9), hard=[('pit', 2, dict(at=0.1, w=0.8, k=1.4)), ('drop', 3, dict(at=0.6))]),
    23: dict(style=style(BUMPY, 0.7, head='fall'), hard=[('steep', 0, dict(at=0.6)),
                                                        ('pit', 3, dict(at=0.3, w=0.9, k=2.0))]),
    24: dict(style=style(TERRACES, 0.9), hard=[('drop', 1, dict(at=0.2)), ('gap', 2, dict(at=0.6, w=0.8)),
                                              ('longclimb', 4, dict(at=0.0))]),
    25: dict(style=style(ROLLING, 1.0, (7.0, 13.0)), hard=[('pit', 1, dict(at=0.6, w=1.0, k=1.8)),
                                                          ('steep', 3, dict(at=0.4))]),
    26: dict(style=style(SWELLS, 0.8, head='rise'), hard=[('moguls', 1, dict(at=0.4)),
                                                         ('pit', 3, dict(at=0.1, w=0.85, k=2.3))]),
    27: dict(style=style(BUMPY, 1.0), hard=[('longclimb', 0, dict(at=0.4)), ('gap', 2, dict(at=0.3, w=0.9)),
                                           ('drop', 4, dict(at=0.0))]),
    28: dict(style=style(ROLLING, 0.9, head='fall'), hard=[('drop', 0, dict(at=0.7)),
                                                          ('pit', 2, dict(at=0.5, w=0.95, k=1.6)),
                                                          ('moguls', 3, dict(at=0.5))]),
    29: dict(style=style(TERRACES, 1.0), hard=[('steep', 1, dict(at=0.1)), ('pit', 2, dict(at=0.2, w=1.0, k=2.1)),
                                              ('step', 3, dict(at=0.6))]),
    30: dict(style=style(BUMPY, 1.0, (6.0, 14.0)), hard=[('pit', 1, dict(at=0.3, w=0.9, k=1.9)),
                                                        ('moguls', 2, dict(at=0.6)),
                                                        ('gap', 3, dict(at=0.4, w=0.85))]),
    # Chapter 4: wider pits, real drops.
    31: dict(style=style(ROLLING, 0.9), hard=[('pit', 0, dict(at=0.6, w=0.7, k=1.5)), ('bigdrop', 2, dict(at=0.3)),
                                             ('moguls', 4, dict(at=0.0))]),
    32: dict(style=style(SWELLS, 1.0, head='fall'), hard=[('drop', 1, dict(at=0.5)),
                                                         ('pit', 3, dict(at=0.2, w=0.8, k=2.0))]),
    33: dict(style=style(TERRACES, 0.9), hard=[('longclimb', 1, dict(at=0.0)), ('steep', 2, dict(at=0.5)),
                                              ('drop', 3, dict(at=0.6))]),
    34: dict(style=style(BUMPY, 0.8), hard=[('gap', 1, dict(at=0.2, w=0.6)), ('pit', 2, dict(at=0.6, w=0.9, k=2.2)),
                                           ('moguls', 4, dict(at=0.0))]),
    35: dict(style=style(ROLLING, 1.0, (10.0, 20.0)), hard=[('drop', 2, dict(at=0.1)), ('steep', 3, dict(at=0.4))]),
    36: dict(style=style(SWELLS, 0.9, head='rise'), hard=[('pit', 1, dict(at=0.1, w=1.0, k=1.7)),
                                                         ('longclimb', 2, dict(at=0.3)),
                                                         ('pit', 3, dict(at=0.5, w=0.75, k=2.4))]),
    37: dict(style=style(BUMPY, 1.0, head='fall'), hard=[('moguls', 0, dict(at=0.5)), ('bigdrop', 1, dict(at=0.6)),
                                                        ('pit', 3, dict(at=0.3, w=0.85, k=1.8))]),
    38: dict(style=style(TERRACES, 1.0), hard=[('pit', 0, dict(at=0.7, w=0.95, k=2.0)), ('step', 2, dict(at=0.2)),
                                              ('drop', 3, dict(at=0.3)), ('moguls', 4, dict(at=0.0))]),
    39: dict(style=style(ROLLING, 1.0, (6.0, 11.0)), hard=[('steep', 1, dict(at=0.6)),
                                                          ('gap', 2, dict(at=0.3, w=0.7)),
                                                          ('pit', 3, dict(at=0.6, w=1.0, k=2.2))]),
    40: dict(style=style(BUMPY, 1.0), hard=[('moguls', 1, dict(at=0.2)), ('pit', 2, dict(at=0.5, w=0.9, k=1.9)),
                                           ('bigdrop', 3, dict(at=0.3)), ('longclimb', 4, dict(at=0.0))]),
    # Chapter 5: everything bigger and closer together.
    41: dict(style=style(SWELLS, 1.0), hard=[('bigdrop', 1, dict(at=0.3)), ('pit', 3, dict(at=0.1, w=0.8, k=2.0)),
                                            ('steep', 4, dict(at=0.0))]),
    42: dict(style=style(TERRACES, 1.0, head='fall'), hard=[('pit', 0, dict(at=0.6, w=0.75, k=1.6)),
                                                           ('drop', 2, dict(at=0.2)), ('moguls', 3, dict(at=0.3)),
                                                           ('bigdrop', 4, dict(at=0.3))]),
    43: dict(style=style(BUMPY, 1.0), hard=[('steep', 0, dict(at=0.7)), ('pit', 1, dict(at=0.5, w=0.85, k=2.1)),
                                           ('bigdrop', 2, dict(at=0.4)), ('longclimb', 3, dict(at=0.1))]),
    44: dict(style=style(ROLLING, 1.0, (12.0, 24.0)), hard=[('gap', 1, dict(at=0.1, w=0.55)),
                                                           ('moguls', 2, dict(at=0.4)),
                                                           ('pit', 3, dict(at=0.5, w=0.9, k=2.3))]),
    45: dict(style=style(SWELLS, 1.0, head='rise'), hard=[('longclimb', 0, dict(at=0.5)),
                                                         ('bigdrop', 2, dict(at=0.4)),
                                                         ('pit', 4, dict(at=0.0, w=0.8, k=1.8))]),
    46: dict(style=style(TERRACES, 1.0), hard=[('moguls', 1, dict(at=0.2)), ('pit', 2, dict(at=0.4, w=1.0, k=2.0)),
                                              ('drop', 3, dict(at=0.2)), ('step', 4, dict(at=0.0))]),
    47: dict(style=style(BUMPY, 1.0, (5.0, 10.0)), hard=[('pit', 1, dict(at=0.7, w=0.95, k=2.2)),
                                                        ('steep', 2, dict(at=0.5)),
                                                        ('gap', 3, dict(at=0.2, w=0.65)),
                                                        ('drop', 4, dict(at=0.4))]),
    48: dict(style=style(ROLLING, 1.0, head='fall'), hard=[('drop', 0, dict(at=0.6)),
                                                          ('pit', 2, dict(at=0.1, w=0.85, k=1.7)),
                                                          ('bigdrop', 3, dict(at=0.5))]),
    49: dict(style=style(SWELLS, 1.0), hard=[('steep', 1, dict(at=0.4)), ('moguls', 2, dict(at=0.1)),
                                            ('pit', 3, dict(at=0.4, w=1.0, k=2.4)), ('longclimb', 4, dict(at=0.0))]),
    50: dict(style=style(BUMPY, 1.0), hard=[('pit', 0, dict(at=0.7, w=0.9, k=1.9)), ('bigdrop', 1, dict(at=0.7)),
                                           ('moguls', 3, dict(at=0.2)), ('pit', 4, dict(at=0.0, w=0.8, k=2.0))]),
    # Chapter 6: every idea, at full size.
    51: dict(style=style(ROLLING, 1.0), hard=[('longclimb', 0, dict(at=0.5)), ('bigdrop', 1, dict(at=0.4)), ('pit', 2, dict(at=0.3, w=0.85, k=2.1)),
                                             ('steep', 3, dict(at=0.2)),
                                             ('drop', 4, dict(at=0.0))]),
    52: dict(style=style(TERRACES, 1.0, head='fall'), hard=[('longclimb', 0, dict(at=0.6)),
                                                           ('bigdrop', 2, dict(at=0.3)),
                                                           ('moguls', 3, dict(at=0.1)),
                                                           ('pit', 4, dict(at=0.0, w=0.8, k=1.8))]),
    54: dict(style=style(BUMPY, 1.0), hard=[('drop', 0, dict(at=0.2)), ('pit', 0, dict(at=0.7, w=0.9, k=2.0)), ('steep', 1, dict(at=0.5)),
                                           ('bigdrop', 2, dict(at=0.5)), ('longclimb', 3, dict(at=0.3)),
                                           ('moguls', 4, dict(at=0.0))]),
    55: dict(style=style(SWELLS, 1.0, (12.0, 22.0)), hard=[('longclimb', 0, dict(at=0.4)),
                                                          ('gap', 1, dict(at=0.2, w=0.5)),
                                                          ('bigdrop', 1, dict(at=0.7)),
                                                          ('pit', 3, dict(at=0.4, w=0.95, k=2.3)),
                                                          ('drop', 4, dict(at=0.0))]),
    56: dict(style=style(ROLLING, 1.0, head='rise'), hard=[('moguls', 0, dict(at=0.6)),
                                                          ('pit', 2, dict(at=0.6, w=1.0, k=2.2)),
                                                          ('bigdrop', 3, dict(at=0.2)), ('steep', 4, dict(at=0.0))]),
    57: dict(style=style(TERRACES, 1.0), hard=[('steep', 0, dict(at=0.6)), ('drop', 1, dict(at=0.1)),
                                              ('bigdrop', 1, dict(at=0.4)),
                                              ('pit', 3, dict(at=0.2, w=0.85, k=1.9)),
                                              ('longclimb', 4, dict(at=0.0))]),
    58: dict(style=style(BUMPY, 1.0, (6.0, 12.0)), hard=[('pit', 1, dict(at=0.1, w=0.9, k=2.4)),
                                                        ('bigdrop', 2, dict(at=0.2)),
                                                        ('moguls', 3, dict(at=0.2)),
                                                        ('gap', 3, dict(at=0.7, w=0.55)),
                                                        ('longclimb', 4, dict(at=0.0))]),
    59: dict(style=style(ROLLING, 1.0, head='fall'), hard=[('drop', 0, dict(at=0.6)), ('longclimb', 2, dict(at=0.1)),
                                                          ('bigdrop', 2, dict(at=0.7)),
                                                          ('pit', 3, dict(at=0.5, w=1.0, k=2.0)),
                                                          ('steep', 4, dict(at=0.0))]),
    60: dict(style=style(BUMPY, 1.0), hard=[('drop', 0, dict(at=0.3)), ('moguls', 0, dict(at=0.7)), ('pit', 1, dict(at=0.5, w=0.95, k=2.1)),
                                           ('bigdrop', 2, dict(at=0.4)), ('steep', 3, dict(at=0.3)),
                                           ('pit', 4, dict(at=0.0, w=0.85, k=1.9))]),
}
