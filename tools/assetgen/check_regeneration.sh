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
# The proof runs are made by tools/proofs from the game itself, not by these generators.
diff -r --exclude=proofs "$repo/assets" "$scratch/assets"
diff -r "$repo/dist/icons" "$scratch/icons"
