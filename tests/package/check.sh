#!/usr/bin/env bash
# Checks the built packages as a distribution would: the desktop entry and the metainfo
# validate, lintian finds no error or warning, and the game unpacked into a scratch root
# (out of reach of the source tree's assets) passes level 1 headless, and refuses clearly
# to start once its data is gone.
#   tests/package/check.sh DIR   (DIR holds cragtrek_*.deb and cragtrek-data_*.deb)
set -uo pipefail
out=${1:?usage: check.sh DIR}
source_tree=$(cd "$(dirname "$0")/../.." && pwd)
game_deb=$(ls "$out"/cragtrek_*.deb)
data_deb=$(ls "$out"/cragtrek-data_*.deb)
app_id=com.quillmere.cragtrek

passed=0
failed=0
step() {
  local name=$1
  shift
  echo "== $name"
  if "$@"; then
    passed=$((passed + 1))
  else
    echo "FAILED: $name"
    failed=$((failed + 1))
  fi
}

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$game_deb" "$root"
dpkg-deb -x "$data_deb" "$root"
game="$root/usr/games/cragtrek"
data="$root/usr/share/games/cragtrek"
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen

plays_level_1() {
  local line
  line=$(cd "$root" && "$game" --headless --autoplay --level 1 --seed 1 --data-dir "$root/save" 2>/dev/null)
  echo "$line"
  [[ "$line" == "result level=1 outcome=pass "* ]]
}

names_no_build_path() {
  # The game must find its data from where it is, never from where it was built.
  ! grep -q -F -e "$source_tree" -e "$out" "$game"
}

refuses_without_data() {
  mv "$data/sd" "$data/sd-gone"
  local text status
  text=$("$game" --headless --level 1 --data-dir "$root/save" 2>&1)
  status=$?
  mv "$data/sd-gone" "$data/sd"
  echo "$text" | head -3
  [ "$status" -eq 1 ] && [[ "$text" == *"data in $data is incomplete"*"missing: sd/"* ]]
}

step "desktop-file-validate" desktop-file-validate "$root/usr/share/applications/$app_id.desktop"
step "appstreamcli validate" appstreamcli validate --no-net "$root/usr/share/metainfo/$app_id.metainfo.xml"
step "lintian" lintian --fail-on error,warning --info "$game_deb" "$data_deb"
step "the unpacked game passes level 1" plays_level_1
step "the executable names no build path" names_no_build_path
step "without its data it says what is missing" refuses_without_data

echo "package: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
