#!/usr/bin/python3
"""Runs clang-tidy with the repository's .clang-tidy over every source file of ours in a
build's compile database and fails on any finding.

    run_tidy.py BUILD_DIR [-j JOBS] [--clang-tidy PATH] [FILE_REGEX]

BUILD_DIR holds compile_commands.json (CMAKE_EXPORT_COMPILE_COMMANDS). Only files under
the source tree count; Box2D's upstream sources and anything generated in a build folder
are left out. FILE_REGEX is searched in each path below the source tree ('^(engine|game|host)/'
checks the game's sources and not its tests). Each finding is printed once, even when a header
shows it to many files.
"""
import argparse
import concurrent.futures
import json
import os
import re
import subprocess
import sys

SOURCE_DIR = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..'))
FINDING = re.compile(r'^(?P<where>[^ :]+:\d+:\d+): (?:warning|error): .*\[(?P<check>[^\]]+)\]$')
# clang-tidy's own tallies, not findings.
TALLY = re.compile(r'^(\d+ warnings? (and \d+ errors? )?generated\.|Suppressed \d+ warnings.*|Use -header-filter.*)$')


def our_files(database, pattern):
    with open(database, encoding='utf-8') as f:
        entries = json.load(f)
    build_dirs = os.path.join(SOURCE_DIR, 'build') + os.sep
    files = set()
    for entry in entries:
        path = os.path.normpath(os.path.join(entry['directory'], entry['file']))
        if (path.startswith(SOURCE_DIR + os.sep) and not path.startswith(build_dirs)
                and pattern.search(os.path.relpath(path, SOURCE_DIR))):
            files.add(path)
    return sorted(files)


def tidy(binary, build_dir, path):
    done = subprocess.run([binary, '-p', build_dir, '--quiet', path], stdout=subprocess.PIPE,
                          stderr=subprocess.STDOUT, text=True, check=False)
    return path, done.returncode, done.stdout


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('build_dir')
    parser.add_argument('pattern', nargs='?', default='', help='only files whose path matches')
    parser.add_argument('-j', '--jobs', type=int, default=os.cpu_count() or 1)
    parser.add_argument('--clang-tidy', default='clang-tidy')
    args = parser.parse_args()

    database = os.path.join(args.build_dir, 'compile_commands.json')
    if not os.path.isfile(database):
        print('run_tidy: no %s (configure with CMAKE_EXPORT_COMPILE_COMMANDS=ON)' % database, file=sys.stderr)
        return 2
    files = our_files(database, re.compile(args.pattern))
    seen, findings, failed = set(), [], []
    with concurrent.futures.ThreadPoolExecutor(max(1, args.jobs)) as pool:
        for path, status, output in pool.map(lambda p: tidy(args.clang_tidy, args.build_dir, p), files):
            block, keep = [], False
            for line in output.splitlines():
                if TALLY.match(line):
                    continue
                m = FINDING.match(line)
                if m:
                    if block and keep:
                        findings.append('\n'.join(block))
                    key = (m.group('where'), m.group('check'))
                    keep = key not in seen
                    seen.add(key)
                    block = [line]
                elif block:
                    block.append(line)
            if block and keep:
                findings.append('\n'.join(block))
            if status != 0 and not block:
                failed.append('%s: clang-tidy exited with %d\n%s' % (os.path.relpath(path, SOURCE_DIR), status,
                                                                      output.strip()))
    for text in findings + failed:
        print(text)
    print('clang-tidy: %d files, %d findings%s' % (len(files), len(findings),
                                                    ', %d files it could not check' % len(failed) if failed else ''))
    return 1 if findings or failed else 0


if __name__ == '__main__':
    sys.exit(main())
