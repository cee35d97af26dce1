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

# The effect bank: a soft wooden click, used by the interface.
sox -n -r 22050 -c 1 -b 16 "$game/resource/sfx.s16.flac" synth 0.06 pinknoise lowpass 2500 highpass 300 \
    fade q 0.001 0.06 0.05 gain -n -10

# The talk bank: the hero's thoughtful "hm".
espeak-ng -v en-us+m3 -s 140 -p 35 -w "$work/hm.wav" "Hmm."
sox "$work/hm.wav" -r 22050 -c 1 -b 16 "$game/resource/talk.s16.flac" silence 1 0.01 0.5% reverse silence 1 0.01 0.5% reverse gain -n -3

# Speech: one espeak-ng voice per character (the hero: a low, unhurried
# English voice). Each line of lines.txt is "SCENE NAME text".
while read -r scene name text; do
  [[ -z $scene || $scene == \#* ]] && continue
  espeak-ng -v en+m3 -s 150 -p 30 -w "$work/line.wav" "$text"
  sox "$work/line.wav" -r 22050 -c 1 -b 16 "$game/scenes/$scene/${name,,}.s22.flac" gain -n -2
done <"$art/lines.txt"
