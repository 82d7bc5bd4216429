#!/bin/bash
# Checks that a music loop joins without a seam.
#
# Prints sox stats of the last and the first 50 ms (their levels should
# match), then compares a click detector (a steep high-pass, whose peak jumps
# at any discontinuity) across the join with the same detector across an
# ordinary stretch in the middle of the clip. A seamless loop shows about
# the same peak at the join as in the middle.
#
# Needs: sox libsox-fmt-all. Usage: check_seam.sh [assets/Audio/music_loop.ogg]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
clip=${1:-$here/../../assets/Audio/music_loop.ogg}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

len=$(soxi -D "$clip")
sox "$clip" -b 32 -e floating-point "$work/all.wav"
sox "$work/all.wav" "$work/tail.wav" trim "$(awk -v l="$len" 'BEGIN { print l - 0.05 }')"
sox "$work/all.wav" "$work/head.wav" trim 0 0.05
sox "$work/tail.wav" "$work/head.wav" "$work/join.wav"
mid=$(awk -v l="$len" 'BEGIN { print l / 2 - 0.05 }')
sox "$work/all.wav" "$work/mid.wav" trim "$mid" 0.1

level() { sox "$1" -n stats 2>&1 | awk -v w="$2" '/^(DC offset|Pk lev dB|RMS lev dB|RMS Tr dB)/ { printf "  %-6s %s\n", w, $0 }'; }
echo "last 50 ms / first 50 ms (overall, left, right):"
level "$work/tail.wav" last
level "$work/head.wav" first

click() { sox "$1" -n highpass 9000 highpass 9000 stats 2>&1 | awk '/^Pk lev dB/ { print $4 }'; }
j=$(click "$work/join.wav"); m=$(click "$work/mid.wav")
echo "click detector peak (dB): across the join $j, in the middle $m"
awk -v j="$j" -v m="$m" 'BEGIN { if (j - m > 3) { print "SEAM: the join stands out"; exit 1 } print "no seam" }'
