#!/bin/sh
# Regenerates every asset and the desktop icons into a scratch folder and fails if anything
# differs from the committed files (the generators are byte-stable: no timestamps,
# repeatable noise).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
repo="$here/../.."
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
/usr/bin/python3 "$here/generate.py" --out "$scratch/assets" --icons "$scratch/icons"
diff -r "$repo/assets" "$scratch/assets"
diff -r "$repo/dist/icons" "$scratch/icons"
