#!/usr/bin/env bash
# Builds the Debian package and tries it as a new user would on a clean
# Debian 12: installs it with apt in a debootstrap chroot, starts pinzo as a
# new user from another folder under xvfb-run, accepts the sample, ends with
# saving and starts again from elsewhere (a screenshot of each step), and
# checks the installed files with pinzo-cli; the licence is installed, and F1
# hands the help page to xdg-open (the package recommends xdg-utils), which
# passes it on to a stand-in browser that notes what it was given.
#
#   tools/check_package.sh [BUILD_DIR] [CHROOT_DIR]
#
# Needs root (chroot, mounts); installs debootstrap and dpkg-dev if missing. The
# chroot (default /var/tmp/pinzo-bookworm) is made once and reused; remove it
# by hand to start from scratch. Screenshots and the log go to
# BUILD_DIR/package-check/. Not part of the test command: it is slow.
set -euo pipefail
cd "$(dirname "$0")/.."

build=$(realpath -m "${1:-build}")
root=$(realpath -m "${2:-/var/tmp/pinzo-bookworm}")
out=$build/package-check
[ "$(id -u)" -eq 0 ] || { echo "check_package.sh: run as root (chroot and mounts)" >&2; exit 1; }
for tool in debootstrap:debootstrap dpkg-shlibdeps:dpkg-dev; do
  command -v "${tool%%:*}" >/dev/null ||
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${tool#*:}"
done

# The mirror apt is configured with, else Debian's own.
mirror=$(grep -hoE '^(URIs:|deb) +https?://[^ ]+' /etc/apt/sources.list /etc/apt/sources.list.d/*.sources \
  /etc/apt/sources.list.d/*.list 2>/dev/null | grep -v security | head -n1 | awk '{print $2}' || true)
mirror=${mirror:-http://deb.debian.org/debian}

step() { printf '\n=== %s\n' "$*"; }

step "package (build: $build)"
cmake --build "$build" -j1
rm -f "$build"/pinzo_*.deb
(cd "$build" && cpack -G DEB)
deb=$(ls "$build"/pinzo_*.deb)
dpkg-deb --field "$deb" Package Version Depends Recommends
dpkg-deb --contents "$deb" | awk '{print $6}'

if [ ! -x "$root/usr/bin/apt-get" ]; then
  step "debootstrap bookworm from $mirror into $root"
  debootstrap --variant=minbase bookworm "$root" "$mirror"
fi

mounts=()
mounted() { mountpoint -q "$root/$1"; }
bind() {
  mkdir -p "$root/$2"
  mounted "$2" || { mount "${@:3}" "$1" "$root/$2"; mounts=("$2" "${mounts[@]}"); }
}
cleanup() {
  for m in "${mounts[@]}"; do umount -l "$root/$m" || true; done
}
trap cleanup EXIT
bind proc proc -t proc
bind sysfs sys -t sysfs
bind /dev dev --bind
bind /dev/pts dev/pts --bind
in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 "$@"; }

step "install with apt"
# Each run installs the package afresh.
in_root sh -c 'if dpkg -s pinzo >/dev/null 2>&1; then apt-get purge -y -q pinzo; fi'
cp "$deb" "$root/tmp/pinzo.deb"
cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
in_root apt-get update -q
# The package and its dependencies; the rest only drives the check.
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
  /tmp/pinzo.deb xvfb xauth imagemagick xdotool
in_root dpkg -s pinzo | grep -E '^(Status|Version|Depends|Recommends):'
# What the help needs of the recommended packages (apt installs them unless
# told not to); the input method front ends are left out of this check.
if dpkg-deb --field "$deb" Recommends | grep -qw xdg-utils; then
  in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends xdg-utils
fi

step "installed files"
for f in /usr/bin/pinzo /usr/bin/pinzo-cli /usr/share/pinzo/sample.txt /usr/share/applications/pinzo.desktop \
  /usr/share/metainfo/jp.parami.pinzo.metainfo.xml /usr/share/icons/hicolor/scalable/apps/pinzo.svg \
  /usr/share/icons/hicolor/48x48/apps/pinzo.png /usr/share/man/man1/pinzo-cli.1.gz /usr/share/man/man1/pinzo.1.gz \
  /usr/share/doc/pinzo/copyright; do
  [ -e "$root$f" ] || { echo "missing: $f" >&2; exit 1; }
  echo "ok $f"
done
ls "$root/usr/share/pinzo" "$root/usr/share/pinzo/help" 2>/dev/null || true
grep -E '^(Copyright|License):' "$root/usr/share/doc/pinzo/copyright"

step "pinzo-cli check /usr/share/pinzo/sample.txt"
in_root pinzo-cli check /usr/share/pinzo/sample.txt

step "pinzo from the menu's point of view: a user, started in another folder"
in_root sh -c 'id tester >/dev/null 2>&1 || useradd -m tester'
rm -rf "$root/home/tester/Documents" "$root/home/tester/.config" "$root/home/tester/elsewhere"
mkdir -p "$root/home/tester/elsewhere"
in_root chown -R tester:tester /home/tester
cat >"$root/tmp/session.sh" <<'EOF'
#!/bin/sh
# Inside xvfb-run, as the user: the first start with its sample offer, then
# 終了 with saving, then a start from another folder. Keys go through XTEST
# to the focused window; there is no window manager.
focus() {
  w=$(xdotool search --sync --onlyvisible --name "$1" | head -n1)
  xdotool windowfocus --sync "$w"
}
cd "$HOME/elsewhere"
pinzo >/tmp/pinzo.log 2>&1 &
pid=$!
sleep 6
import -window root /tmp/offer.png
# はい is the default button of each question.
focus "^確認$"
xdotool key Return
sleep 4
import -window root /tmp/sample.png
focus "^ピンゾー"
echo "first start: $(xdotool getwindowname "$w")"
xdotool key alt+f
sleep 1
xdotool key x
focus "^確認$"
xdotool getwindowname "$w"
xdotool key Return
wait "$pid"
echo "first start ended: $?"

cd /tmp
pinzo >>/tmp/pinzo.log 2>&1 &
pid=$!
sleep 6
import -window root /tmp/restart.png
focus "^ピンゾー"
echo "second start: $(xdotool getwindowname "$w")"
if xdotool search --onlyvisible --name "^確認$" >/dev/null; then echo "second start: a question is open"; fi
# F1: the help page goes to xdg-open, and from there to the browser.
xdotool key F1
sleep 3
import -window root /tmp/help.png
kill "$pid"
wait "$pid" 2>/dev/null || true

# The window at 150% and 200%.
for scale in 1.5 2; do
  QT_SCALE_FACTOR=$scale pinzo >>/tmp/pinzo.log 2>&1 &
  pid=$!
  sleep 6
  import -window root "/tmp/scale-$scale.png"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
done
EOF
chmod 755 "$root/tmp/session.sh"
# The stand-in browser: xdg-open without a desktop runs $BROWSER.
cat >"$root/tmp/browser.sh" <<'EOF'
#!/bin/sh
echo "$@" >>/tmp/browser.log
EOF
chmod 755 "$root/tmp/browser.sh"
rm -f "$root/tmp/browser.log"
# A window that never comes would hold xdotool --sync for ever.
rm -f "$root"/tmp/*.png
in_root timeout 180 su tester -c 'HOME=/home/tester BROWSER=/tmp/browser.sh xvfb-run -a -s "-screen 0 1920x1200x24" /tmp/session.sh' |
  tee "$root/tmp/session.log" || echo "the session did not end by itself"
echo "--- pinzo's output"
cat "$root/tmp/pinzo.log"

mkdir -p "$out"
cp "$root/tmp/session.log" "$root/tmp/pinzo.log" "$out/"
for shot in offer sample restart help scale-1.5 scale-2; do cp "$root/tmp/$shot.png" "$out/" 2>/dev/null || true; done
step "checks"
status=0
check() {
  local what=$1
  shift
  if "$@"; then echo "ok: $what"; else echo "FAILED: $what" >&2; status=1; fi
}
check "the accepted sample is a copy in ~/Documents" \
  cmp -s "$root/home/tester/Documents/sample.txt" "$root/usr/share/pinzo/sample.txt"
check "終了 saved the copy (sample.bak beside it)" test -e "$root/home/tester/Documents/sample.bak"
check "the settings remember the copy" \
  grep -qx 'ScoreFileName=/home/tester/Documents/sample.txt' "$root/home/tester/.config/ぱらみ/ピンゾー4.conf"
check "started again from another folder, the copy is open" \
  grep -qx 'second start: ピンゾー Ver.4.50 - sample.txt' "$root/tmp/session.log"
check "the second start asks nothing" bash -c "! grep -q 'a question is open' '$root/tmp/session.log'"
check "the licence is installed" grep -qx 'License: MIT' "$root/usr/share/doc/pinzo/copyright"
check "the package recommends xdg-utils" bash -c "dpkg-deb --field '$deb' Recommends | grep -qw xdg-utils"
check "F1 opened the help page in the browser through xdg-open" \
  grep -q '/usr/share/pinzo/help/' "$root/tmp/browser.log"
echo "the browser was given: $(cat "$root/tmp/browser.log" 2>/dev/null)"
shipped=$(ls "$root/usr/share/pinzo" | grep -v -e '^help$' -e '^pinzo4.html$' | tr '\n' ' ')
check "nothing was written into /usr/share/pinzo" test "$shipped" = "sample.txt "
echo "screenshots: $(ls "$out"/*.png | tr '\n' ' ')"
exit $status
