#!/usr/bin/env bash
# Effects and voices of the sample adventure: sox synth recipes and espeak-ng.
#   render.sh ART_DIR GAME_DIR WORK_DIR
set -euo pipefail
art=$1 game=$2 work=$3
sc001=$game/scenes/SC001

# Footsteps on planks: a short knock of low noise with a hard attack.
step() {  # OUT PITCH-FILTER
  sox -n -r 22050 -c 1 -b 16 "$work/step.wav" synth 0.11 brownnoise synth 0.11 sine fmod 90 \
      lowpass "$2" fade q 0.002 0.11 0.08 gain -n -8
  sox "$work/step.wav" "$1"
}
step "$sc001/krok1.psd.flac" 700
step "$sc001/krok2.psd.flac" 560
# On cobbles (the street) a brighter, shorter knock; on the pier's planks a
# hollow one.
step "$game/scenes/SC016/krok1.psd.flac" 1400
step "$game/scenes/SC016/krok2.psd.flac" 1200
step "$game/scenes/SC017/krok1.psd.flac" 500
step "$game/scenes/SC017/krok2.psd.flac" 420

# effect OUT SOX-ARGS...: one effect, 22050 Hz mono, from a sox recipe.
effect() {
  local out=$1
  shift
  sox -n -r 22050 -c 1 -b 16 "$work/effect.wav" "$@"
  sox "$work/effect.wav" "$out" gain -n -4
}
# The key taken from the chest: two small metal clinks.
sox -n -r 22050 -c 1 -b 16 "$work/clink.wav" synth 0.09 sine 2650 sine 3900 fade q 0.001 0.09 0.08
sox "$work/clink.wav" "$work/clink2.wav" pad 0.07 0
sox -m "$work/clink.wav" "$work/clink2.wav" "$sc001/key.psd.flac" gain -n -4
# The door: the lock's snap, then the hinges' creak.
sox -n -r 22050 -c 1 -b 16 "$work/snap.wav" synth 0.05 whitenoise lowpass 3000 fade q 0.001 0.05 0.04
sox -n -r 22050 -c 1 -b 16 "$work/creak.wav" synth 0.9 sawtooth 180-140 tremolo 23 90 lowpass 1500 fade q 0.1 0.9 0.3 gain -12
sox "$work/snap.wav" "$work/creak.wav" "$sc001/door.psd.flac" gain -n -4
# The harbour bell: a struck bronze partial series that rings away.
effect "$game/scenes/SC016/bell.psd.flac" synth 1.6 sine 523 sine mix 1310 sine mix 1990 fade q 0.002 1.6 1.5
# The ferry's horn far out: two low notes together, a slow swell.
effect "$game/scenes/SC017/horn.psd.flac" synth 1.8 sawtooth 98 sawtooth mix 147 lowpass 600 fade h 0.3 1.8 0.6 reverb 40

# The effect bank: a soft wooden click, used by the interface.
sox -n -r 22050 -c 1 -b 16 "$game/resource/sfx.s16.flac" synth 0.06 pinknoise lowpass 2500 highpass 300 \
    fade q 0.001 0.06 0.05 gain -n -10

# The talk bank: the hero's thoughtful "hm".
espeak-ng -v en-us+m3 -s 140 -p 35 -w "$work/hm.wav" "Hmm."
sox "$work/hm.wav" -r 22050 -c 1 -b 16 "$game/resource/talk.s16.flac" silence 1 0.01 0.5% reverse silence 1 0.01 0.5% reverse gain -n -3

# Speech: one espeak-ng voice per character. Each line of lines.txt is
# "SCENE NAME WHO text"; WHO is RUSK (a low, unhurried English voice), MARTA
# or JONAS.
voice() {
  case $1 in
    RUSK) echo "-v en+m3 -s 150 -p 30" ;;
    MARTA) echo "-v en+f3 -s 160 -p 55" ;;
    JONAS) echo "-v en-gb+m7 -s 135 -p 20" ;;
    *) echo "render.sh: unknown speaker $1" >&2; exit 1 ;;
  esac
}
while read -r scene name who text; do
  [[ -z $scene || $scene == \#* ]] && continue
  # shellcheck disable=SC2046  # the voice's options are words
  espeak-ng $(voice "$who") -w "$work/line.wav" "$text"
  sox "$work/line.wav" -r 22050 -c 1 -b 16 "$game/scenes/$scene/${name,,}.s22.flac" gain -n -2
done <"$art/lines.txt"
