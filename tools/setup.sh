#!/usr/bin/env bash
# Installs what is missing, builds, and then starts the program (run) or
# runs every test (test). Works as root and as a user with sudo.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=${1:-}
case "$mode" in
  run|test) ;;
  *) echo "usage: $0 run|test" >&2; exit 64 ;;
esac

packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-svg-dev qt6-translations-l10n
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-ipafont xvfb xauth ccache
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
updated=no
install() {
  if [ "$updated" = no ]; then
    "${sudo[@]}" apt-get update -q || return 1
    updated=yes
  fi
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "$@"
}
if [ ${#missing[@]} -gt 0 ]; then
  install "${missing[@]}"
fi

# The Windows cross build of core/, cli/ and their tests, run under wine.
windows_packages=(g++-mingw-w64-x86-64-posix wine wine64 googletest)
windows=yes
if [ "$mode" = test ]; then
  missing=()
  for p in "${windows_packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ] && ! install "${missing[@]}"; then
    windows=no
  fi
fi

jobs=$(nproc 2>/dev/null || echo 2)
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  # Paths below the clone count as relative, so that another clone (CI's)
  # finds what this one compiled; the cache only ever saves time.
  export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}"
cmake --build build -j "$jobs"

if [ "$mode" = run ]; then
  exec ./build/app/pinzo
fi

(cd build && ctest --output-on-failure -j "$jobs")

if [ "$windows" = yes ]; then
  started=$SECONDS
  cmake -S . -B build-win -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release \
    -DPINZO_CORE_ONLY=ON -DPINZO_BENCH=OFF "${launcher[@]}"
  cmake --build build-win -j "$jobs"
  built=$SECONDS
  # A wine prefix of the build's own, made (again) unless it runs a program;
  # its server is stopped again when the tests end.
  if ! ./tools/wine_prefix.sh "$PWD/build-win/wine"; then
    echo "=== Windows step FAILED before any test: wine cannot run programs in build-win/wine ===" >&2
    exit 1
  fi
  export WINEPREFIX="$PWD/build-win/wine" WINEDEBUG=-all
  # A start under wine fails now and then (error 1359) while its server
  # restarts: a test program that fails is given one more run.
  status=0
  (cd build-win && ctest --output-on-failure -j "$jobs" --repeat until-pass:2) || status=$?
  wineserver -k 2>/dev/null || true
  unset WINEPREFIX WINEDEBUG
  echo "Windows: cross build $((built - started)) s, tests under wine $((SECONDS - built)) s"
  [ "$status" -eq 0 ] || exit "$status"
else
  echo "=== Windows cross build SKIPPED: apt-get could not install ${missing[*]} ===" >&2
fi

# Everything but the benchmarks once more under AddressSanitizer and UBSan,
# the window and dialog tests off-screen. Unoptimised and without debug
# information: it compiles in about half the time of -O1 -g, and the reports
# still name the functions.
export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O0 \
  -DPINZO_CORE_ONLY=OFF -DPINZO_SANITIZE=ON -DPINZO_BENCH=OFF "${launcher[@]}"
cmake --build build-asan -j "$jobs"
(cd build-asan && ctest --output-on-failure -j "$jobs")
