#!/usr/bin/env python3
"""The sample adventure's interface pictures, drawn as SVG and rendered with
rsvg-convert: pointers and their animations, exit arrows, the action ring,
the menubar, frames, the inventory screens, the map and its markers, the fire
transition and the about pictures.

    render.py GAME_DIR WORK_DIR        (RDKIT names the rdkit to use)

Every picture is written as GAME_DIR/<archive folder>/<name>.bm.png after
rdkit has reduced it to the game's 5-6-5 colours.
"""
import math
import os
import subprocess
import sys

GAME, WORK = sys.argv[1], sys.argv[2]
RDKIT = os.environ["RDKIT"]

# The look: dark harbour teal, brass, cream, with a dark outline on every
# pointer so that it reads on light and dark backgrounds alike.
INK = "#1b1611"
CREAM = "#f3e6c4"
BRASS = "#c9a045"
BRASS_DARK = "#7a5a1e"
TEAL = "#1f4a4f"
TEAL_DARK = "#102a2e"
WOOD = "#5a3a22"
WOOD_DARK = "#2e1d10"
RED = "#b0382a"

DEFS = f"""<defs>
<linearGradient id="brass" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#f0d27a"/><stop offset="0.5" stop-color="{BRASS}"/><stop offset="1" stop-color="{BRASS_DARK}"/>
</linearGradient>
<linearGradient id="wood" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#7a5233"/><stop offset="1" stop-color="{WOOD_DARK}"/>
</linearGradient>
<linearGradient id="teal" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#2f6a70"/><stop offset="1" stop-color="{TEAL_DARK}"/>
</linearGradient>
<radialGradient id="glow"><stop offset="0" stop-color="#fff4c0"/><stop offset="1" stop-color="#fff4c0" stop-opacity="0"/></radialGradient>
<filter id="grain"><feTurbulence type="fractalNoise" baseFrequency="0.9" numOctaves="2" seed="3"/>
  <feColorMatrix type="saturate" values="0"/><feComponentTransfer><feFuncA type="linear" slope="0.18"/></feComponentTransfer>
  <feComposite in2="SourceGraphic" operator="in"/></filter>
</defs>"""


def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
            f"{DEFS}{body}</svg>")


def grain(w, h):
    """Fine texture over a surface, so that its gradient does not band in 16-bit colour."""
    return f'<rect width="{w}" height="{h}" fill="#000" filter="url(#grain)"/>'


def render(folder, name, w, h, body, packed=False):
    """Renders the SVG and writes it as a raw picture's source (or a packed one's)."""
    src = os.path.join(WORK, "picture.svg")
    png = os.path.join(WORK, "picture.png")
    with open(src, "w") as f:
        f.write(svg(w, h, body))
    subprocess.run(["rsvg-convert", "-w", str(w), "-h", str(h), "-o", png, src], check=True)
    kind = "pbm" if packed else "bm"
    game = os.path.join(WORK, "picture." + kind)
    out = os.path.join(GAME, folder, f"{name.lower()}.{kind}.png")
    convert = ["to-pbm", png, game, "--dither"] if packed else ["to-bm", png, game]
    subprocess.run([RDKIT, "image"] + convert, check=True)
    subprocess.run([RDKIT, "image", "to-png", game, out], check=True)


def outlined(path, fill=CREAM, width=2.2):
    return (f'<path d="{path}" fill="none" stroke="{INK}" stroke-width="{width + 2.2}" stroke-linejoin="round"/>'
            f'<path d="{path}" fill="{fill}" stroke="{fill}" stroke-width="{width - 1.6}" stroke-linejoin="round"/>')


ARROW = "M4 3 L4 25 L10 19 L14 28 L18 26 L14 17 L22 17 Z"


def pointer(extra="", glow=0.0):
    g = f'<circle cx="6" cy="6" r="{4 + 6 * glow}" fill="url(#glow)" opacity="{glow}"/>' if glow else ""
    return g + outlined(ARROW) + extra


def sign(minus):
    bar = f'<rect x="20" y="5" width="10" height="3" fill="{INK}"/>'
    return bar if minus else bar + f'<rect x="23.5" y="1.5" width="3" height="10" fill="{INK}"/>'


HAND = ("M9 30 L7 18 Q6 14 9 14 L10 19 L10 6 Q10 3 12.5 3 Q15 3 15 6 L15 14 L15 5 Q15 2.5 17.5 2.5 Q20 2.5 20 5 "
        "L20 14 L20 7 Q20 5 22.3 5 Q24.5 5 24.5 7.5 L24.5 16 L24.5 11 Q24.5 9 26.5 9 Q28.5 9 28.5 11 L28.5 22 "
        "Q28 28 24 30 Z")
FIST = ("M7 14 Q7 9 11 9 L24 9 Q28 9 28 13 L28 23 Q27 29 21 30 L12 30 Q7 29 7 24 Z "
        "M11 9 L11 15 M16 9 L16 15 M21 9 L21 15")


def fist(t=0.0):
    return (f'<g transform="translate(0 {-2 * math.sin(t * math.pi * 2)})">' + outlined(FIST, "#e2b48c") +
            f'<path d="M11 10 L11 15 M16 10 L16 15 M21 10 L21 15" stroke="{INK}" stroke-width="1.4"/></g>')


def hand(t=0.0):
    return f'<g transform="rotate({6 * math.sin(t * math.pi * 2)} 16 28)">' + outlined(HAND, "#e2b48c") + "</g>"


def magnifier(t=0.0, blink=0.0):
    shine = 0.35 + 0.4 * blink
    return (f'<g transform="rotate({8 * math.sin(t * math.pi * 2)} 16 16)">'
            f'<path d="M19 19 L28 28" stroke="{INK}" stroke-width="7" stroke-linecap="round"/>'
            f'<path d="M19 19 L28 28" stroke="{WOOD}" stroke-width="4" stroke-linecap="round"/>'
            f'<circle cx="13" cy="13" r="9.5" fill="#bfe0e4" fill-opacity="0.55" stroke="{INK}" stroke-width="4"/>'
            f'<circle cx="13" cy="13" r="9.5" fill="none" stroke="url(#brass)" stroke-width="2"/>'
            f'<path d="M8 11 Q9 8 12 7" stroke="#fff" stroke-width="2" fill="none" opacity="{shine}"/></g>')


def crosshair(t=0.0):
    r = 10 + 2 * math.sin(t * math.pi * 2)
    return (f'<circle cx="16" cy="16" r="{r}" fill="none" stroke="{INK}" stroke-width="4"/>'
            f'<circle cx="16" cy="16" r="{r}" fill="none" stroke="{RED}" stroke-width="2"/>'
            + "".join(f'<path d="M{16 + dx * (r - 5)} {16 + dy * (r - 5)} L{16 + dx * (r + 5)} {16 + dy * (r + 5)}" '
                      f'stroke="{INK}" stroke-width="3.5"/><path d="M{16 + dx * (r - 5)} {16 + dy * (r - 5)} '
                      f'L{16 + dx * (r + 5)} {16 + dy * (r + 5)}" stroke="{CREAM}" stroke-width="1.5"/>'
                      for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))))


def wheel(angle):
    spokes = "".join(f'<path d="M16 16 L{16 + 14 * math.cos(math.radians(angle + k * 45))} '
                     f'{16 + 14 * math.sin(math.radians(angle + k * 45))}" stroke-linecap="round"/>' for k in range(8))
    return (f'<g stroke="{INK}" stroke-width="5">{spokes}</g><g stroke="{BRASS}" stroke-width="2.5">{spokes}</g>'
            f'<circle cx="16" cy="16" r="9" fill="none" stroke="{INK}" stroke-width="5"/>'
            f'<circle cx="16" cy="16" r="9" fill="none" stroke="{WOOD}" stroke-width="3"/>'
            f'<circle cx="16" cy="16" r="3" fill="url(#brass)" stroke="{INK}"/>')


def chevron(direction, t, double=False):
    """An exit arrow, bobbing along its direction; 40 x 40."""
    rotate = {"down": 0, "left": 90, "up": 180, "right": 270}[direction]
    shift = 3 * math.sin(t * math.pi * 2)
    shape = "M8 10 L20 22 L32 10 L32 18 L20 30 L8 18 Z"
    body = outlined(shape, BRASS, 2.5)
    if double:
        body += f'<g transform="translate(0 -10)">{outlined(shape, CREAM, 2.5)}</g>'
    return f'<g transform="rotate({rotate} 20 20) translate(0 {shift})">{body}</g>'


def perspective_arrow(into, t):
    """Into the scene (narrowing upward) or out of it (widening downward)."""
    s = 1 + 0.08 * math.sin(t * math.pi * 2)
    path = "M20 5 L33 20 L25 20 L27 35 L13 35 L15 20 L7 20 Z" if into else "M20 35 L33 20 L25 20 L23 5 L17 5 L15 20 L7 20 Z"
    return f'<g transform="translate(20 20) scale({s}) translate(-20 -20)">{outlined(path, BRASS, 2.5)}</g>'


def cursors():
    R = "resource"
    for i in range(20):
        render(R, f"CD{2 * i:02d}", 32, 32, wheel(i * 45 / 20))
    render(R, "WSK", 32, 32, pointer())
    render(R, "WSK_PLUS", 32, 32, pointer(sign(False)))
    render(R, "WSK_MIN", 32, 32, pointer(sign(True)))
    for i in range(9):
        render(R, f"WSK0{i}", 32, 32, pointer(glow=math.sin(i / 9 * math.pi)))
    for i in range(10):
        render(R, f"FIS{i:02d}", 32, 32, fist(i / 10))
        render(R, f"HAN{i + 1:02d}", 32, 32, hand(i / 10))
    for i in range(9):
        render(R, f"LUPA0{i + 1}", 32, 32, magnifier(i / 9))
        render(R, f"MASKA0{i + 1}", 32, 32, crosshair(i / 9))
    for i in range(5):
        render(R, f"BLIR0{i}", 32, 32, magnifier(0, math.sin(i / 5 * math.pi)))
        render(R, f"M0{i}", 32, 32, crosshair(i / 5))
    arrows = {"STDN00": lambda t: chevron("down", t), "STUP00": lambda t: chevron("up", t),
              "LEFT0": lambda t: chevron("left", t), "RIGHT": lambda t: chevron("right", t),
              "TOIN00": lambda t: perspective_arrow(True, t), "TOUT00": lambda t: perspective_arrow(False, t),
              "SCLF00": lambda t: chevron("left", t, True), "SCRG00": lambda t: chevron("right", t, True)}
    for prefix, draw in arrows.items():
        for i in range(1, 16):
            render(R, f"{prefix}{i:02d}", 40, 40, draw(i / 15))
    for armed in (False, True):
        s = "2" if armed else "1"
        tint = "#d9e3c8" if armed else CREAM
        render(R, f"STRZA_{s}", 32, 32, outlined(ARROW, tint))
        render(R, f"REKA_{s}", 32, 32, outlined(HAND, "#c7a07a" if armed else "#e2b48c"))
        render(R, f"PIESC_{s}", 32, 32, fist())
        render(R, f"LUPA_{s}", 32, 32, magnifier())


def ring(armed):
    """The action ring: the base of a brass cartridge with the five actions."""
    icons = {"point": (54, 70, 22, 38), "look": (90, 111, 20, 26), "take": (74, 49, 42, 34),
             "hit": (121, 90, 32, 32), "shoot": (71, 80, 36, 23)}
    body = (f'<ellipse cx="88" cy="78" rx="84" ry="72" fill="{INK}"/>'
            f'<ellipse cx="88" cy="78" rx="81" ry="69" fill="url(#brass)"/>'
            f'<ellipse cx="88" cy="78" rx="64" ry="54" fill="none" stroke="{BRASS_DARK}" stroke-width="3"/>'
            f'<ellipse cx="88" cy="78" rx="81" ry="69" fill="#000" filter="url(#grain)"/>')
    for name, (x, y, w, h) in icons.items():
        if name == "shoot" and not armed:
            continue
        body += f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="5" fill="{TEAL}" stroke="{INK}" stroke-width="1.5"/>'
        cx, cy = x + w / 2, y + h / 2
        k = min(w, h) / 32
        icon = {"point": pointer(), "look": magnifier(), "take": hand(), "hit": fist(), "shoot": crosshair()}[name]
        body += f'<g transform="translate({cx - 16 * k} {cy - 16 * k}) scale({k})">{icon}</g>'
    return body


def panel(w, h, radius=6):
    return (f'<rect x="0.5" y="0.5" width="{w - 1}" height="{h - 1}" rx="{radius}" fill="url(#wood)" stroke="{INK}"/>'
            f'<rect x="3" y="3" width="{w - 6}" height="{h - 6}" rx="{radius - 2}" fill="none" stroke="url(#brass)" stroke-width="2"/>'
            + grain(w, h))


def menubar():
    R = "resource"
    render(R, "POCISK", 176, 152, ring(False))
    render(R, "POCISK2", 176, 152, ring(True))
    bar = panel(640, 74) + f'<rect x="186" y="9" width="382" height="52" fill="{INK}"/>'
    render(R, "TOPMGR", 640, 74, bar)
    render(R, "OPTGR", 40, 52, panel(40, 52) + f'<circle cx="20" cy="26" r="9" fill="none" stroke="url(#brass)" stroke-width="5" stroke-dasharray="4 3"/>')
    render(R, "L_ARROW", 36, 50, panel(36, 50) + chevron("left", 0.25).replace("<g ", '<g opacity="1" ', 1))
    render(R, "R_ARROW", 40, 50, panel(40, 50) + f'<g transform="translate(0 5)">{chevron("right", 0.25)}</g>')
    slots = "".join(f'<rect x="{44 * i + 3}" y="3" width="38" height="42" rx="4" fill="{TEAL_DARK}" stroke="{BRASS_DARK}"/>'
                    for i in range(18))
    render(R, "BELKA", 792, 48, f'<rect width="792" height="48" fill="url(#teal)"/>{slots}' + grain(792, 48))
    frame = (f'<path d="M0 0 H640 V480 H0 Z M6 6 V474 H634 V6 Z" fill-rule="evenodd" fill="{WOOD_DARK}"/>'
             f'<rect x="4.5" y="4.5" width="631" height="471" fill="none" stroke="url(#brass)" stroke-width="1.5"/>')
    render(R, "RAMKA", 640, 480, frame)
    gun = ("M3 10 L30 10 L32 8 L36 8 L36 14 L20 14 L18 16 L14 16 L12 26 L4 26 L6 16 L3 14 Z")
    render(R, "SPLUWA_2", 40, 28, outlined(gun, "#4a4d52", 2))
    for i in range(1, 5):
        render(R, f"KOLT0{i}", 40, 28, f'<g transform="rotate({(i - 1) * 6 - 9} 20 14)">{outlined(gun, "#4a4d52", 2)}</g>'
               + (f'<circle cx="38" cy="11" r="{2 + i}" fill="url(#glow)"/>' if i > 2 else ""))
    render(R, "CIEN1", 40, 16, f'<ellipse cx="20" cy="8" rx="18" ry="6" fill="{INK}" opacity="0.6"/>')
    render(R, "RAMA", 200, 120, panel(200, 120, 8) + f'<rect x="8" y="8" width="184" height="104" rx="4" fill="{TEAL_DARK}"/>')
    render(R, "SUWAK", 16, 24, f'<rect x="1" y="1" width="14" height="22" rx="3" fill="url(#brass)" stroke="{INK}"/>'
           f'<path d="M4 8 H12 M4 12 H12 M4 16 H12" stroke="{BRASS_DARK}"/>')
    for width in (240, 260, 280, 300, 312):
        render(R, f"IM{width}", width, 16, f'<rect width="{width}" height="16" rx="8" fill="url(#brass)" stroke="{INK}"/>'
               + grain(width, 16), packed=True)


def screens():
    G = "global"
    for armed in (False, True):
        s = "M" if armed else "C"
        tint = "#34402a" if armed else WOOD
        cells = "".join(f'<rect x="{86 + 48 * c + 2}" y="{174 + 52 * r + 2}" width="44" height="48" rx="4" '
                        f'fill="{TEAL_DARK}" stroke="{BRASS_DARK}"/>' for c in range(3) for r in range(5))
        body = (f'<rect width="640" height="480" fill="{tint}"/>{grain(640, 480)}'
                f'<rect x="60" y="120" width="520" height="340" rx="12" fill="url(#wood)" stroke="url(#brass)" stroke-width="4"/>'
                f'<text x="320" y="100" font-family="DejaVu Serif" font-weight="bold" font-size="40" fill="{CREAM}" '
                f'text-anchor="middle" stroke="{INK}" stroke-width="1">{"Kit bag" if armed else "Coat pockets"}</text>'
                f'{cells}<rect x="270" y="174" width="280" height="260" rx="6" fill="{CREAM}" opacity="0.85"/>'
                + grain(640, 480))
        render(G, f"INV_{s}", 640, 480, body)
        for n in ("1", "2"):
            render(G, f"A_UP{n}_{s}", 40, 40, panel(40, 40) + chevron("up", 0.25))
            render(G, f"A_DN{n}_{s}", 40, 40, panel(40, 40) + chevron("down", 0.25))
            render(G, f"OPT{n}_{s}", 60, 40, panel(60, 40) +
                   f'<text x="30" y="26" font-family="DejaVu Sans" font-weight="bold" font-size="14" fill="{CREAM}" '
                   f'text-anchor="middle">{"Use" if n == "1" else "Look"}</text>')
    coast = ("M0 140 Q60 120 110 150 T220 140 Q260 100 330 120 T430 100 Q480 80 520 110 T600 90 L600 212 L0 212 Z")
    body = (f'<rect width="600" height="212" fill="#e9d9ae"/>{grain(600, 212)}'
            f'<path d="{coast}" fill="#9fb8a6" stroke="{BRASS_DARK}" stroke-width="2"/>'
            f'<path d="M40 60 Q200 20 380 50 T590 30" fill="none" stroke="{BRASS_DARK}" stroke-dasharray="6 4"/>'
            f'<text x="300" y="40" font-family="DejaVu Serif" font-style="italic" font-size="22" fill="{WOOD_DARK}" '
            f'text-anchor="middle">The Bay of Lanterns</text>'
            f'<rect x="1" y="1" width="598" height="210" fill="none" stroke="{WOOD_DARK}" stroke-width="2"/>')
    render(G, "MAP2", 600, 212, body)
    for prefix, colour in (("haf0", TEAL), ("rusk", RED), ("stad", BRASS_DARK)):
        for i in range(20):
            r = 8 + 5 * (0.5 + 0.5 * math.sin(i / 20 * 2 * math.pi))
            render(G, f"{prefix}{i:02d}", 40, 40, f'<circle cx="20" cy="20" r="{r + 3}" fill="{colour}" opacity="0.35"/>'
                   f'<circle cx="20" cy="20" r="7" fill="{colour}" stroke="{INK}" stroke-width="2"/>')
    for i in range(32):
        t = i / 32 * 2 * math.pi
        flame = (f"M32 92 Q{8 + 4 * math.sin(t)} 60 {22 + 5 * math.sin(2 * t)} {30 + 4 * math.cos(t)} "
                 f"Q{30 + 3 * math.sin(3 * t)} 44 {32 + 4 * math.sin(t)} {6 + 3 * math.sin(2 * t)} "
                 f"Q{40 + 4 * math.cos(t)} 44 {44 + 4 * math.sin(2 * t)} {28 + 3 * math.sin(t)} Q{58 - 4 * math.sin(t)} 60 32 92 Z")
        render(G, f"FIR{i:02d}", 64, 96, f'<path d="{flame}" fill="#f08a24" stroke="#b8301a" stroke-width="2"/>'
               f'<path d="{flame}" fill="#ffd36a" transform="translate(32 92) scale(0.55) translate(-32 -92)"/>')


def about():
    R = "resource"
    render(R, "RUSBM", 400, 72, f'<text x="200" y="52" font-family="DejaVu Serif" font-weight="bold" font-size="46" '
           f'fill="url(#brass)" stroke="{INK}" stroke-width="1.5" text-anchor="middle">Rusk Dorvano</text>')
    render(R, "COPBM", 400, 40, f'<text x="200" y="26" font-family="DejaVu Sans" font-size="16" fill="{CREAM}" '
           f'stroke="{INK}" stroke-width="0.4" text-anchor="middle">a sample adventure for the engine</text>')


if __name__ == "__main__":
    cursors()
    menubar()
    screens()
    about()
