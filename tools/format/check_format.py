#!/usr/bin/python3
"""Fails when a C++ source of ours is not as clang-format, with the repository's
.clang-format, would write it, and names each such file with the first lines that differ.

    check_format.py SOURCE_DIR [--clang-format PATH]

Build folders are left out; the generated level data opts out in its own .clang-format.
"""
import argparse
import concurrent.futures
import difflib
import os
import subprocess
import sys

FOLDERS = ('engine', 'game', 'host', 'tests', 'tools', 'bench', 'samples')
SUFFIXES = ('.cpp', '.h')


def sources(root):
    for folder in FOLDERS:
        for here, dirs, files in os.walk(os.path.join(root, folder)):
            dirs.sort()
            for name in sorted(files):
                if name.endswith(SUFFIXES):
                    yield os.path.join(here, name)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('source_dir')
    parser.add_argument('--clang-format', default='clang-format')
    args = parser.parse_args()
    root = os.path.abspath(args.source_dir)
    def check(path):
        with open(path, encoding='utf-8') as f:
            written = f.read()
        done = subprocess.run([args.clang_format, '--style=file', path], stdout=subprocess.PIPE,
                              text=True, check=True)
        return path, written, done.stdout

    unformatted = 0
    with concurrent.futures.ThreadPoolExecutor(os.cpu_count()) as pool:
        for path, written, formatted in pool.map(check, sources(root)):
            if formatted == written:
                continue
            unformatted += 1
            rel = os.path.relpath(path, root)
            diff = difflib.unified_diff(written.splitlines(), formatted.splitlines(), rel, rel + ' (formatted)',
                                        n=0, lineterm='')
            print('\n'.join(list(diff)[:12]))
    if unformatted:
        print(f'{unformatted} files are not formatted: run clang-format -i on them', file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
