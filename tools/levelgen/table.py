"""The fixed shape of the levels, read from game/levels/LevelTable.txt (its header says the
columns): pieces, vertex counts, sizes, module placements, clock, obstacle limit and width.
"""

import os

TABLE_PATH = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'game', 'levels',
                          'LevelTable.txt')

# An obstacle limit below zero: the level gets no loose obstacles at all.
NO_OBSTACLES = -1


class Row:
    def __init__(self, fields, where):
        if len(fields) != 7:
            raise SystemExit('%s: %d columns, not 7' % (where, len(fields)))
        number, time, obstacles, width, vertices, sizes, modules = fields
        self.number = int(number)
        self.time_limit = int(time)
        self.obstacle_limit = NO_OBSTACLES if obstacles == '-' else int(obstacles)
        self.width = int(width)
        self.counts = [int(v) for v in vertices.split(',')]
        self.sizes = [tuple(int(v) for v in s.split('x')) for s in sizes.split(',')]
        if len(self.sizes) == 1:
            self.sizes *= len(self.counts)
        if len(self.sizes) != len(self.counts):
            raise SystemExit('%s: %d sizes for %d pieces' % (where, len(self.sizes), len(self.counts)))
        self.modules = [] if modules == '-' else [tuple(int(v) for v in m.split('@')) for m in modules.split(',')]


def read_table(path=TABLE_PATH):
    rows = []
    with open(path, encoding='utf-8') as f:
        for line_number, line in enumerate(f, 1):
            if line.strip() and not line.startswith('#'):
                rows.append(Row(line.split(), '%s:%d' % (path, line_number)))
    for i, row in enumerate(rows):
        if row.number != i + 1:
            raise SystemExit('%s: row %d is level %d; the rows must run from level 1 in order'
                             % (path, i + 1, row.number))
    return {row.number: row for row in rows}


ROWS = read_table()
LEVEL_COUNT = len(ROWS)
# level: (vertex counts per piece, piece sizes, [(module vertex count, position x), ...])
LEVELS = {n: (row.counts, row.sizes, row.modules) for n, row in ROWS.items()}
# Finished level widths in points.
LEVEL_WIDTHS = {n: row.width for n, row in ROWS.items()}
