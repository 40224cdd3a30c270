#!/usr/bin/env python3
"""Attacks the desktop game's save path the way a careful reviewer would, with the real
binary: damaged profiles (with and without the copy of the last good one), unreadable files,
things that are not files, directories that can not be written, a file-size limit, no data
directory at all, kill -9 in the middle of runs, and two games on one directory. Prints one
row per attack with the progress lost; exits 1 when any row lost anything.

usage: save_attack.py --game PATH [--work DIR] [--quick] [--kills N] [--pairs N]

A row counts as a loss: a finished level, an owned product or coins that a good copy held
and the game no longer does; a damaged original not kept; an unreadable file changed; a run
that hung; a run that could not save and still exited 0 (the player was not told); a torn
profile or a temporary left after a restart.
"""

import argparse
import os
import random
import re
import resource
import shutil
import signal
import stat
import struct
import subprocess
import sys
import time
import zlib

LEVELS = 60
PRODUCTS = 128
UNLOCKED = 65535
MAX_SCORE = 65534
TRUCKS = 16
CURRENT = 764
STORED = 772
NOBODY = 65534
TIMEOUT = 20


def encode(p, trailer=True):
    words = p["scores"] + [p["wheel"], p["truck"]] + p["products"] + [p["coins"]]
    data = struct.pack("<191i", *words)
    if trailer:
        data += b"CTp1" + struct.pack("<I", zlib.crc32(data))
    return data


def played():
    scores = [0] * LEVELS
    for level in range(1, 13):
        scores[level - 1] = 150 + 37 * level
    scores[12] = UNLOCKED
    products = [0] * PRODUCTS
    for owned in (1, 4, 17):
        products[owned - 1] = 1
    return {"scores": scores, "wheel": 3, "truck": 3, "products": products, "coins": 4321}


def decode(data):
    """A file the game wrote: the current layout, its check sound when it has one."""
    if len(data) not in (CURRENT, STORED):
        return None
    if len(data) == STORED and data[CURRENT:] != b"CTp1" + struct.pack("<I", zlib.crc32(data[:CURRENT])):
        return None
    w = struct.unpack("<191i", data[:CURRENT])
    return {"scores": list(w[:60]), "wheel": w[60], "truck": w[61], "products": list(w[62:190]), "coins": w[190]}


def finished(word):
    return 1 <= word <= MAX_SCORE


def salvage(data):
    """What whole, in-range words of a damaged file still say, read by its size's layout."""
    size = min(len(data), CURRENT)
    words = struct.unpack("<%di" % (size // 4), data[: size // 4 * 4])
    levels = 50 if len(data) <= 247 else 60
    scores = [0] * LEVELS
    for i in range(min(levels, len(words))):
        scores[i] = words[i] if finished(words[i]) else 0
    products = [0] * PRODUCTS
    coins = 0
    if len(data) >= CURRENT:
        products = [1 if v == 1 else 0 for v in words[62:190]]
        coins = max(words[190], 0)
    return {"scores": scores, "wheel": 0, "truck": 0, "products": products, "coins": coins}


def lost(reference, final):
    if final is None:
        return 1
    n = 0
    for had, has in zip(reference["scores"], final["scores"]):
        if finished(had) and not (finished(has) and has >= had):
            n += 1
    n += sum(1 for had, has in zip(reference["products"], final["products"]) if had == 1 and has != 1)
    if final["coins"] < reference["coins"]:
        n += 1
    return n


class Attack:
    def __init__(self, game, work, quick):
        self.game = game
        self.work = work
        self.quick = quick
        self.env = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="offscreen")
        self.serial = 0
        self.rows = []
        self.as_nobody = os.geteuid() == 0 and shutil.which("setpriv") is not None

    def fresh(self, name):
        self.serial += 1
        d = os.path.join(self.work, "%03d-%s" % (self.serial, name))
        os.makedirs(d)
        return d

    def command(self, data_dir, level=1, nobody=False):
        cmd = [self.game, "--headless", "--autoplay", "--level", str(level), "--seed", "1"]
        if data_dir is not None:
            cmd += ["--data-dir", data_dir]
        if nobody:
            cmd = ["setpriv", "--reuid=%d" % NOBODY, "--regid=%d" % NOBODY, "--clear-groups"] + cmd
        return cmd

    def run(self, data_dir, level=1, nobody=False, env=None, limit_size=False):
        def limit():
            resource.setrlimit(resource.RLIMIT_FSIZE, (0, resource.RLIM_INFINITY))

        try:
            r = subprocess.run(self.command(data_dir, level, nobody), env=env or self.env, capture_output=True,
                               timeout=TIMEOUT, preexec_fn=limit if limit_size else None)
        except subprocess.TimeoutExpired:
            return None, ""
        return r.returncode, r.stdout.decode(errors="replace") + r.stderr.decode(errors="replace")

    def row(self, name, cases, lost_count):
        self.rows.append((name, cases, lost_count))

    # --- damaged files ---

    def damages(self):
        good = encode(played())
        out = [("zeros", bytes(CURRENT)), ("zeros with check", bytes(STORED)), ("empty", b"")]
        for size in (1, 4, 100, 207, 209, 240, 247, 249, 500, 763, 765, 771, 773, 4096):
            out.append(("size %d" % size, (good + b"\x5a" * size)[:size]))
        step = 24 if self.quick else 1
        for word in range(0, STORED // 4, step):
            for bit in (0, 31):
                b = bytearray(good)
                b[word * 4 + bit // 8] ^= 1 << (bit % 8)
                out.append(("word %d bit %d" % (word, bit), bytes(b)))
        for name, word, value in (("score -1", 4, -1), ("score 70000", 4, 70000), ("level 1 locked", 0, 0),
                                  ("wheel -1", 60, -1), ("truck 16", 61, 16), ("product 7", 70, 7),
                                  ("coins -2147475658", 190, -2147475658)):
            words = list(struct.unpack("<191i", good[:CURRENT]))
            words[word] = value
            out.append((name, struct.pack("<191i", *words)))
        return out

    def damaged(self, with_copy):
        total = 0
        cases = self.damages()
        for name, data in cases:
            d = self.fresh("damaged")
            path = os.path.join(d, "profiledata")
            with open(path, "wb") as f:
                f.write(data)
            if with_copy:
                with open(path + ".bak", "wb") as f:
                    f.write(encode(played()))
            rc, log = self.run(d)
            with open(path, "rb") as f:
                final = decode(f.read())
            kept = any(n.startswith("profiledata.damaged-") and open(os.path.join(d, n), "rb").read() == data
                       for n in os.listdir(d))
            n = (0 if kept else 1) + (1 if rc is None else 0)
            n += lost(played() if with_copy else salvage(data), final)
            if n:
                print("  lost %d: %s (exit %s)" % (n, name, rc), file=sys.stderr)
            total += n
        self.row("damaged file, good copy beside it" if with_copy else "damaged file, no copy", len(cases), total)

    # --- files that can not be read ---

    def unreadable(self):
        total = 0
        cases = 0
        good = encode(played())

        def check(name, prepare, nobody=False):
            nonlocal total, cases
            cases += 1
            d = self.fresh(name)
            path = os.path.join(d, "profiledata")
            prepare(d, path)
            before = os.lstat(path)
            content = open(path, "rb").read() if stat.S_ISREG(before.st_mode) and not nobody else None
            rc, log = self.run(d, nobody=nobody)
            after = os.lstat(path)
            n = 0
            if rc is None or rc == 0:  # hung, or saved nothing and said nothing
                n += 1
            if stat.S_IFMT(after.st_mode) != stat.S_IFMT(before.st_mode):
                n += 1
            if content is not None and open(path, "rb").read() != content:
                n += 1
            if nobody and open(path, "rb").read() != good:
                n += 1
            if n:
                print("  lost %d: %s (exit %s)\n%s" % (n, name, rc, log[-400:]), file=sys.stderr)
            total += n

        def write_good(d, path, mode=0o600):
            with open(path, "wb") as f:
                f.write(good)
            os.chmod(path, mode)

        if self.as_nobody:
            def unreadable_file(d, path):
                os.chmod(d, 0o755)
                write_good(d, path)
            check("unreadable file", unreadable_file, nobody=True)
        elif os.geteuid() != 0:
            check("unreadable file", lambda d, p: write_good(d, p, 0o000))
        check("fifo", lambda d, p: os.mkfifo(p))
        check("directory", lambda d, p: os.mkdir(p))
        check("link to /dev/zero", lambda d, p: os.symlink("/dev/zero", p))
        check("link to /dev/null", lambda d, p: os.symlink("/dev/null", p))
        self.row("unreadable file, FIFO, device, directory", cases, total)

    # --- saves that can not be written ---

    def failing_directories(self):
        total = 0
        cases = 0
        good = encode(played())

        def check(name, data_dir, path, nobody=False, env=None, limit_size=False):
            nonlocal total, cases
            cases += 1
            before = open(path, "rb").read() if path and os.path.isfile(path) else None
            rc, log = self.run(data_dir, nobody=nobody, env=env, limit_size=limit_size)
            n = 0
            if rc is None or rc == 0 or "could not be saved" not in log:
                n += 1
            if before is not None and open(path, "rb").read() != before:
                n += 1
            if n:
                print("  lost %d: %s (exit %s)\n%s" % (n, name, rc, log[-400:]), file=sys.stderr)
            total += n

        d = self.fresh("dir-is-file")
        with open(os.path.join(d, "data"), "wb") as f:
            f.write(good)
        check("data directory is a file", os.path.join(d, "data"), os.path.join(d, "data"))
        check("data directory is /dev/null", "/dev/null", None)
        if self.as_nobody or os.geteuid() != 0:
            d = self.fresh("read-only")
            path = os.path.join(d, "profiledata")
            with open(path, "wb") as f:
                f.write(good)
            os.chmod(path, 0o644)
            os.chmod(d, 0o555)
            check("read-only directory", d, path, nobody=self.as_nobody)
            os.chmod(d, 0o755)
        d = self.fresh("size-limit")
        path = os.path.join(d, "profiledata")
        with open(path, "wb") as f:
            f.write(good)
        check("ulimit -f 0", d, path, limit_size=True)
        env = {k: v for k, v in self.env.items() if k not in ("HOME", "XDG_DATA_HOME")}
        check("no HOME, no XDG_DATA_HOME", None, None, env=env)
        env = dict(env, HOME="", XDG_DATA_HOME="relative/data")
        check("empty HOME, relative XDG_DATA_HOME", None, None, env=env)
        if os.path.exists("/.local/share/cragtrek") or os.path.exists("/data/data/com.quillmere.cragtrek"):
            print("  lost 1: wrote under / without a data directory", file=sys.stderr)
            total += 1
        self.row("data directory unusable, size limit, no HOME", cases, total)

    # --- kill -9 ---

    def kills(self, count):
        d = self.fresh("kills")
        path = os.path.join(d, "profiledata")
        with open(path, "wb") as f:
            f.write(encode(played()))
        rng = random.Random(9)
        total = 0
        for _ in range(count):
            p = subprocess.Popen(self.command(d, level=rng.randint(1, 13)), env=self.env,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(rng.uniform(0.0, 0.35))
            p.send_signal(signal.SIGKILL)
            p.wait()
            with open(path, "rb") as f:
                n = lost(played(), decode(f.read()))
            total += n
        temporary = re.compile(r"^profiledata(\.bak)?\.[A-Za-z0-9]{6}$")
        temps = [n for n in os.listdir(d) if temporary.match(n)]
        # A kill rarely lands inside the few microseconds of a save: leave what one would.
        with open(os.path.join(d, "profiledata.Zq81Xy"), "wb") as f:
            f.write(encode(played())[:100])
        rc, _ = self.run(d)
        left = [n for n in os.listdir(d) if temporary.match(n)]
        total += len(left) + (0 if rc == 0 else 1)
        print("  %d temporaries after the kills, %d after a restart" % (len(temps), len(left)), file=sys.stderr)
        self.row("kill -9 during runs", count, total)

    # --- two games at once ---

    def pairs(self, count):
        total = 0
        for i in range(count):
            d = self.fresh("pair")
            path = os.path.join(d, "profiledata")
            with open(path, "wb") as f:
                f.write(encode(played()))
            levels = (1 + i % 12, 13)
            runs = [subprocess.Popen(self.command(d, level=l), env=self.env, stdout=subprocess.PIPE,
                                     stderr=subprocess.STDOUT) for l in levels]
            results = [(r.communicate(timeout=TIMEOUT)[0].decode(errors="replace"), r.returncode) for r in runs]
            with open(path, "rb") as f:
                final = decode(f.read())
            n = lost(played(), final)
            for (out, rc), level in zip(results, levels):
                said = "another game is running" in out
                if rc != 0 and not said:
                    n += 1
                line = [l for l in out.splitlines() if l.startswith("result level=")]
                if rc == 0 and line and "outcome=pass" in line[0]:
                    score = int(line[0].split("score=")[1].split()[0])
                    if final is None or final["scores"][level - 1] < score:
                        n += 1
            total += n
        self.row("two games on one directory", count, total)

    def print_table(self):
        width = max(len(r[0]) for r in self.rows)
        print("%-*s  %6s  %9s" % (width, "attack", "cases", "data lost"))
        for name, cases, n in self.rows:
            print("%-*s  %6d  %9d" % (width, name, cases, n))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--game", required=True)
    parser.add_argument("--work", default="save-attack")
    parser.add_argument("--quick", action="store_true", help="a sample of the damaged files, few kills and pairs")
    parser.add_argument("--kills", type=int)
    parser.add_argument("--pairs", type=int)
    args = parser.parse_args()

    shutil.rmtree(args.work, ignore_errors=True)
    os.makedirs(args.work)
    os.chmod(args.work, 0o755)
    attack = Attack(os.path.abspath(args.game), os.path.abspath(args.work), args.quick)
    attack.damaged(with_copy=True)
    attack.damaged(with_copy=False)
    attack.unreadable()
    attack.failing_directories()
    attack.kills(args.kills if args.kills is not None else (20 if args.quick else 300))
    attack.pairs(args.pairs if args.pairs is not None else (4 if args.quick else 20))
    attack.print_table()
    return 1 if any(n for _, _, n in attack.rows) else 0


if __name__ == "__main__":
    sys.exit(main())
