#!/usr/bin/env bash
# Usage: tools/wine_prefix.sh PREFIX
# Leaves PREFIX a complete wine prefix that runs programs, making it anew when
# it is not. A prefix is trusted only once a program ran in it: wineboot can
# return while the server is still filling the prefix, and a run killed then
# leaves a folder that looks made but cannot load kernel32.dll.
set -uo pipefail

prefix=${1:?usage: tools/wine_prefix.sh PREFIX}
mark="$prefix/.pinzo-prefix-ready"
log="$prefix.log"
export WINEPREFIX="$prefix" WINEDEBUG=-all
# No Mono or Gecko installer: the tests need neither, and the installer would
# wait for a network that is not there.
export WINEDLLOVERRIDES="mscoree,mshtml="

runs_a_program() {
  local out
  out=$(timeout 120 wine cmd /c echo pinzo-wine-ok 2>>"$log" | tr -d '\r')
  [ "$out" = pinzo-wine-ok ]
}

make_prefix() {
  # A server left by a killed run may still hold the old prefix open.
  wineserver -k 2>/dev/null || true
  rm -rf "$prefix"
  echo "wine: making the prefix $prefix" >&2
  timeout 600 wineboot -i >>"$log" 2>&1
  timeout 600 wineserver -w
}

mkdir -p "$(dirname "$prefix")"
: >"$log"
if [ -f "$mark" ] && runs_a_program; then
  exit 0
fi
for attempt in 1 2; do
  make_prefix
  if runs_a_program; then
    timeout 600 wineserver -w
    touch "$mark"
    exit 0
  fi
  echo "wine: the prefix $prefix does not run programs (attempt $attempt of 2)" >&2
done
echo "wine itself does not work: a new prefix $prefix, made twice, cannot run" \
  "wine's own cmd.exe. Last lines wine wrote ($log):" >&2
tail -n 5 "$log" | sed 's/^/  /' >&2
exit 1
