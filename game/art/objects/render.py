#!/usr/bin/env python3
"""The sample's small drawn pictures, as SVG turned into PNG by rsvg-convert:
the brass key (an element of SC001 and then an inventory object), the ticket
Jonas gives, the harbour bell's swing (the animated element of SC016) and the
frames of the close-up film through the spyglass (SC017).

    render.py GAME_DIR WORK_DIR
"""
import math
import os
import subprocess
import sys

game, work = sys.argv[1], sys.argv[2]


def png(svg, out, w, h):
    path = os.path.join(work, "picture.svg")
    with open(path, "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">{svg}</svg>')
    subprocess.run(["rsvg-convert", "-w", str(w), "-h", str(h), "-o", out, path], check=True)


def key():
    # A brass key lying on the chest, seen a little from above.
    svg = """
    <defs><linearGradient id="b" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#f4d77a"/><stop offset="0.5" stop-color="#c99a33"/><stop offset="1" stop-color="#7a5a18"/>
    </linearGradient></defs>
    <g stroke="#4a3208" stroke-width="1">
      <ellipse cx="8" cy="8" rx="6.5" ry="5.5" fill="url(#b)"/>
      <ellipse cx="8" cy="8" rx="2.6" ry="2.1" fill="#3b2a14"/>
      <rect x="14" y="6" width="18" height="4" rx="1" fill="url(#b)"/>
      <rect x="25" y="9" width="3" height="5" fill="url(#b)"/>
      <rect x="30" y="9" width="3" height="4" fill="url(#b)"/>
    </g>"""
    png(svg, os.path.join(game, "scenes/SC001/key.bm.png"), 36, 16)


def ticket():
    # The ferry ticket: a small card with a punched hole (inventory icon size).
    svg = """
    <g transform="rotate(-12 22 16)">
      <rect x="3" y="6" width="38" height="22" rx="2" fill="#e8dcb8" stroke="#6b5a3a"/>
      <rect x="6" y="9" width="32" height="5" fill="#9b2c22"/>
      <rect x="6" y="17" width="20" height="2" fill="#6b5a3a"/>
      <rect x="6" y="21" width="14" height="2" fill="#6b5a3a"/>
      <circle cx="34" cy="22" r="2.5" fill="#3a3020"/>
    </g>"""
    png(svg, os.path.join(game, "scenes/SC017/ticket.bm.png"), 44, 34)


def bell(frame, count):
    # The bell swings about its hook at (20, 0): frame 0 at rest, then out
    # to one side and the other.
    angle = 22 * math.sin(2 * math.pi * frame / count)
    svg = f"""
    <defs><radialGradient id="g" cx="0.35" cy="0.4" r="0.8">
      <stop offset="0" stop-color="#f6dc8a"/><stop offset="0.6" stop-color="#b88a2c"/><stop offset="1" stop-color="#5c4212"/>
    </radialGradient></defs>
    <g transform="rotate({angle:.2f} 20 0)">
      <rect x="19" y="0" width="2" height="6" fill="#2a2a2a"/>
      <path d="M 12 10 Q 12 6 20 6 Q 28 6 28 10 L 30 30 Q 31 34 35 35 L 5 35 Q 9 34 10 30 Z" fill="url(#g)" stroke="#3d2c0c"/>
      <circle cx="20" cy="37" r="3" fill="#3d2c0c"/>
    </g>"""
    name = "bell.bm.png" if frame == 0 else f"bell{frame}.bm.png"
    png(svg, os.path.join(game, "scenes/SC016", name), 40, 44)


def ferry(frame, count):
    # Through the spyglass: the night sea in a round field, the ferry's lights
    # coming nearer and larger frame by frame, the lighthouse beam sweeping.
    t = frame / (count - 1)
    s = 0.45 + 0.8 * t
    x = 150 + 40 * (1 - t)
    beam = -40 + 80 * t
    svg = f"""
    <defs>
      <clipPath id="c"><circle cx="150" cy="100" r="96"/></clipPath>
      <linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">
        <stop offset="0" stop-color="#050818"/><stop offset="0.55" stop-color="#1b1f44"/><stop offset="0.56" stop-color="#0a1530"/><stop offset="1" stop-color="#030814"/>
      </linearGradient>
      <radialGradient id="v" cx="0.5" cy="0.5" r="0.5"><stop offset="0.8" stop-color="#000" stop-opacity="0"/><stop offset="1" stop-color="#000" stop-opacity="0.85"/></radialGradient>
    </defs>
    <rect width="300" height="200" fill="#0b0b0b"/>
    <g clip-path="url(#c)">
      <rect width="300" height="200" fill="url(#sky)"/>
      <polygon points="150,110 {150 + 400 * math.cos(math.radians(beam)):.1f},{110 - 60 + 400 * math.sin(math.radians(beam)) * 0.2:.1f} {150 + 400 * math.cos(math.radians(beam + 6)):.1f},{110 - 40 + 400 * math.sin(math.radians(beam + 6)) * 0.2:.1f}" fill="#fff3c0" opacity="0.18"/>
      <g transform="translate({x:.1f} 112) scale({s:.3f})">
        <path d="M -70 0 L 70 0 L 55 18 L -60 18 Z" fill="#15151c"/>
        <rect x="-40" y="-22" width="70" height="22" fill="#1d1d26"/>
        <rect x="-10" y="-40" width="12" height="18" fill="#2a1a14"/>
        <circle cx="-30" cy="-11" r="3" fill="#ffd27a"/><circle cx="-15" cy="-11" r="3" fill="#ffd27a"/>
        <circle cx="0" cy="-11" r="3" fill="#ffd27a"/><circle cx="15" cy="-11" r="3" fill="#ffcf6a"/>
        <circle cx="-4" cy="-46" r="4" fill="#ff5040"/><circle cx="62" cy="2" r="3" fill="#60ff70"/>
        <path d="M -70 20 Q 0 28 60 20" stroke="#8fa8d8" stroke-width="2" fill="none" opacity="0.5"/>
      </g>
      <g stroke="#324a7a" stroke-width="1.5" opacity="0.6" fill="none">
        <path d="M 50 {150 + 3 * math.sin(frame):.1f} q 20 -4 40 0 t 40 0"/>
        <path d="M 160 {170 + 3 * math.cos(frame):.1f} q 20 -4 40 0 t 40 0"/>
      </g>
      <rect width="300" height="200" fill="url(#v)"/>
    </g>
    <circle cx="150" cy="100" r="96" fill="none" stroke="#6a5020" stroke-width="5"/>"""
    png(svg, os.path.join(game, "scenes/SC017", f"ferry{frame + 1}.bm.png"), 300, 200)


key()
ticket()
for i in range(7):  # the seventh frame is the bell at rest again
    bell(i, 6)
for i in range(8):
    ferry(i, 8)
