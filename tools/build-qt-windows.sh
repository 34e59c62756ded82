#!/usr/bin/env bash
# Usage: tools/build-qt-windows.sh
# Makes the Qt for Windows (x86_64-w64-mingw32) that the Windows build of the
# window program links against, in $PINZO_QT_WINDOWS (default
# ~/.cache/pinzo/qt-6.4.2-mingw64). A ready build beside the checkout
# (../shared/toolchains/qt-6.4.2-mingw64/qt-6.4.2-mingw64.tar.xz) is unpacked;
# otherwise Debian's qt6-base source of the installed host Qt's version is
# fetched with apt and built: about 40 minutes on two cores, resumable (a new
# run goes on where the last one stopped). The host Qt of the same version
# (qt6-base-dev, qt6-base-dev-tools) provides moc, rcc and uic.
# PINZO_QT_WINDOWS_FROM_SOURCE=1 builds from source even beside a ready build;
# PINZO_QT_WINDOWS_STOP_AFTER=configure stops before the long part.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
prefix=${PINZO_QT_WINDOWS:-$HOME/.cache/pinzo/qt-6.4.2-mingw64}
work=${PINZO_QT_WINDOWS_WORK:-$prefix-work}
ready="$prefix/.pinzo-qt-ready"
started=$SECONDS

if [ -f "$ready" ]; then
  echo "Qt for Windows: already in $prefix"
  exit 0
fi

finish() {
  touch "$ready"
  echo "Qt for Windows: $prefix ($(du -sh "$prefix" | cut -f1)), made in $((SECONDS - started)) s"
}

tarball="$repo/../shared/toolchains/qt-6.4.2-mingw64/qt-6.4.2-mingw64.tar.xz"
if [ -f "$tarball" ] && [ -z "${PINZO_QT_WINDOWS_FROM_SOURCE:-}" ]; then
  echo "Qt for Windows: unpacking $tarball"
  # Unpacked beside the place and moved in whole: a killed run leaves no
  # half a Qt where the build looks for one.
  mkdir -p "$(dirname "$prefix")"
  tmp=$(mktemp -d "$prefix.unpack.XXXXXX")
  tar -xJf "$tarball" -C "$tmp"
  rm -rf "$prefix"
  mv "$tmp/qt-6.4.2-mingw64" "$prefix"
  rmdir "$tmp"
  finish
  exit 0
fi

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
packages=(qt6-base-dev qt6-base-dev-tools g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix
          cmake ninja-build dpkg-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  "${sudo[@]}" apt-get update -q
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The source of exactly the host Qt's version: its tools generate code for
# the libraries built here.
version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
upstream=${version%-*}
src="$work/src/qt6-base-$upstream"
mkdir -p "$work"

step() { echo "Qt for Windows: $*  ($((SECONDS - started)) s)"; }

if [ ! -f "$work/.fetched" ]; then
  step "fetching the source of qt6-base $version"
  if ! apt-get source --print-uris "qt6-base=$version" >/dev/null 2>&1; then
    # A deb-src entry next to the deb one the installed host Qt came from.
    origin=$(apt-cache policy qt6-base-dev | awk '/^ \*\*\*/ {found=1; next} found && $1 ~ /^[0-9]+$/ && $2 ~ /:\/\// {print $2, $3; exit}')
    if [ -z "$origin" ]; then
      echo "Qt for Windows: apt does not say where qt6-base-dev $version came from; add a deb-src entry for it" >&2
      exit 1
    fi
    read -r uri dist <<<"$origin"
    suite=${dist%%/*} component=${dist#*/}
    # Written the way the system writes its own entry, with the same key:
    # apt refuses two entries of one address with different keys.
    signed=$(awk -v uri="$uri" 'BEGIN { RS = "" } index($0, uri) && /Types:[^\n]*deb/ {
               if (match($0, /Signed-By:[ \t]*[^\n]*/)) { s = substr($0, RSTART, RLENGTH); sub(/Signed-By:[ \t]*/, "", s); print s; exit } }' \
             /etc/apt/sources.list.d/*.sources 2>/dev/null || true)
    line=$(grep -h "^deb .*$uri" /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null | head -n 1 || true)
    if [ -n "$line" ]; then
      file=/etc/apt/sources.list.d/pinzo-qt-source.list
      entry="deb-src ${line#deb } "
      entry="${entry%% $uri*} $uri $suite $component"
    else
      file=/etc/apt/sources.list.d/pinzo-qt-source.sources
      entry=$(printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: %s\n' "$uri" "$suite" "$component")
      [ -n "$signed" ] && entry+=$'\n'"Signed-By: $signed"
    fi
    step "adding the apt entry $file:"
    echo "$entry" | sed 's/^/    /'
    echo "$entry" | "${sudo[@]}" tee "$file" >/dev/null
    if ! "${sudo[@]}" apt-get update -q; then
      # A list apt cannot read stops every later apt command: take it back.
      "${sudo[@]}" rm -f "$file"
      echo "Qt for Windows: apt refused the source entry; add a deb-src entry for $uri $suite $component by hand" >&2
      exit 1
    fi
  fi
  mkdir -p "$work/debsrc"
  (cd "$work/debsrc" && apt-get source --download-only "qt6-base=$version")
  touch "$work/.fetched"
fi

if [ ! -f "$work/.unpacked" ]; then
  step "unpacking and patching"
  rm -rf "$work/src"
  mkdir -p "$work/src"
  dpkg-source --skip-patches -x "$work"/debsrc/qt6-base_*.dsc "$src" >/dev/null
  # Debian's own patches are for Debian's build; only the fixes that are
  # Qt's own apply to Windows (security fixes, processor detection).
  for p in cve-2023-32762.diff cve-2023-32763.diff cve-2023-33285.diff \
           upstream_Add-HPPA-detection.patch upstream_Add-M68k-detection.patch cve-2023-24607.patch; do
    if [ -f "$src/debian/patches/$p" ]; then
      patch -d "$src" -p1 -s <"$src/debian/patches/$p"
    fi
  done
  # Ours: the windows plugin without Direct2D, and the network list backend
  # under mingw-w64 (missing names; a loop that never ended under wine).
  patch -d "$src" -p1 -s <"$repo/tools/qt-windows/qwindowsintegration-no-direct2d.patch"
  patch -d "$src" -p1 -s <"$repo/tools/qt-windows/networklistmanager-mingw.patch"
  touch "$work/.unpacked"
fi

if [ ! -f "$work/.configured" ]; then
  step "configuring"
  cp "$repo/tools/qt-windows/mingw-toolchain.cmake" "$work/mingw-toolchain.cmake"
  launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  # Only what the program uses: Core, Gui, Widgets, Network (and Test for its
  # window tests); the windows and offscreen platforms, the Windows styles,
  # PNG and BMP in Gui, JPEG as a plugin.
  cmake -G Ninja -S "$src" -B "$work/build" "${launcher[@]}" \
    -DCMAKE_TOOLCHAIN_FILE="$work/mingw-toolchain.cmake" \
    -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON \
    -DQT_BUILD_TESTS=OFF -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_BENCHMARKS=OFF \
    -DFEATURE_pkg_config=OFF \
    -DFEATURE_dbus=OFF -DFEATURE_sql=OFF -DFEATURE_printsupport=OFF \
    -DFEATURE_testlib=ON -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF \
    -DFEATURE_opengl=OFF -DINPUT_opengl=no -DFEATURE_vulkan=OFF \
    -DFEATURE_icu=OFF -DFEATURE_zstd=OFF -DFEATURE_ssl=OFF -DFEATURE_openssl=OFF -DFEATURE_schannel=OFF \
    -DFEATURE_direct2d=OFF -DFEATURE_direct2d1_1=OFF \
    -DFEATURE_tabletevent=OFF \
    -DTEST_networklistmanager=ON -DFEATURE_networklistmanager=ON \
    -DFEATURE_gif=OFF -DFEATURE_ico=OFF \
    -DFEATURE_freetype=ON -DFEATURE_harfbuzz=ON \
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
    -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF \
    -DFEATURE_system_pcre2=OFF -DFEATURE_system_doubleconversion=OFF \
    -DFEATURE_png=ON -DFEATURE_jpeg=ON \
    -DFEATURE_style_windows=ON -DFEATURE_style_windowsvista=ON \
    >"$work/configure.log" 2>&1 || { tail -n 30 "$work/configure.log" >&2; exit 1; }
  touch "$work/.configured"
fi

if [ "${PINZO_QT_WINDOWS_STOP_AFTER:-}" = configure ]; then
  step "configured in $work/build; stopping as asked"
  exit 0
fi

step "building (ninja keeps what is done; run again to go on)"
jobs=$(nproc 2>/dev/null || echo 2)
# One progress line instead of a thousand; the whole output is in build.log.
set +e
ninja -C "$work/build" -j "$jobs" 2>&1 | tee "$work/build.log" |
  awk '/^\[[0-9]+\/[0-9]+\]/ { printf "\r%s %s", $1, substr($0, length($1) + 2, 60); fflush() } END { print "" }'
status=${PIPESTATUS[0]}
set -e
if [ "$status" -ne 0 ]; then
  grep -m 5 -B 2 -A 8 'error\|FAILED' "$work/build.log" >&2 || tail -n 30 "$work/build.log" >&2
  echo "Qt for Windows: the build failed (whole output: $work/build.log)" >&2
  exit 1
fi
cmake --install "$work/build" >/dev/null
cp "$work/mingw-toolchain.cmake" "$prefix/mingw-toolchain.cmake"
finish
