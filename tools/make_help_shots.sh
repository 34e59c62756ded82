#!/bin/sh
# Renders the help pages' pictures from the program itself, off-screen, into
# data/help/images/. Usage: tools/make_help_shots.sh [BUILD_FOLDER]
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$here/build"}
[ -f "$build/CMakeCache.txt" ] || cmake -S "$here" -B "$build" -G Ninja
cmake --build "$build" -j1 --target pinzo-help-shots
images="$here/data/help/images"
mkdir -p "$images"
# Every picture comes anew; one the program no longer makes must not linger.
rm -f "$images"/*.png
QT_QPA_PLATFORM=offscreen "$build/pinzo-help-shots" "$here/data/sample.txt" "$images"
