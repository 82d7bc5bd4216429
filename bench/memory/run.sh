#!/usr/bin/env bash
# Peak memory of the English route: in a window under Xvfb with music and sound on, beside a
# bare SDL window with a renderer (goal: at most 1.3 times as much), and headless (goal: at most
# 25 MiB). Xvfb has no sound card: the window's run mixes into SDL's dummy audio device (the
# mixer decodes and mixes as with a real one) unless SDL_AUDIODRIVER names another.
#   bench/memory/run.sh [BUILD_DIR] [RUNS] [json]
# Prints one row per figure: name, min / median / max, goal, holds; with "json", the runs in
# Google Benchmark's JSON form instead, for scripts/bench.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${1:-$root/build}"
runs="${2:-5}"
format="${3:-table}"
bin="$build/bench/gloamreach_memory_bench"
route="$root/tests/app/english_route.txt"
assets="$root/assets"
screen="1920x1080x24"
[ -x "$bin" ] || { echo "build the benchmarks first: $bin is missing" >&2; exit 2; }

peak() {  # MODE... -> KiB
    "$@" 2>/dev/null | awk '/peak_kib/ { print $3 }'
}
window=() bare=() headless=() ratio=()
for ((i = 0; i < runs; i++)); do
    w=$(SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" xvfb-run -a -s "-screen 0 $screen" \
        "$bin" window "$route" "$assets" | awk '/peak_kib/ { print $3 }')
    b=$(xvfb-run -a -s "-screen 0 $screen" "$bin" bare | awk '/peak_kib/ { print $3 }')
    h=$(peak "$bin" headless "$route" "$assets")
    [ -n "$w" ] && [ -n "$b" ] && [ -n "$h" ] || { echo "a run failed" >&2; exit 1; }
    window+=("$w") bare+=("$b") headless+=("$h")
    ratio+=("$(awk -v w="$w" -v b="$b" 'BEGIN { printf "%.3f", w / b }')")
done

stats() {  # values... -> "min / median / max"
    printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END {
        m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        printf "%s / %s / %s", v[1], m, v[NR] }'
}
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END {
    print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
mib() { printf '%s\n' "$@" | awk '{ printf "%.1f\n", $1 / 1024 }'; }

if [ "$format" = json ]; then
    {
        echo '{"benchmarks": ['
        for ((i = 0; i < runs; i++)); do
            [ "$i" -gt 0 ] && echo ','
            printf '{"name": "BM_RouteMemoryInAWindowOverBare", "run_type": "iteration", "real_time": 0, "time_unit": "ns", "ratio": %s, "window_mib": %s, "bare_mib": %s},\n' \
                "${ratio[$i]}" "$(mib "${window[$i]}")" "$(mib "${bare[$i]}")"
            printf '{"name": "BM_RouteMemoryHeadless", "run_type": "iteration", "real_time": 0, "time_unit": "ns", "peak_mib": %s}' \
                "$(mib "${headless[$i]}")"
        done
        echo ']}'
    }
    exit 0
fi

r=$(median "${ratio[@]}")
h=$(median "$(mib "${headless[@]}")")
printf '%-46s | %-26s | %-8s | %s\n' "figure" "measured (min / median / max)" "goal" "holds"
printf '%-46s | %-26s | %-8s | %s\n' "route in a window, peak MiB" "$(stats $(mib "${window[@]}"))" "" ""
printf '%-46s | %-26s | %-8s | %s\n' "bare SDL window + renderer, peak MiB" "$(stats $(mib "${bare[@]}"))" "" ""
printf '%-46s | %-26s | %-8s | %s\n' "route in a window / bare window" "$(stats "${ratio[@]}")" "<= 1.3" \
    "$(awk -v r="$r" 'BEGIN { print (r <= 1.3) ? "yes" : "no" }')"
printf '%-46s | %-26s | %-8s | %s\n' "route headless, peak MiB" "$(stats $(mib "${headless[@]}"))" "<= 25" \
    "$(awk -v h="$h" 'BEGIN { print (h <= 25) ? "yes" : "no" }')"
