#!/usr/bin/env bash
# Installs what is missing, builds, and then starts the program (run), runs
# every test (test), or builds and tests the Windows programs under wine and
# packs them as a zip (windows). Works as root and as a user with sudo.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=${1:-}
case "$mode" in
  run|test|windows) ;;
  *) echo "usage: $0 run|test|windows" >&2; exit 64 ;;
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

# The Windows cross build, run under wine: with the Qt for Windows the whole
# program and every test in build-winqt, else core/, cli/ and their tests in
# build-win.
windows_packages=(g++-mingw-w64-x86-64-posix wine wine64 googletest)
windows=no
if [ "$mode" != run ]; then
  missing=()
  for p in "${windows_packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  if [ ${#missing[@]} -eq 0 ] || install "${missing[@]}"; then
    windows=yes
  elif [ "$mode" = windows ]; then
    echo "=== apt-get could not install ${missing[*]} ===" >&2
    exit 1
  fi
fi
qt_windows=${PINZO_QT_WINDOWS:-$HOME/.cache/pinzo/qt-6.4.2-mingw64}
export PINZO_QT_WINDOWS=$qt_windows
windows_qt=no
if [ "$mode" = windows ]; then
  ./tools/build-qt-windows.sh
  windows_qt=yes
elif [ "$windows" = yes ] && [ -f "$qt_windows/.pinzo-qt-ready" ]; then
  # A Qt made or unpacked before (./tools/setup.sh windows): the window and
  # dialog tests run under wine as well. A clean machine has none, and its
  # test run does not grow.
  windows_qt=yes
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
if [ "$mode" = windows ]; then
  # The tool bar pictures for a Qt without SVG are drawn here.
  cmake --build build -j "$jobs" --target pinzo-render-icon
else
  cmake --build build -j "$jobs"
fi

if [ "$mode" = run ]; then
  exec ./build/app/pinzo
fi

if [ "$mode" = test ]; then
  (cd build && ctest --output-on-failure -j "$jobs")
fi

if [ "$windows" = yes ]; then
  started=$SECONDS
  if [ "$windows_qt" = yes ]; then
    win=build-winqt
    cmake -S . -B $win -G Ninja -DCMAKE_TOOLCHAIN_FILE="$qt_windows/lib/cmake/Qt6/qt.toolchain.cmake" \
      -DCMAKE_BUILD_TYPE=Release -DPINZO_BENCH=OFF -DPINZO_ICON_RENDERER="$PWD/build/packaging/pinzo-render-icon" \
      "${launcher[@]}"
  else
    win=build-win
    cmake -S . -B $win -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release \
      -DPINZO_CORE_ONLY=ON -DPINZO_BENCH=OFF "${launcher[@]}"
  fi
  cmake --build $win -j "$jobs"
  built=$SECONDS
  # A wine prefix of the build's own, made (again) unless it runs a program;
  # its server is stopped again when the tests end.
  if ! ./tools/wine_prefix.sh "$PWD/$win/wine"; then
    echo "=== Windows step FAILED before any test: wine cannot run programs in $win/wine ===" >&2
    exit 1
  fi
  export WINEPREFIX="$PWD/$win/wine" WINEDEBUG=-all
  if [ "$windows_qt" = yes ]; then
    # The window tests draw off-screen, which takes its fonts from a folder:
    # a Japanese one in the prefix's. wine hands no QT_ variable from here to
    # a Windows program; the prefix's own environment does.
    cp /usr/share/fonts/opentype/ipafont-gothic/ipag*.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
    wine reg add 'HKCU\Environment' /v QT_QPA_PLATFORM /d offscreen /f >/dev/null 2>&1
    wine reg add 'HKCU\Environment' /v QT_QPA_FONTDIR /d 'C:\windows\Fonts' /f >/dev/null 2>&1
  fi
  # A start under wine fails now and then (error 1359) while its server
  # restarts: a test program that fails is given one more run.
  status=0
  (cd $win && ctest --output-on-failure -j "$jobs" --repeat until-pass:2) || status=$?
  wineserver -k 2>/dev/null || true
  unset WINEPREFIX WINEDEBUG
  echo "Windows: cross build $((built - started)) s, tests under wine $((SECONDS - built)) s"
  [ "$status" -eq 0 ] || exit "$status"
  if [ "$windows_qt" = no ]; then
    echo "Windows window and dialog tests SKIPPED: no Qt for Windows at $qt_windows (./tools/setup.sh windows makes it, or set PINZO_QT_WINDOWS)"
  fi
  if [ "$mode" = windows ]; then
    (cd $win && cpack -G ZIP >/dev/null)
    for zip in $win/pinzo-*-windows-x64.zip; do echo "Windows: $zip ($(du -h "$zip" | cut -f1))"; done
    exit 0
  fi
else
  echo "=== Windows cross build SKIPPED: apt-get could not install ${missing[*]} ===" >&2
fi

# Everything but the benchmarks once more under AddressSanitizer and UBSan,
# the window and dialog tests off-screen. Unoptimised and without debug
# information: it compiles in about half the time of -O1 -g, and the reports
# still name the functions.
# GCC 12's LeakSanitizer keeps its own record of the thread-local blocks of
# libraries loaded later (the image plugins); that record can go stale and
# its leak check then crashes at exit. Without it the blocks of the libraries
# loaded at start are still searched.
export ASAN_OPTIONS=detect_leaks=1:intercept_tls_get_addr=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O0 \
  -DPINZO_CORE_ONLY=OFF -DPINZO_SANITIZE=ON -DPINZO_BENCH=OFF "${launcher[@]}"
cmake --build build-asan -j "$jobs"
(cd build-asan && ctest --output-on-failure -j "$jobs")
