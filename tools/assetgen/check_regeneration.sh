#!/bin/sh
# Regenerates every asset into a scratch folder and fails if anything differs from the
# committed files (the generators are byte-stable: no timestamps, repeatable noise).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
assets="$here/../../assets"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
/usr/bin/python3 "$here/generate.py" --out "$scratch"
diff -r "$assets" "$scratch"
