#!/usr/bin/env bash
# The sample's persons, Marta (the street) and Jonas (the pier): one standing
# picture each from the hero's model in their own clothes (hero.pov wardrobes
# 2 and 3), and their talking faces from face.pov (a face, three eye frames,
# five mouth frames).
#   render.sh ART_DIR GAME_DIR WORK_DIR       (RDKIT names the rdkit to use)
set -euo pipefail
art=$1 game=$2 work=$3
rdkit=${RDKIT:?RDKIT must name the rdkit executable}

# pbm PNG OUT: reduced to the 127 colours of a packed picture (dithered).
pbm() {
  "$rdkit" image to-pbm "$1" "$work/part.pbm" --dither
  "$rdkit" image to-png "$work/part.pbm" "$2"
}

# figure WARDROBE YAW OUT: standing, feet at (75, 270) of a 150 x 280 picture.
figure() {
  (cd "$art/hero" && nice povray +I"$art/hero/hero.pov" +O"$work/figure.png" +W150 +H280 +A0.2 +AM2 +R3 -D -V +FN +UA -GA \
      Declare=Wardrobe="$1" Declare=Yaw="$2" >/dev/null 2>&1)
  pbm "$work/figure.png" "$3"
}

# part WARDROBE EYES MOUTH X Y W H OUT: a window of the face.
part() {
  (cd "$art/faces" && nice povray +I"$art/faces/face.pov" +O"$work/part.png" +W"$6" +H"$7" +A0.1 +AM2 +R3 -D -V +FN -GA \
      Declare=Wardrobe="$1" Declare=Eyes="$2" Declare=Mouth="$3" \
      Declare=WinX="$4" Declare=WinY="$5" Declare=WinW="$6" Declare=WinH="$7" >/dev/null 2>&1)
  pbm "$work/part.png" "$8"
}

# face WARDROBE DIR PREFIX: the face and its eye and mouth frames, placed as
# the scene's face file (.FCC) says: eyes at (34, 48), mouth at (35, 72).
face() {
  local i
  part "$1" 1 1 0 0 112 136 "$2/${3}f.pbm.png"
  for i in 1 2 3; do part "$1" "$i" 1 34 48 48 16 "$2/${3}e$i.pbm.png"; done
  for i in 1 2 3 4 5; do part "$1" 1 "$i" 35 72 44 24 "$2/${3}m$i.pbm.png"; done
}

figure 2 25 "$game/scenes/SC016/marta.pbm.png"
face 2 "$game/scenes/SC016" marta
figure 3 -25 "$game/scenes/SC017/jonas.pbm.png"
face 3 "$game/scenes/SC017" jonas
