#!/bin/sh
# Usage: cmake/wine_run.sh DLL_FOLDER... -- PROGRAM.exe [ARGUMENTS]
# Runs a Windows program under wine with the given folders on its DLL
# search path.
path=
while [ $# -gt 0 ] && [ "$1" != -- ]; do
  path="$path${path:+;}Z:$(printf '%s' "$1" | tr / '\\')"
  shift
done
[ "${1:-}" = -- ] && shift
# Without wine32 the wine wrapper prints a hint on every start; it is not
# needed for 64-bit programs.
WINEDEBUG=${WINEDEBUG:--all} WINEPATH="$path" exec wine "$@"
