"""A small fixed generator (xorshift64*), so the output never depends on Python's own."""

_MASK = (1 << 64) - 1


class Rng:
    def __init__(self, seed):
        self.state = ((seed + 1) * 0x9E3779B97F4A7C15) & _MASK or 1

    def _next(self):
        x = self.state
        x ^= (x >> 12)
        x ^= (x << 25) & _MASK
        x ^= (x >> 27)
        self.state = x
        return (x * 0x2545F4914F6CDD1D) & _MASK

    def random(self):
        return (self._next() >> 11) / float(1 << 53)

    def uniform(self, a, b):
        return a + (b - a) * self.random()

    def randint(self, a, b):
        return a + self._next() % (b - a + 1)

    def chance(self, p):
        return self.random() < p

    def choice(self, items):
        return items[self._next() % len(items)]

    def weighted(self, pairs):
        total = sum(w for _, w in pairs)
        r = self.random() * total
        for item, w in pairs:
            r -= w
            if r < 0:
                return item
        return pairs[-1][0]
