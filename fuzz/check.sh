#!/usr/bin/env bash
# Runs a fuzz target over its seeds, then over a fixed number of new inputs made from them with
# a fixed seed, so the run is the same every time: check.sh FUZZER TARGET [RUNS]
# An input that fails is kept in ./failed-TARGET/ (the test's working folder).
. "$(dirname "${BASH_SOURCE[0]}")/../scripts/on-error.bash"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
fuzzer="$1"
target="$2"
. "$here/options.sh"
runs="${3:-$(fuzz_test_runs "$target")}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$here/seeds.sh" "$target" "$work/corpus"
seeds="$(find "$work/corpus" -type f | wc -l)"
mkdir -p "$work/artifacts" "$work/tmp"
# shellcheck disable=SC2046
if ! TMPDIR="$work/tmp" "$fuzzer" -seed=1 -runs=$((seeds + runs)) -timeout=30 -print_final_stats=1 \
        -dict="$here/dict/$target.dict" -artifact_prefix="$work/artifacts/" \
        $(fuzz_options "$target") "$work/corpus" 2>"$work/log"; then
    tail -60 "$work/log" >&2
    rm -rf "failed-$target"
    cp -r "$work/artifacts" "failed-$target"
    echo "check.sh: $target failed; the input is kept in $(pwd)/failed-$target" >&2
    exit 1
fi
grep -E '^stat::number_of_executed_units|^#[0-9]+ *DONE' "$work/log" || true
# A target cleans up after itself: a long campaign must not fill the disk.
if [ -n "$(ls -A "$work/tmp")" ]; then
    echo "check.sh: $target left files in its temporary folder:" $(ls -A "$work/tmp") >&2
    exit 1
fi
