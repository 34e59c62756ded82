#!/usr/bin/env bash
# The lifetime view of the largest book (list pass and statistics pass:
# pinzo-cli stats minus pinzo-cli check) against the floor, a program that
# only reads the file and holds its lines, each minus its cost on an empty
# book; and, when the probe is built, the start-up with the largest book
# against a start-up with an empty one; and, when the interaction probe is
# built, what each thing a user does in the window costs, on the largest
# book and on the sample: the probe with the action minus the probe with
# none.
#
# Instructions are counted with callgrind when valgrind is installed; the
# times are Google Benchmark medians of the same passes in one process.
#
#   bench/view_cost.sh [BUILD_DIR]        (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}

need=("$build/cli/pinzo-cli" "$build/bench/pinzo-make-book" "$build/bench/pinzo-read-lines")
for tool in "${need[@]}"; do
  if [ ! -x "$tool" ]; then
    echo "missing $tool; build it first:" >&2
    echo "  cmake --build $build --target pinzo-cli pinzo-make-book pinzo-read-lines statistics_bench" >&2
    exit 1
  fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
largest=$work/largest.txt
empty=$work/empty.txt
"$build/bench/pinzo-make-book" largest "$largest"
: >"$empty"

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b == 0) print "-"; else printf "%.2fx", a / b }'; }

if command -v valgrind >/dev/null; then
  # Instructions of one run of a program, its output thrown away.
  ir() {
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null |
      sed -n 's/^==[0-9]*== Collected : //p'
  }
  today=(--today 2026-12-13)  # the same view whatever the date
  read_l=$(ir "$build/bench/pinzo-read-lines" "$largest")
  read_e=$(ir "$build/bench/pinzo-read-lines" "$empty")
  stats_l=$(ir "$build/cli/pinzo-cli" stats "$largest" "${today[@]}")
  check_l=$(ir "$build/cli/pinzo-cli" check "$largest")
  stats_e=$(ir "$build/cli/pinzo-cli" stats "$empty" "${today[@]}")
  check_e=$(ir "$build/cli/pinzo-cli" check "$empty")
  floor=$((read_l - read_e))
  view=$((stats_l - check_l - (stats_e - check_e)))
  echo "instructions (callgrind), each minus its cost on an empty book"
  printf '  %-44s %12d\n' "floor: read the file and hold its lines" "$floor"
  printf '  %-44s %12d  %s the floor\n' "lifetime view: stats minus check" "$view" "$(ratio "$view" "$floor")"
  probe=$build/bench/pinzo-startup-probe
  if [ -x "$probe" ]; then
    start_l=$(QT_QPA_PLATFORM=offscreen ir "$probe" "$largest")
    start_e=$(QT_QPA_PLATFORM=offscreen ir "$probe")
    printf '  %-44s %12d\n' "start-up with an empty book" "$start_e"
    printf '  %-44s %12d  %s the empty start-up\n' "start-up with the largest book" "$start_l" \
      "$(ratio "$start_l" "$start_e")"
  else
    echo "  start-up: $probe is not built"
  fi
  interaction=$build/bench/pinzo-interaction-probe
  if [ -x "$interaction" ]; then
    # Millions of instructions: one frame is about 40 M.
    echo "each interaction in the window: the probe with it minus the probe with none (M instructions)"
    printf '  %-12s %12s %12s\n' action largest sample
    declare -A none
    for book in largest sample; do
      file=$largest
      [ "$book" = sample ] && file=data/sample.txt
      for base in none none-year; do
        none[$book.$base]=$(QT_QPA_PLATFORM=offscreen ir "$interaction" "$file" "$base")
      done
    done
    for action in open-edit edit-ok tab db sort memo-list save html-file prev browse; do
      base=none
      [ "$action" = prev ] && base=none-year  # from the year view: the lifetime view has no period before it
      line=$(printf '  %-12s' "$action")
      for book in largest sample; do
        file=$largest
        [ "$book" = sample ] && file=data/sample.txt
        with=$(QT_QPA_PLATFORM=offscreen ir "$interaction" "$file" "$action")
        line+=$(awk -v a="$with" -v b="${none[$book.$base]}" 'BEGIN { printf " %12.1f", (a - b) / 1e6 }')
      done
      echo "$line"
    done
  else
    echo "  interactions: $interaction is not built"
  fi
else
  echo "instructions: valgrind is not installed (apt-get install valgrind)"
fi

bench=$build/bench/statistics_bench
if [ -x "$bench" ]; then
  csv=$("$bench" --benchmark_filter='ReadAndHoldLines|ListAndStatisticsPass' --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null)
  median() { echo "$csv" | awk -F, -v n="\"$1_median\"" '$1 == n { print $3 }'; }
  floor_l=$(median BM_Baseline_ReadAndHoldLinesLargestBook)
  floor_e=$(median BM_Baseline_ReadAndHoldLinesEmptyBook)
  view_l=$(median BM_LifetimeListAndStatisticsPass)
  view_e=$(median BM_EmptyBookListAndStatisticsPass)
  echo "time (Google Benchmark medians of 5, microseconds), each minus its time on an empty book"
  awk -v fl="$floor_l" -v fe="$floor_e" -v vl="$view_l" -v ve="$view_e" 'BEGIN {
    printf "  %-44s %12.1f\n", "floor: read the file and hold its lines", fl - fe
    printf "  %-44s %12.1f  %.2fx the floor\n", "lifetime view: list and statistics pass", vl - ve, (vl - ve) / (fl - fe)
  }'
else
  echo "time: $bench is not built"
fi
