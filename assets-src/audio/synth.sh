#!/bin/bash
# Synthesises every clip under assets/Audio from nothing but tones, noise,
# envelopes, filters and reverb.
#
# Needs (Debian): sox libsox-fmt-all     (apt-get install sox libsox-fmt-all)
# Usage: assets-src/audio/synth.sh [OUT_DIR]     (default: assets/Audio)
#
# Every sox call runs with -R, which seeds sox's noise generators with a fixed
# number, so running the script again rebuilds byte-identical files.
# A side effect: every noise source starts with the same sequence, so layers
# that must not be correlated take their noise from different offsets.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
out=${1:-$here/../../assets/Audio}
mkdir -p "$out"
out=$(cd "$out" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

RATE=44100
SOX="sox -R"
# Intermediate files: 32-bit float WAV, stereo, 44.1 kHz.
F="-r $RATE -c 2 -b 32 -e floating-point"

# ---------------------------------------------------------------------------
# Music: a slow, dark ambient loop of LOOP seconds.
#
# It is built from two kinds of layer, each seamless in its own way:
#  * periodic layers (the drones): every frequency, tremolo rate and sweep is
#    a whole number of cycles per LOOP seconds, and the layer is rendered for
#    three loops and the middle one kept, so filters and reverb are in their
#    steady state at both ends: its last sample runs straight on into its
#    first;
#  * free layers (wind and the distant bell and foghorn): rendered with a
#    pre-roll and XFADE extra seconds, which are crossfaded (equal power)
#    into the head of the loop, so the end of the loop is the material that
#    came just before its start.
# ---------------------------------------------------------------------------
LOOP=96
XFADE=8
PRE=4

# Rounds a frequency to a whole number of cycles per loop.
per() { awk -v f="$1" -v l="$LOOP" 'BEGIN { printf "%.7f", int(f * l + 0.5) / l }'; }

# A drone voice: two slightly detuned tones, one per channel, with a slow
# tremolo. Arguments: file wave freq_left freq_right tremolo_cycles depth gain
# [extra effects...]
drone() {
    local file=$1 wave=$2 fl fr trem depth=$6 gain=$7
    fl=$(per "$3"); fr=$(per "$4"); trem=$(awk -v c="$5" -v l="$LOOP" 'BEGIN { printf "%.7f", c / l }')
    shift 7
    $SOX -n $F "$file" synth $((3 * LOOP)) "$wave" "$fl" "$wave" "$fr" \
        tremolo "$trem" "$depth" gain "$gain" "$@"
}

drone d1.wav sine     55.0   55.4   6  30  -6          # A1, slow beating
drone d2.wav sine     82.4   82.0   9  50  -11         # E2
drone d3.wav sawtooth 55.2   54.9   4  60  -14 lowpass 170 lowpass 170
drone d4.wav sine     130.8  131.2  10 70  -19         # C3, the minor third
drone d5.wav sine     116.5  116.7  3  90  -24         # B flat 2, the unease
drone d6.wav sine     220.0  220.35 7  85  -29         # a faint shimmer

$SOX -m d1.wav d2.wav d3.wav d4.wav d5.wav d6.wav $F drones2.wav \
    reverb 70 60 100 100 20 -3 lowpass 4000
$SOX drones2.wav $F drones.wav trim $LOOP $LOOP

# Free layers, rendered on a timeline of TOTAL seconds; the loop is the
# stretch [PRE + XFADE, PRE + XFADE + LOOP) with the last XFADE seconds
# mixed with [PRE, PRE + XFADE). Events sit well inside that stretch.
TOTAL=$((PRE + XFADE + LOOP))

# Stereo noise whose two channels are not alike: the right channel is the
# same sequence read OFFSET seconds later. Arguments: file type offset.
noise() {
    local file=$1 type=$2 off=$3
    $SOX -n -r $RATE -c 1 -b 32 -e floating-point m.wav synth $((TOTAL + 30)) "$type"
    $SOX m.wav -r $RATE -c 1 -b 32 -e floating-point l.wav trim "$off" "$TOTAL"
    $SOX m.wav -r $RATE -c 1 -b 32 -e floating-point r.wav trim "$((off + 7))" "$TOTAL"
    $SOX -M l.wav r.wav $F "$file"
}

noise n1.wav brownnoise 1
$SOX n1.wav $F wind_low.wav highpass 60 lowpass 500 lowpass 500 tremolo 0.043 60 gain -10
noise n2.wav pinknoise 11
$SOX n2.wav $F wind_high.wav bandpass 900 300h tremolo 0.027 85 gain -17

# A distant bell: inharmonic partials with their own decays and a soft
# strike, heard from far off (no highs, mostly reverb).
BELL=146.8   # D3
partial() { # file ratio seconds gain
    $SOX -n $F "$1" synth "$3" sine "$(awk -v f=$BELL -v r="$2" 'BEGIN { print f * r }')" \
        fade l 0.004 "$3" "$(awk -v s="$3" 'BEGIN { print s - 0.004 }')" gain "$4"
}
partial p1.wav 0.5  14  -6
partial p2.wav 1.0  12  -3
partial p3.wav 1.2  9   -8
partial p4.wav 1.5  7   -11
partial p5.wav 2.0  6   -10
partial p6.wav 2.52 4   -15
partial p7.wav 3.0  3   -17
partial p8.wav 4.07 2   -21
$SOX -n $F strike.wav synth 0.03 pinknoise gain -8 bandpass 1800 1200h fade 0 0.03 0.028 gain -14
$SOX -m -v 0.5 strike.wav -v 0.5 p1.wav -v 0.5 p2.wav -v 0.5 p3.wav -v 0.5 p4.wav \
    -v 0.5 p5.wav -v 0.5 p6.wav -v 0.5 p7.wav -v 0.5 p8.wav $F bell_dry.wav lowpass 1800 pad 0 6
$SOX bell_dry.wav $F bell.wav reverb 90 70 100 100 60 gain -2
$SOX bell_dry.wav $F bell_far.wav gain -6 reverb -w 95 80 100 100 80

# A foghorn: a low reed tone that swells and dies, far over the water.
FOG=73.4     # D2
$SOX -n $F fog_dry.wav synth 5 sawtooth $FOG sawtooth "$(awk -v f=$FOG 'BEGIN { print f * 1.004 }')" \
    lowpass 320 lowpass 320 fade h 1.4 5 2.2 pad 0 8
$SOX fog_dry.wav $F fog.wav reverb -w 95 85 100 100 90 gain -1

# Place an event on the timeline. Arguments: file start_seconds gain_dB
place() {
    $SOX "$1" $F "at_${2}_$1" gain "$3" pad "$2" 0    # sox -m pads it to the length of the wind
}
# Two tolls, later three; the foghorn twice between them.
place bell.wav      17   -7
place bell_far.wav  20.5 -4
place fog.wav       38   -9
place bell.wav      58   -8
place bell_far.wav  61.5 -5
place bell_far.wav  65   -8
place fog.wav       81   -11

$SOX -m -v 1 wind_low.wav -v 1 wind_high.wav -v 1 at_17_bell.wav -v 1 at_20.5_bell_far.wav \
    -v 1 at_38_fog.wav -v 1 at_58_bell.wav -v 1 at_61.5_bell_far.wav -v 1 at_65_bell_far.wav \
    -v 1 at_81_fog.wav $F free.wav lowpass 4000

# Fold the free layers into a loop: body, then tail crossfaded into head.
$SOX free.wav $F body.wav trim $((PRE + XFADE)) $((LOOP - XFADE))
$SOX free.wav $F tail.wav trim $((PRE + LOOP)) $XFADE fade q 0 $XFADE $XFADE
$SOX free.wav $F head.wav trim $PRE $XFADE fade q $XFADE
$SOX -m -v 1 tail.wav -v 1 head.wav $F seam.wav
$SOX body.wav seam.wav $F free_loop.wav

# Drones and free layers together, normalised to a -12 dBFS peak. Nothing
# with memory (a filter, a reverb) may run on the folded loop: it would start
# from silence and break the join.
$SOX -m -v 1 drones.wav -v 1 free_loop.wav $F music.wav gain -n -12
# For the game the loop is resampled to 22.05 kHz (everything in it lies below the 4 kHz
# lowpass, so nothing is lost) and encoded at a lower quality: the music streams while it
# plays, so it is a download and a read, no longer a buffer. The resampler has memory too, so
# it runs over three copies of the loop and the middle one is kept, whole samples of it.
MUSIC_RATE=22050
$SOX music.wav music.wav music.wav -r $MUSIC_RATE -c 2 -b 32 -e floating-point music3.wav rate -v
$SOX music3.wav music22.wav trim "$((LOOP * MUSIC_RATE))s" "$((LOOP * MUSIC_RATE))s"
$SOX music22.wav -C 1 "$out/music_loop.ogg"

# ---------------------------------------------------------------------------
# Effects: short, dry, normalised to a -1 dBFS peak so that they sit clearly
# above the music.
# ---------------------------------------------------------------------------
fx() { # wav name
    $SOX "$1" "$work/fx.wav" gain -n -1
    $SOX "$work/fx.wav" -C 5 "$out/$2.ogg"
}

# Button click, 60 ms: a bright tick of noise over a short woody knock.
$SOX -n $F c1.wav synth 0.06 whitenoise gain -8 highpass 2500 fade l 0 0.06 0.057
$SOX -n $F c2.wav synth 0.06 sine 1900 fade l 0.001 0.06 0.05 gain -8
$SOX -n $F c3.wav synth 0.06 sine 620 fade l 0.002 0.06 0.045 gain -10
$SOX -m -v 0.4 c1.wav -v 0.4 c2.wav -v 0.4 c3.wav $F click.wav
fx click.wav button_click

# Page flip, 300 ms: a rising swish of paper, a flutter, and the slap of
# the page landing.
$SOX -n $F f1.wav synth 0.22 pinknoise gain -8 bandpass 2600 2200h tremolo 37 45 fade h 0.14 0.22 0.07 gain -4
$SOX -n $F f2.wav synth 0.3 pinknoise gain -8 trim 0.11 0.09 highpass 1200 lowpass 6500 \
    fade l 0.004 0.09 0.08 pad 0.21 0 gain -2
$SOX -n $F f3.wav synth 0.3 brownnoise gain -8 trim 0.05 0.06 lowpass 900 fade l 0.002 0.06 0.055 pad 0.22 0 gain -6
$SOX -m -v 0.4 f1.wav -v 0.4 f2.wav -v 0.4 f3.wav $F flip.wav trim 0 0.3
fx flip.wav page_flip

# Dialog pop, 150 ms: a soft bubble, a quick downward sine with a rounded
# attack and a low thump.
$SOX -n $F o1.wav synth 0.15 sine 780/240 fade h 0.008 0.15 0.12 gain -3
$SOX -n $F o2.wav synth 0.15 sine 140 fade h 0.004 0.09 0.08 pad 0 0.06 gain -9
$SOX -m -v 0.5 o1.wav -v 0.5 o2.wav $F pop.wav lowpass 3000 trim 0 0.15
fx pop.wav dialog_pop

# Dice roll, 700 ms: the two dice rattle, bounce with shortening gaps and
# settle. One hit is a click of noise and a short resonance of the die.
hit() { # file tone_hz decay_s gain_dB offset_in_noise
    $SOX -n $F "$1" synth 0.3 whitenoise gain -8 trim "$5" 0.012 bandpass 3200 2500h fade l 0 0.012 0.011 \
        pad 0 0.1 gain "$4"
    $SOX -n $F h_t.wav synth "$3" sine "$2" sine "$(awk -v f="$2" 'BEGIN { print f * 1.63 }')" \
        fade l 0.001 "$3" "$(awk -v d="$3" 'BEGIN { print d - 0.001 }')" gain "$(awk -v g="$4" 'BEGIN { print g - 8 }')"
    $SOX -m -v 0.5 "$1" -v 0.5 h_t.wav $F h_m.wav
    mv h_m.wav "$1"
}
# time_s tone_hz decay_s gain_dB noise_offset: a fixed, hand-made sequence.
hits=(
    "0.000 1450 0.040  0 0.011"
    "0.034 1720 0.035 -2 0.043"
    "0.092 1380 0.045 -1 0.071"
    "0.128 1690 0.030 -4 0.102"
    "0.205 1500 0.040 -3 0.131"
    "0.238 1760 0.030 -6 0.167"
    "0.300 1420 0.035 -5 0.199"
    "0.352 1650 0.030 -8 0.223"
    "0.398 1480 0.030 -8 0.251"
    "0.441 1700 0.025 -11 0.277"
    "0.476 1460 0.025 -12 0.141"
    "0.505 1620 0.020 -15 0.061"
    "0.528 1440 0.020 -18 0.187"
)
mixargs=()
i=0
for h in "${hits[@]}"; do
    read -r t tone decay gain off <<<"$h"
    hit "hit$i.wav" "$tone" "$decay" "$gain" "$off"
    $SOX "hit$i.wav" $F "hp$i.wav" pad "$t" 0
    mixargs+=(-v 0.3 "hp$i.wav")
    i=$((i + 1))
done
# Under the hits, the short rumble of the dice rolling over the wood.
$SOX -n $F roll.wav synth 0.8 brownnoise gain -8 trim 0.2 0.55 bandpass 700 500h \
    tremolo 23 70 fade t 0.01 0.55 0.25 gain -16
$SOX -n $F silence.wav trim 0 0.7     # sets the length of the mix
$SOX -m "${mixargs[@]}" -v 0.3 roll.wav -v 1 silence.wav $F dice.wav reverb 20 50 20 100 0 -8 \
    fade t 0 0.7 0.08
fx dice.wav dice_roll

echo "written to $out:"
for f in music_loop button_click page_flip dialog_pop dice_roll; do
    printf '  %-17s %6.2f s  %8d bytes\n' "$f.ogg" "$(soxi -D "$out/$f.ogg")" "$(stat -c %s "$out/$f.ogg")"
done
