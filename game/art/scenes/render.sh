#!/usr/bin/env bash
# The scenes' pictures from their POV-Ray sources: each background, and the
# scene elements cut from renderings of the same camera, so that they sit
# exactly where the background expects them:
#   SC001  the office; DOOR.BM is the closed door (Door=1) cut out at (286, 163)
#   SC016  the street, 1016 wide; CRATES.BM the crates alone (Part=1) at (544, 256)
#   SC017  the pier; SPYGLASS.BM the spyglass alone (Part=1) at (553, 253)
# The element positions are written in the scenes' .CCG files: when a model
# moves, check the offsets this script prints against them.
#   render.sh ART_DIR GAME_DIR WORK_DIR
set -euo pipefail
art=$1 game=$2 work=$3

# pov SCENE OUT W H [options]: anti-aliased, quiet.
pov() {
  local scene=$1 out=$2 w=$3 h=$4
  shift 4
  (cd "$art" && nice povray +I"$art/$scene" +O"$out" +W"$w" +H"$h" +A0.2 +AM2 +R3 -D -V +FN -GA "$@" >/dev/null 2>"$work/pov.log") ||
    { cat "$work/pov.log" >&2; exit 1; }
}

# cut IN OUT: the opaque part of a transparent rendering; prints its offset.
cut() {
  convert "$1" -trim -format '%X %Y' -write info:- +repage "$2"
  echo " <- offset of $(basename "$2")"
}

pov sc001.pov "$game/scenes/SC001/sc001.bm.png" 640 480 Declare=Door=0
pov sc001.pov "$work/closed.png" 640 480 Declare=Door=1
convert "$work/closed.png" -crop 68x142+286+163 +repage "$game/scenes/SC001/door.bm.png"

pov sc016.pov "$game/scenes/SC016/sc016.bm.png" 1016 480
pov sc016.pov "$work/crates.png" 1016 480 +UA Declare=Part=1
cut "$work/crates.png" "$game/scenes/SC016/crates.bm.png"

pov sc017.pov "$game/scenes/SC017/sc017.bm.png" 640 480
pov sc017.pov "$work/spyglass.png" 640 480 +UA Declare=Part=1
cut "$work/spyglass.png" "$game/scenes/SC017/spyglass.bm.png"
