#!/usr/bin/env bash
# The hero's talking faces from face.pov: the face, three eye frames and five
# mouth frames per wardrobe, each frame rendered as the part of the face it
# covers so that it joins the face without a seam.
#   render.sh ART_DIR RESOURCE_DIR WORK_DIR       (RDKIT names the rdkit to use)
set -euo pipefail
art=$1 out=$2 work=$3
rdkit=${RDKIT:?RDKIT must name the rdkit executable}

# part NAME WARDROBE EYES MOUTH X Y W H
part() {
  (cd "$art" && nice povray +I"$art/face.pov" +O"$work/part.png" +W"$7" +H"$8" +A0.1 +AM2 +R3 -D -V +FN -GA \
      Declare=Wardrobe="$2" Declare=Eyes="$3" Declare=Mouth="$4" \
      Declare=WinX="$5" Declare=WinY="$6" Declare=WinW="$7" Declare=WinH="$8" >/dev/null 2>&1)
  "$rdkit" image to-pbm "$work/part.png" "$work/part.pbm" --dither
  "$rdkit" image to-png "$work/part.pbm" "$out/${1,,}.pbm.png"
}

# wardrobe WARDROBE FACE EYES MOUTH EYES_X EYES_Y MOUTH_X MOUTH_Y (placements the engine keeps)
wardrobe() {
  local i
  part "$2" "$1" 1 1 0 0 112 136
  for i in 1 2 3; do part "$3$i" "$1" "$i" 1 "$5" "$6" 48 16; done
  for i in 1 2 3 4 5; do part "$4$i" "$1" 1 "$i" "$7" "$8" 44 24; done
}

wardrobe 0 FACER OCRU USRU 34 48 35 72
wardrobe 1 FACERUW ORUW URUW 37 45 35 71
