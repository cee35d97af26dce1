#!/usr/bin/env bash
# Every picture of the hero from hero.pov: walking in five views, standing,
# turning, and the shadow masks, in both wardrobes; and the anchor tables.
#   render.sh ART_DIR RESOURCE_DIR WORK_DIR       (RDKIT names the rdkit to use)
#   RESUME=1 render.sh ...                          only what is older than hero.pov
set -euo pipefail
art=$1 out=$2 work=$3
rdkit=${RDKIT:?RDKIT must name the rdkit executable}

walk_w=150 walk_h=280 walk_x=75 walk_y=270   # walking and turning frames: feet at (75, 270)

# frame NAME YAW PHASE WARDROBE [W H AX AY [SHADOW]]: one picture, reduced to
# the 127 colours the game keeps (dithered), written as OUT/name.pbm.png.
frame() {
  local name=$1 yaw=$2 phase=$3 wardrobe=$4 w=${5:-$walk_w} h=${6:-$walk_h} ax=${7:-$walk_x} ay=${8:-$walk_y} shadow=${9:-0}
  # RESUME=1 keeps the pictures rendered since the model last changed.
  [[ ${RESUME:-0} == 1 && $out/${name,,}.pbm.png -nt $art/hero.pov ]] && return
  # Turning frames that show the same pose share one rendering.
  local key="$yaw.$phase.$wardrobe.$w.$h.$ax.$ay.$shadow"
  if [[ -f $work/cache.$key.png ]]; then
    cp "$work/cache.$key.png" "$out/${name,,}.pbm.png"
    return
  fi
  (cd "$art" && nice povray +I"$art/hero.pov" +O"$work/frame.png" +W"$w" +H"$h" +A0.2 +AM2 +R3 -D -V +FN +UA -GA \
      Declare=Yaw="$yaw" Declare=Phase="$phase" Declare=Wardrobe="$wardrobe" Declare=Shadow="$shadow" \
      Declare=FrameW="$w" Declare=FrameH="$h" Declare=AnchorX="$ax" Declare=AnchorY="$ay" >/dev/null 2>&1)
  "$rdkit" image to-pbm "$work/frame.png" "$work/frame.pbm" --dither
  "$rdkit" image to-png "$work/frame.pbm" "$out/${name,,}.pbm.png"
  cp "$out/${name,,}.pbm.png" "$work/cache.$key.png"
}

# A turning angle on the 15-degree steps the turns share.
step15() { echo $(( ($1 >= 0 ? $1 + 7 : $1 - 7) / 15 * 15 )); }

# anchors NAME COUNT: every frame's feet at the same place.
anchors() {
  local i
  for ((i = 0; i < $2; i++)); do echo "$walk_x $((walk_w - walk_x)) $walk_y"; done >"$out/${1,,}.sfb.txt"
}

views=(FRON:0 PROF:90 BACK:180 SKFR:45 SKBA:135)

walking() {  # WARDROBE SUFFIX
  local view base yaw p
  for view in "${views[@]}"; do
    base=${view%%:*}$2 yaw=${view##*:}
    for ((p = 1; p <= 12; p++)); do frame "$base$p" "$yaw" $((p - 1)) "$1"; done
    anchors "$base" 12
  done
}

# Standing pictures: the engine keeps their anchors itself (width = 2 x anchor X).
standing() {
  local entry name yaw ax ay w
  for entry in "$@"; do
    IFS=: read -r name yaw ax ay wardrobe <<<"$entry"
    w=$((2 * ax))
    ((w >= 56)) || w=56
    frame "$name" "$yaw" -1 "$wardrobe" "$w" 276 "$ax" "$ay"
  done
}

# Turning on the spot: frames 1-10 while walking, 11-20 standing; each
# passes through the views between the two it joins.
rotations() {  # PREFIX WARDROBE
  local yaws=(15 30 60 120 150 150 120 0 60 30 45 135 150 120 60 30 30 60 120 150) i
  for ((i = 1; i <= 20; i++)); do
    local phase=-1
    ((i > 10)) || phase=3
    frame "$(printf '%s%02d' "$1" "$i")" "${yaws[i - 1]}" "$phase" "$2"
  done
  anchors "$1" 20
}

civil_turns() {
  local groups=(0:45 45:90 90:135 135:180 180:135 135:90 90:45 45:0) g k a b
  for ((g = 0; g < 8; g++)); do
    a=${groups[g]%%:*} b=${groups[g]##*:}
    for ((k = 0; k < 4; k++)); do
      frame "$(printf 'OBPL%02d' $((4 * g + k + 1)))" "$(step15 $((a + (b - a) * (k + 1) / 5)))" -1 0
    done
    anchors "OBPL_$g" 4
  done
  for k in 1 2 3 4 5 6 7 8; do
    frame "PROPRO$k" "$(step15 $((90 - 180 * k / 9)))" -1 0
    frame "OBPLBF$k" "$(step15 $((180 - 180 * k / 9)))" -1 0
    frame "OBPLFB$k" "$(step15 $((180 * k / 9)))" -1 0
  done
  anchors PROPRO 8
  anchors OBPLBF 8
  anchors OBPLFB 8
}

# Shadow masks: his footprint seen from above, 140 x 40.
shadows() {
  local entry prefix yaw p i
  for entry in SH_FR:0 SH_PR:90 SH_BA:180 SHSFR:45 SHSBA:135; do
    prefix=${entry%%:*} yaw=${entry##*:}
    for ((p = 1; p <= 12; p++)); do frame "$(printf '%s%02d' "$prefix" "$p")" "$yaw" $((p - 1)) 0 140 40 70 20 1; done
  done
  for ((i = 1; i <= 17; i++)); do frame "$(printf 'SHROT%02d' "$i")" $((i * 360 / 16)) -1 0 140 40 70 20 1; done
}

walking 0 ""
walking 1 W
standing SSFR2:0:46:264:0 SSPR2:90:28:262:0 SSBA2:180:50:266:0 SSSP2:45:36:264:0 SSST2:135:46:260:0 \
         STFRW13:0:47:268:1 STPRW13:90:28:262:1 STBAW13:180:46:264:1 STSFW13:45:39:266:1 STSBW13:135:49:263:1
rotations ROTP 0
rotations ROTW 1
civil_turns
shadows
