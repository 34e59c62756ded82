#!/usr/bin/env bash
# Two builds of pinzo-cli must give the same bytes: stats --rows, html,
# browse and export over every view below, for each book given (default:
# the sample and the largest generated book). For a change meant to keep
# every figure and text: build main in one folder, the change in another.
#
#   bench/compare_outputs.sh OLD_BUILD NEW_BUILD [BOOK...]
#
# Prints the number of views compared and each one that differs; exits 1
# when one does.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -lt 2 ]; then
  echo "usage: bench/compare_outputs.sh OLD_BUILD NEW_BUILD [BOOK...]" >&2
  exit 2
fi
old=$1/cli/pinzo-cli
new=$2/cli/pinzo-cli
maker=$2/bench/pinzo-make-book
shift 2
for tool in "$old" "$new"; do
  [ -x "$tool" ] || { echo "missing $tool" >&2; exit 2; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
books=("$@")
if [ ${#books[@]} -eq 0 ]; then
  [ -x "$maker" ] || { echo "missing $maker" >&2; exit 2; }
  "$maker" largest "$work/largest.txt"
  books=(data/sample.txt "$work/largest.txt")
fi

# Every period, order, sum, slot and filter option, and some of them together.
views=(
  ""
  "--tab year" "--tab month" "--tab 12m" "--tab 6m" "--tab 4m" "--tab 3m"
  "--tab year --ref 2024-03" "--tab month --ref 2025-02" "--tab month --ref 1990-01"
  "--tab year --fiscal-year" "--tab month --prev-month" "--tab 6m --close-day 15"
  "--close-day 20" "--tab 12m --close-day 25" "--tab year --close-day 30 --fiscal-year"
  "--short-period --tab 4m" "--week" "--remainder" "--week --remainder --tab month"
  "--calc next" "--calc record" "--calc next --tab year" "--calc record --order down"
  "--order ascend" "--order down" "--order down --tab 12m --week"
  "--point-step 5" "--avg-rows" "--avg-rows --calc record" "--avg-rows --calc page --order down"
  "--avg-months --tab year"
  "--center 桜" "--center 桜ヶ丘レーンズ --center-exact" "--center 桜 --center-exclude"
  "--event リーグ" "--event リーグ --event-exact --tab year" "--event リーグ --event-exclude --calc next"
  "--center 桜 --event 練習 --title 桜の練習 --db-title"
  "--select 0,2,5" "--select 1 --tab year" "--select 0,1,2,3,4,5,6,7,8,9 --calc record"
)
commands=("stats --rows" "html" "browse" "export")
compared=0
differ=0
for book in "${books[@]}"; do
  for view in "${views[@]}"; do
    for command in "${commands[@]}"; do
      # shellcheck disable=SC2086  # the view is a list of words
      set -- $command "$book" --today 2026-12-13 --no-ini $view
      if [ "$command" = export ]; then
        "$old" "$@" --output "$work/old.csv" >"$work/old.out" 2>&1 || echo "exit $?" >>"$work/old.out"
        "$new" "$@" --output "$work/new.csv" >"$work/new.out" 2>&1 || echo "exit $?" >>"$work/new.out"
        cat "$work/old.csv" >>"$work/old.out" 2>/dev/null || true
        cat "$work/new.csv" >>"$work/new.out" 2>/dev/null || true
        rm -f "$work/old.csv" "$work/new.csv"
      else
        "$old" "$@" >"$work/old.out" 2>&1 || echo "exit $?" >>"$work/old.out"
        "$new" "$@" >"$work/new.out" 2>&1 || echo "exit $?" >>"$work/new.out"
      fi
      compared=$((compared + 1))
      if ! cmp -s "$work/old.out" "$work/new.out"; then
        differ=$((differ + 1))
        echo "differs: $* ($(basename "$book"))"
      fi
    done
  done
done
echo "$compared outputs compared ($((compared / ${#commands[@]})) views, ${#commands[@]} subcommands), $differ differ"
[ "$differ" -eq 0 ]
