#!/usr/bin/env bash
# The browser benchmark (scripts/bench --web [RUNS]): builds the site (scripts/web) and a bare
# SDL page with the same toolchain and libraries, runs bench/web/run.mjs on both and prints
# each figure with its goal. GLOAMREACH_SITE measures another built site instead (for
# comparisons; GLOAMREACH_BENCH_NO_VALIDATORS=1 serves it without ETags, as it once was).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
runs="${1:-3}"
[[ "$runs" =~ ^[0-9]+$ ]] || { echo "bench/web/run.sh: RUNS must be a number" >&2; exit 2; }
out="$root/build-web"

if [ -z "${GLOAMREACH_SITE:-}" ]; then
    "$root/scripts/web" >&2
fi
site="${GLOAMREACH_SITE:-$out/site}"

# The yardstick: a window, a renderer and one cleared frame, linked with the same SDL.
acorn="$(dpkg -L node-acorn | grep -m1 '/acorn/package.json$')"
export NODE_PATH="$(dirname "$(dirname "$acorn")")${NODE_PATH:+:$NODE_PATH}"
deps="$("$root/scripts/web-deps")"
bare="$out/bare"
mkdir -p "$bare"
emcc -O2 "$root/bench/web/bare_sdl.c" -I"$deps/include/SDL2" "$deps/lib/libSDL2.a" \
    -sENVIRONMENT=web -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2 -o "$bare/bare.js"
cp "$root/bench/web/bare.html" "$bare/"

# puppeteer-core as the browser tests pin it.
tests="$root/tests/web"
stamp="$tests/node_modules/.gloamreach-lock"
lock="$(sha256sum "$tests/package-lock.json" | cut -c1-64)"
if [ "$(cat "$stamp" 2>/dev/null)" != "$lock" ]; then
    (cd "$tests" && npm ci --no-audit --no-fund --loglevel=error) >&2
    echo "$lock" >"$stamp"
fi

echo "running the browser benchmark ($runs runs)..." >&2
figures="$(node "$root/bench/web/run.mjs" "$site" "$bare" "$runs")"
python3 - "$figures" <<'PY'
import json, statistics, sys

values = json.loads(sys.argv[1])
# name | goal | figure (the value's unit in the figure's name)
rows = """
bytes_tappable_mb             | <= 2.5 | first visit: bytes until the menu is tappable (MB)
bytes_total_mb                | <= 6   | first visit: bytes in total, the offline copy's fill included (MB)
urls_twice                    | <= 0   | first visit: URLs whose body was fetched twice
first_frame_ms                | -      | first frame on 4G, CPU x4 (ms)
bare_first_frame_ms           | -      | bare SDL page's first frame on 4G, CPU x4 (ms)
first_frame_ratio             | <= 2   | first frame / bare SDL page's
tappable_after_frame_s        | <= 4   | first visit: menu tappable after the first frame, splash aside (s)
second_first_frame_ms         | -      | second visit: first frame (ms)
second_tappable_after_frame_s | <= 1.5 | second visit: menu tappable after the first frame, splash aside (s)
second_bytes_mb               | -      | second visit: bytes over the link (MB)
"""
table = [("figure", "min", "median", "max", "goal", "holds")]
for line in rows.strip().splitlines():
    name, goal, figure = [part.strip() for part in line.split("|")]
    found = values.get(name, [])
    if not found:
        table.append((figure, "-", "-", "-", goal, "not measured"))
        continue
    median = statistics.median(found)
    holds = "-"
    if goal != "-":
        op, target = goal.split()
        holds = "yes" if (median <= float(target) if op == "<=" else median >= float(target)) else "no"
    table.append((figure, *("%.4g" % v for v in (min(found), median, max(found))), goal, holds))
widths = [max(len(r[i]) for r in table) for i in range(6)]
for k, r in enumerate(table):
    print("| " + " | ".join(c.ljust(w) for c, w in zip(r, widths)) + " |")
    if k == 0:
        print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
PY
