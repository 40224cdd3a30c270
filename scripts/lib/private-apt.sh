# A private apt: its own lists, cache, status and sources (taken from the host's own
# configured sources at run time), so that fetching never changes the host's package set
# or its apt state. Sourced by the scripts that fetch Debian packages.
#
#   private_apt_init DIR TYPE [ARCH]   TYPE is deb or deb-src; ARCH a Debian architecture
#   private_apt ARGS...                apt-get with that configuration

# Writes the host's enabled binary sources again as TYPE entries.
_private_apt_sources() {
  local type=$1 arch=$2 f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    # deb822 stanzas: keep enabled binary ones, retype them, pin the architecture.
    awk -v type="$type" -v arch="$arch" '
      function flush() {
        if (stanza != "" && isdeb && enabled) {
          printf "Types: %s\n%s", type, stanza
          if (arch != "") printf "Architectures: %s\n", arch
          printf "\n"
        }
        stanza = ""; isdeb = 0; enabled = 1
      }
      BEGIN { enabled = 1 }
      /^[ \t]*#/ { next }
      /^[ \t]*$/ { flush(); next }
      tolower($1) == "types:" { for (i = 2; i <= NF; i++) if ($i == "deb") isdeb = 1; next }
      tolower($1) == "enabled:" { if (tolower($2) == "no") enabled = 0; next }
      tolower($1) == "architectures:" { next }
      { stanza = stanza $0 "\n" }
      END { flush() }' "$f"
  done
}

_private_apt_one_line() {
  local type=$1 arch=$2 f
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    awk -v type="$type" -v arch="$arch" '
      $1 == "deb" {
        rest = substr($0, index($0, "deb") + 3)
        if (arch != "") {
          if (rest ~ /^[ \t]*\[/) sub(/\[/, "[arch=" arch " ", rest)
          else rest = " [arch=" arch "]" rest
        }
        print type rest
      }' "$f"
  done
}

private_apt_init() {
  PRIVATE_APT_DIR=$1
  local type=$2 arch=${3:-}
  mkdir -p "$PRIVATE_APT_DIR"/{lists/partial,archives/partial,sources.list.d}
  : > "$PRIVATE_APT_DIR/status"
  _private_apt_sources "$type" "$arch" > "$PRIVATE_APT_DIR/sources.list.d/host.sources"
  _private_apt_one_line "$type" "$arch" > "$PRIVATE_APT_DIR/sources.list"
  PRIVATE_APT_OPTS=(
    -o "Dir::State::Lists=$PRIVATE_APT_DIR/lists"
    -o "Dir::State::status=$PRIVATE_APT_DIR/status"
    -o "Dir::Cache=$PRIVATE_APT_DIR"
    -o "Dir::Cache::archives=$PRIVATE_APT_DIR/archives"
    -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache="
    -o "Dir::Etc::sourcelist=$PRIVATE_APT_DIR/sources.list"
    -o "Dir::Etc::sourceparts=$PRIVATE_APT_DIR/sources.list.d"
    -o "APT::Get::List-Cleanup=0"
    -o "APT::Sandbox::User=root"
  )
  if [ -n "$arch" ]; then
    PRIVATE_APT_OPTS+=(-o "APT::Architecture=$arch" -o "APT::Architectures=$arch")
  fi
}

private_apt() {
  apt-get -q "${PRIVATE_APT_OPTS[@]}" "$@"
}
