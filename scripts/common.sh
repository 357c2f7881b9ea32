# Shared by scripts/run, scripts/test and scripts/bench: install what the machine lacks, configure and build.
# Sourced, not run.

KW_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

kw_as_root() {
  if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi
}

# Installs what scripts/packages.txt lists; with a group name, only that group's lines ("@group package"),
# which the plain call leaves out.
kw_install_packages() {
  local group=${1:-}
  local missing=()
  local pkg
  while read -r pkg; do
    [ -z "$pkg" ] && continue
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$pkg")
    fi
  done < <(sed -e 's/#.*//' "$KW_ROOT/scripts/packages.txt" |
           awk -v group="$group" '{ if (group == "") { if ($1 !~ /^@/) print $1 } else if ($1 == "@" group) print $2 }')
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    kw_as_root env DEBIAN_FRONTEND=noninteractive apt-get update -q
    kw_as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
  fi
}

# As kw_install_packages, but only when scripts/packages.txt changed since the last check that passed
# here: asking dpkg about every package takes seconds that a person restarting the program should not wait.
kw_install_packages_when_changed() {
  local stamp="$KW_ROOT/build-run/.packages-checked"
  local sum
  sum=$(sha256sum "$KW_ROOT/scripts/packages.txt" | cut -d' ' -f1)
  if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$sum" ]; then
    return 0
  fi
  kw_install_packages
  mkdir -p "$(dirname "$stamp")"
  echo "$sum" >"$stamp"
}

# How many jobs a build or a test run may use: KW_JOBS when set (a machine shared with other work), else
# every core.
kw_jobs() {
  echo "${KW_JOBS:-$(nproc)}"
}

kw_ccache_env() {
  export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
  # Paths relative to the checkout, so another clone of the same sources reuses the cache.
  export CCACHE_BASEDIR="$KW_ROOT"
  export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
  export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"
}

# Configures and builds the tree the tests run in, build/: ASan and UBSan at -O1 -g0; only the target
# KW_BUILD_TARGET when set.
kw_build() {
  kw_ccache_env
  local dir="${KW_BUILD_DIR:-$KW_ROOT/build}"
  cmake -S "$KW_ROOT" -B "$dir" -G Ninja -DKW_SANITIZE=ON \
        -DCMAKE_BUILD_TYPE= -DCMAKE_C_FLAGS="-O1 -g0" -DCMAKE_CXX_FLAGS="-O1 -g0" "$@" >/dev/null
  cmake --build "$dir" -j "$(kw_jobs)" ${KW_BUILD_TARGET:+--target "$KW_BUILD_TARGET"}
}

# Configures and builds build-tsan: only the thread tests and the libraries they use, under
# ThreadSanitizer.
kw_build_tsan() {
  kw_ccache_env
  local dir="$KW_ROOT/build-tsan"
  cmake -S "$KW_ROOT" -B "$dir" -G Ninja -DKW_TSAN=ON \
        -DCMAKE_BUILD_TYPE= -DCMAKE_C_FLAGS="-O1 -g0" -DCMAKE_CXX_FLAGS="-O1 -g0" >/dev/null
  cmake --build "$dir" -j "$(kw_jobs)"
}

kw_tsan_env() {
  export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$KW_ROOT/scripts/tsan.supp:${TSAN_OPTIONS:-}"
}

# Configures and builds the tree a person runs, build-run/: optimised, with debug information, no
# sanitizers, no tests.
kw_build_run() {
  kw_ccache_env
  local dir="$KW_ROOT/build-run"
  # A configured tree reconfigures itself when a CMakeLists.txt changes; configuring again costs seconds.
  if [ ! -f "$dir/build.ninja" ] || [ $# -gt 0 ]; then
    cmake -S "$KW_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKW_TESTS=OFF -DKW_BENCH=OFF \
          "$@" >/dev/null
  fi
  cmake --build "$dir" -j "$(kw_jobs)"
}

kw_sanitizer_env() {
  export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1:detect_odr_violation=0:${ASAN_OPTIONS:-}"
  export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:${UBSAN_OPTIONS:-}"
  export LSAN_OPTIONS="suppressions=$KW_ROOT/scripts/lsan.supp:print_suppressions=0:${LSAN_OPTIONS:-}"
}
