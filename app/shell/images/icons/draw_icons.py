#!/usr/bin/env python3
"""Draws the program's pictures: one SVG file per object type picture and per
command or tool, all on a 16 by 16 grid in one palette and one line weight,
composed of a few shapes (sheet, table, column, key, cylinder, arrows...).
Templates are their type's shape drawn dashed with a folded corner; making
something new adds a spark, its options a cog.

    python3 draw_icons.py        writes types/*.svg and commands/*.svg here

The SVG files are kept in the repository; run this again after a change."""

import os

HERE = os.path.dirname(os.path.abspath(__file__))

INK = "#2b3a4a"      # outlines
PAPER = "#ffffff"
BLUE = "#3a78c2"     # tables, columns
BLUE_L = "#d6e6f7"
GREEN = "#2f8a4c"    # relations
GREEN_L = "#d5eedc"
PURPLE = "#7a4fb5"   # views
PURPLE_L = "#e6dcf5"
TEAL = "#168a8a"     # materialized views
TEAL_L = "#d2eeee"
GOLD = "#d99a1e"     # keys, sparks
GOLD_L = "#fbe9bf"
ORANGE = "#d9682b"   # scripts
ORANGE_L = "#fbe0cf"
GREY = "#7b8794"     # storage
GREY_L = "#e3e7eb"
RED = "#c83a32"

W = 'stroke-width="1"'


def svg(body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">\n'
            + body + '\n</svg>\n')


def dash(dashed):
    return ' stroke-dasharray="1.5 1"' if dashed else ''


# ---- shapes -----------------------------------------------------------------

def sheet(x=2.5, y=1.5, w=10, h=13, fold=3, fill=PAPER, dashed=False):
    r, b = x + w, y + h
    return (f'<path d="M{x} {y}H{r - fold}L{r} {y + fold}V{b}H{x}Z" fill="{fill}" stroke="{INK}" {W}{dash(dashed)}/>'
            f'<path d="M{r - fold} {y}V{y + fold}H{r}" fill="none" stroke="{INK}" {W}/>')


def lines(x, y, w, n, step=2, colour=GREY):
    return ''.join(f'<path d="M{x} {y + i * step}H{x + w}" stroke="{colour}" {W}/>' for i in range(n))


def table(x=1.5, y=2.5, w=13, h=11, accent=BLUE, light=BLUE_L, dashed=False, rows=2, rounded=0):
    body = (f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{rounded}" fill="{PAPER}" stroke="{INK}" {W}{dash(dashed)}/>'
            f'<rect x="{x + 0.5}" y="{y + 0.5}" width="{w - 1}" height="3" fill="{accent}"/>')
    for i in range(rows):
        yy = y + 5.5 + i * 2.5
        body += f'<path d="M{x + 2} {yy}H{x + w - 2}" stroke="{light if i else accent}" stroke-width="1.5"/>'
    return body


def column(x=1.5, y=5.5, w=13, h=5, accent=BLUE, light=BLUE_L, dashed=False):
    return (f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="{light}" stroke="{INK}" {W}{dash(dashed)}/>'
            f'<rect x="{x + 1.5}" y="{y + 1.5}" width="2" height="{h - 3}" fill="{accent}"/>'
            f'<path d="M{x + 5} {y + h / 2}H{x + w - 2}" stroke="{accent}" {W}/>')


def key(x=0, y=0, colour=GOLD, light=GOLD_L):
    return (f'<g transform="translate({x} {y})"><circle cx="5" cy="8" r="3" fill="{light}" stroke="{colour}" stroke-width="1.5"/>'
            f'<path d="M8 8H14.5M12 8V10.5M14 8V10" fill="none" stroke="{colour}" stroke-width="1.5"/></g>')


def cylinder(x=3, y=2, w=10, h=12, fill=GREY_L, stroke=INK, dashed=False, band=None):
    rx, ry = w / 2, 1.8
    cx = x + rx
    b = y + h
    body = (f'<path d="M{x} {y + ry}V{b - ry}A{rx} {ry} 0 0 0 {x + w} {b - ry}V{y + ry}" fill="{fill}" stroke="{stroke}" {W}{dash(dashed)}/>'
            f'<ellipse cx="{cx}" cy="{y + ry}" rx="{rx}" ry="{ry}" fill="{PAPER}" stroke="{stroke}" {W}{dash(dashed)}/>')
    if band:
        body += f'<path d="M{x} {y + h / 2}A{rx} {ry} 0 0 0 {x + w} {y + h / 2}" fill="none" stroke="{band}" stroke-width="1.5"/>'
    return body


def folder(x=1, y=3, w=14, h=10, fill=GOLD_L, stroke=INK, open_=False):
    body = (f'<path d="M{x + 0.5} {y + 0.5}H{x + 5}L{x + 6.5} {y + 2}H{x + w - 0.5}V{y + h - 0.5}H{x + 0.5}Z" '
            f'fill="{fill}" stroke="{stroke}" {W}/>')
    if open_:
        body += f'<path d="M{x + 0.5} {y + h - 0.5}L{x + 3} {y + 4.5}H{x + w + 0.5}L{x + w - 2} {y + h - 0.5}Z" fill="{PAPER}" stroke="{stroke}" {W}/>'
    return body


def person(x=0, y=0, colour=BLUE, dashed=False, scale=1.0):
    return (f'<g transform="translate({x} {y}) scale({scale})"><circle cx="8" cy="5" r="2.8" fill="{BLUE_L}" stroke="{colour}" {W}{dash(dashed)}/>'
            f'<path d="M2.5 14.5C2.5 10 5 9 8 9S13.5 10 13.5 14.5Z" fill="{BLUE_L}" stroke="{colour}" {W}{dash(dashed)}/></g>')


def rel_line(dashed=False, crow=False, colour=GREEN, template=False):
    body = (f'<rect x="0.5" y="1.5" width="5" height="4" fill="{BLUE_L}" stroke="{INK}" {W}/>'
            f'<rect x="10.5" y="10.5" width="5" height="4" fill="{BLUE_L}" stroke="{INK}" {W}/>'
            f'<path d="M3 5.5V8.5H13V10.5" fill="none" stroke="{colour}" stroke-width="1.2"{dash(dashed)}/>')
    if crow:
        body += f'<path d="M11 10.5L13 8.5L15 10.5" fill="none" stroke="{colour}" stroke-width="1.2"/>'
    else:
        body += f'<circle cx="13" cy="9.3" r="1.3" fill="{colour}"/>'
    if template:
        body += fold_badge()
    return body


def fold_badge():
    """The mark of a template: a folded lower right corner."""
    return (f'<path d="M10.5 15.5H15.5V10.5Z" fill="{GOLD_L}" stroke="{GOLD}" {W}/>'
            f'<path d="M12.5 15.5L15.5 12.5" stroke="{GOLD}" {W}/>')


def spark(x=0, y=0):
    """Making something new."""
    return (f'<g transform="translate({x} {y})"><path d="M3 0.5L3.9 2.1L5.5 3L3.9 3.9L3 5.5L2.1 3.9L0.5 3L2.1 2.1Z" '
            f'fill="{GOLD}" stroke="#a06d05" stroke-width="0.5"/></g>')


def cog(x=9, y=9, colour=GREY):
    """Options of something."""
    teeth = ''.join(f'<rect x="{x + 3}" y="{y - 0.5}" width="1.4" height="8" fill="{colour}" transform="rotate({a} {x + 3.7} {y + 3.5})"/>'
                    for a in (0, 45, 90, 135))
    return teeth + f'<circle cx="{x + 3.7}" cy="{y + 3.5}" r="2.6" fill="{colour}"/><circle cx="{x + 3.7}" cy="{y + 3.5}" r="1.1" fill="{PAPER}"/>'


def palette(x=0, y=0, small=False):
    s = 0.5 if small else 1
    return (f'<g transform="translate({x} {y}) scale({s})"><path d="M8 1.5C3.5 1.5 1.5 4.5 1.5 8C1.5 12 4.5 14.5 8 14.5C9.5 14.5 9.5 13 9 12S9.5 10.3 11 10.3H13C14 10.3 14.5 9.5 14.5 8C14.5 4 11.5 1.5 8 1.5Z" fill="{PAPER}" stroke="{INK}" {W}/>'
            f'<circle cx="5" cy="6" r="1.3" fill="{RED}"/><circle cx="8" cy="4.3" r="1.3" fill="{GOLD}"/>'
            f'<circle cx="11" cy="6" r="1.3" fill="{GREEN}"/><circle cx="5" cy="10" r="1.3" fill="{BLUE}"/></g>')


def badge_plus(x=10, y=10, colour=GREEN):
    return (f'<circle cx="{x + 2.5}" cy="{y + 2.5}" r="3" fill="{colour}"/>'
            f'<path d="M{x + 0.8} {y + 2.5}H{x + 4.2}M{x + 2.5} {y + 0.8}V{y + 4.2}" stroke="{PAPER}" stroke-width="1.2"/>')


def badge_minus(x=10, y=10, colour=RED):
    return (f'<circle cx="{x + 2.5}" cy="{y + 2.5}" r="3" fill="{colour}"/>'
            f'<path d="M{x + 0.8} {y + 2.5}H{x + 4.2}" stroke="{PAPER}" stroke-width="1.2"/>')


def cross(x=0, y=0, colour=RED, size=1.0):
    return (f'<g transform="translate({x} {y}) scale({size})"><path d="M3 3L13 13M13 3L3 13" stroke="{colour}" stroke-width="2.4" stroke-linecap="round"/></g>')


def check(x=0, y=0, colour=GREEN, size=1.0):
    return (f'<g transform="translate({x} {y}) scale({size})"><path d="M2.5 8.5L6 12L13.5 3.5" fill="none" stroke="{colour}" stroke-width="2.2" stroke-linecap="round" stroke-linejoin="round"/></g>')


def arrow(d, colour=BLUE, width=1.6):
    """An arrow along the path d, its head at the end (heads drawn by the caller)."""
    return f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{width}" stroke-linecap="round" stroke-linejoin="round"/>'


def head(x, y, direction, colour=BLUE, s=3):
    pts = {
        'r': f'{x},{y - s} {x + s},{y} {x},{y + s}',
        'l': f'{x},{y - s} {x - s},{y} {x},{y + s}',
        'u': f'{x - s},{y} {x},{y - s} {x + s},{y}',
        'd': f'{x - s},{y} {x},{y + s} {x + s},{y}',
    }[direction]
    return f'<polygon points="{pts}" fill="{colour}"/>'


def magnifier(x=0, y=0, scale=1.0, inner=''):
    return (f'<g transform="translate({x} {y}) scale({scale})"><circle cx="6.5" cy="6.5" r="4.5" fill="{PAPER}" stroke="{INK}" stroke-width="1.5"/>'
            f'{inner}<path d="M10 10L14.5 14.5" stroke="{INK}" stroke-width="2.4" stroke-linecap="round"/></g>')


def eye(x=0, y=0, dashed=False, colour=PURPLE):
    return (f'<g transform="translate({x} {y})"><path d="M1 8C3 4.5 5.5 3.5 8 3.5S13 4.5 15 8C13 11.5 10.5 12.5 8 12.5S3 11.5 1 8Z" fill="{PAPER}" stroke="{colour}" {W}{dash(dashed)}/>'
            f'<circle cx="8" cy="8" r="2.5" fill="{colour}"/></g>')


def view(dashed=False, accent=PURPLE, light=PURPLE_L):
    return (table(1.5, 1.5, 13, 10, accent, light, dashed) +
            f'<circle cx="5" cy="13" r="2" fill="{PAPER}" stroke="{accent}" stroke-width="1.2"/>'
            f'<circle cx="11" cy="13" r="2" fill="{PAPER}" stroke="{accent}" stroke-width="1.2"/>'
            f'<path d="M7 13H9" stroke="{accent}" stroke-width="1.2"/>')


def gear_big(colour=GREY):
    return cog(4.3, 4.5, colour)


def page_script(fill=ORANGE_L, colour=ORANGE, dashed=False):
    return sheet(fill=fill, dashed=dashed) + lines(4.5, 6, 6, 4, 2, colour)


def lightning(colour=GOLD):
    return f'<path d="M9.5 0.5L3.5 9H7.5L6 15.5L12.5 6.5H8.5Z" fill="{colour}" stroke="#8a5b00" {W}/>'


def stairs(dashed=False, colour=BLUE):
    return (f'<path d="M1.5 14.5V11.5H5.5V8.5H9.5V5.5H13.5V2.5" fill="none" stroke="{colour}" stroke-width="1.6"{dash(dashed)}/>'
            f'<path d="M1.5 14.5H14.5" stroke="{INK}" {W}/>')


def diagram(dashed=False):
    return (sheet(1.5, 1.5, 13, 13, 0, PAPER, dashed) +
            f'<rect x="3.5" y="3.5" width="4" height="3" fill="{BLUE_L}" stroke="{BLUE}" {W}/>'
            f'<rect x="8.5" y="9.5" width="4" height="3" fill="{BLUE_L}" stroke="{BLUE}" {W}/>'
            f'<path d="M5.5 6.5V11H8.5" fill="none" stroke="{GREEN}" {W}/>')


def shapes(dashed=False):
    return (f'<rect x="1.5" y="1.5" width="7" height="7" fill="{GOLD_L}" stroke="{INK}" {W}{dash(dashed)}/>'
            f'<circle cx="10.5" cy="10.5" r="4" fill="{BLUE_L}" stroke="{INK}" {W}{dash(dashed)}/>')


def cube(fill=BLUE_L, stroke=INK, dashed=False):
    return (f'<path d="M8 1.5L14 4.5V11.5L8 14.5L2 11.5V4.5Z" fill="{fill}" stroke="{stroke}" {W}{dash(dashed)}/>'
            f'<path d="M2 4.5L8 7.5L14 4.5M8 7.5V14.5" fill="none" stroke="{stroke}" {W}/>')


def clock():
    return (f'<circle cx="8" cy="8" r="6.5" fill="{PAPER}" stroke="{INK}" {W}/>'
            f'<path d="M8 4V8L11 10" fill="none" stroke="{BLUE}" stroke-width="1.5" stroke-linecap="round"/>')


def funnel(colour=BLUE):
    return f'<path d="M1.5 2.5H14.5L9.5 8.5V14L6.5 12.5V8.5Z" fill="{BLUE_L}" stroke="{colour}" {W}/>'


def book(fill=BLUE_L, text=False):
    body = (f'<path d="M2.5 2.5H12.5V14.5H3.5A1 1 0 0 1 2.5 13.5Z" fill="{fill}" stroke="{INK}" {W}/>'
            f'<path d="M2.5 12.5H12.5" stroke="{INK}" {W}/>')
    if text:
        body += lines(5, 5, 5, 3, 2, INK)
    return body


def note():
    return (f'<path d="M2.5 2.5H13.5V10.5L10.5 13.5H2.5Z" fill="#fff6a8" stroke="{INK}" {W}/>'
            f'<path d="M10.5 13.5V10.5H13.5" fill="none" stroke="{INK}" {W}/>' + lines(4.5, 5.5, 6, 2, 2, GREY))


def parcel(dashed=False):
    return (f'<rect x="1.5" y="4.5" width="13" height="10" fill="{GOLD_L}" stroke="{INK}" {W}{dash(dashed)}/>'
            f'<path d="M1.5 4.5L4 1.5H12L14.5 4.5M8 4.5V14.5" fill="none" stroke="{INK}" {W}/>')


def chain(colour=BLUE):
    return (f'<rect x="1" y="5.5" width="8" height="5" rx="2.5" fill="none" stroke="{colour}" stroke-width="1.5"/>'
            f'<rect x="7" y="5.5" width="8" height="5" rx="2.5" fill="none" stroke="{colour}" stroke-width="1.5"/>')


def pie(split=1, colour=BLUE, f=False):
    body = (f'<circle cx="8" cy="8" r="6.5" fill="{BLUE_L}" stroke="{INK}" {W}/>'
            f'<path d="M8 8V1.5M8 8L13.6 11.3" stroke="{colour}" stroke-width="1.2"/>')
    if split > 1:
        body += f'<path d="M8 8L2.4 11.3" stroke="{colour}" stroke-width="1.2"/>'
    if f:
        body += f'<path d="M12 3.5H10.5V7.5M9.5 5.5H11.5" fill="none" stroke="{INK}" {W}/>'
    return body


def blob(dashed=False):
    return f'<path d="M3 11C0.5 11 0.5 6.5 3.5 6.5C4 3 9 2.5 10 5.5C13.5 4.5 15.5 8 14 10C14.5 12.5 11 13.5 9.5 12.5C8 14 4.5 13.5 3 11Z" fill="{GREY_L}" stroke="{INK}" {W}{dash(dashed)}/>'


def bullet_list(n=3):
    return ''.join(f'<circle cx="3" cy="{4 + i * 4}" r="1.5" fill="{BLUE}"/><path d="M6 {4 + i * 4}H14" stroke="{INK}" stroke-width="1.2"/>'
                   for i in range(n))


def equals_box(dashed=False):
    return (f'<rect x="1.5" y="3.5" width="13" height="9" rx="1" fill="{PAPER}" stroke="{INK}" {W}{dash(dashed)}/>'
            f'<path d="M5 6.5H11M5 9.5H11" stroke="{BLUE}" stroke-width="1.5"/>')


def shortcut():
    return (f'<rect x="1.5" y="1.5" width="13" height="13" fill="{PAPER}" stroke="{INK}" {W}/>'
            + arrow('M4 12C4 7 7 5 11 5', BLUE) + head(11, 5, 'r', BLUE, 2.5))


def group_circle(dashed=False):
    return (f'<circle cx="8" cy="8" r="7" fill="none" stroke="{GREY}" {W}{dash(dashed)}/>'
            f'<rect x="3.5" y="4" width="4" height="3" fill="{BLUE_L}" stroke="{BLUE}" {W}/>'
            f'<rect x="8.5" y="4" width="4" height="3" fill="{BLUE_L}" stroke="{BLUE}" {W}/>'
            f'<rect x="6" y="9" width="4" height="3" fill="{BLUE_L}" stroke="{BLUE}" {W}/>')


def disks(n=3):
    return ''.join(cylinder(2 + i * 0, 1 + i * 4.5, 12, 5, GREY_L) for i in range(n))


def diamond():
    return f'<path d="M8 1.5L14.5 8L8 14.5L1.5 8Z" fill="{BLUE_L}" stroke="{INK}" {W}/>'


def tray_cylinder(dashed=False):
    return (cylinder(4, 1, 8, 9, GREY_L, INK, dashed) +
            f'<path d="M1.5 11.5H14.5V14.5H1.5Z" fill="{GREY}" stroke="{INK}" {W}{dash(dashed)}/>')


def circular_arrow(colour=BLUE, cx=8, cy=8, r=5):
    return arrow(f'M{cx + r} {cy}A{r} {r} 0 1 1 {cx} {cy - r}', colour) + head(cx, cy - r, 'r', colour, 2.2)


def attribute(dashed=False):
    return (f'<rect x="1.5" y="5.5" width="13" height="5" rx="2.5" fill="{PURPLE_L}" stroke="{INK}" {W}{dash(dashed)}/>'
            f'<circle cx="4.5" cy="8" r="1.5" fill="{PURPLE}"/>')


def text_glyph(colour=INK):
    """A capital A drawn as strokes (no font is involved)."""
    return f'<path d="M3 14L8 2L13 14M5 9.5H11" fill="none" stroke="{colour}" stroke-width="1.8" stroke-linejoin="round"/>'


def question(colour=BLUE, x=0, y=0, s=1.0):
    return (f'<g transform="translate({x} {y}) scale({s})"><path d="M5 5.5C5 3 6.5 2 8 2S11 3 11 5C11 7.5 8 7.5 8 10" fill="none" stroke="{colour}" stroke-width="2" stroke-linecap="round"/>'
            f'<circle cx="8" cy="13.3" r="1.3" fill="{colour}"/></g>')


def printer():
    return (f'<rect x="4.5" y="1.5" width="7" height="5" fill="{PAPER}" stroke="{INK}" {W}/>'
            f'<rect x="1.5" y="6.5" width="13" height="6" rx="1" fill="{GREY_L}" stroke="{INK}" {W}/>'
            f'<rect x="4.5" y="10.5" width="7" height="4" fill="{PAPER}" stroke="{INK}" {W}/>'
            f'<circle cx="12.5" cy="8.5" r="0.8" fill="{GREEN}"/>')


def disk(fill=BLUE):
    return (f'<path d="M1.5 1.5H12.5L14.5 3.5V14.5H1.5Z" fill="{fill}" stroke="{INK}" {W}/>'
            f'<rect x="4.5" y="1.5" width="7" height="4.5" fill="{PAPER}" stroke="{INK}" {W}/>'
            f'<rect x="3.5" y="8.5" width="9" height="6" fill="{PAPER}" stroke="{INK}" {W}/>')


def scissors():
    return (f'<circle cx="4" cy="12" r="2.5" fill="none" stroke="{INK}" stroke-width="1.3"/>'
            f'<circle cx="12" cy="12" r="2.5" fill="none" stroke="{INK}" stroke-width="1.3"/>'
            f'<path d="M5.5 10L11.5 1.5M10.5 10L4.5 1.5" stroke="{GREY}" stroke-width="1.5"/>')


def two_pages():
    return sheet(1.5, 1.5, 9, 11, 2.5) + sheet(5.5, 3.5, 9, 11, 2.5, BLUE_L)


def clipboard():
    return (f'<rect x="2.5" y="2.5" width="11" height="12.5" rx="1" fill="{GOLD_L}" stroke="{INK}" {W}/>'
            f'<rect x="5.5" y="1" width="5" height="3" rx="1" fill="{GREY}" stroke="{INK}" {W}/>'
            + sheet(6.5, 6.5, 7, 8, 2, PAPER))


def undo_arrow(redo=False):
    if redo:
        return arrow('M13 6H6C3.5 6 2 7.5 2 10S3.5 14 6 14H9', BLUE, 2) + head(12, 6, 'r', BLUE, 3)
    return arrow('M3 6H10C12.5 6 14 7.5 14 10S12.5 14 10 14H7', BLUE, 2) + head(4, 6, 'l', BLUE, 3)


def selection_step(forward):
    box = f'<rect x="{8.5 if forward else 1.5}" y="4.5" width="6" height="7" fill="none" stroke="{GREY}" stroke-dasharray="1.5 1" {W}/>'
    if forward:
        return box + arrow('M1.5 8H8', GREEN, 2) + head(8, 8, 'r', GREEN, 3)
    return box + arrow('M14.5 8H8', GREEN, 2) + head(8, 8, 'l', GREEN, 3)


def pane_glyph(inner):
    return (f'<rect x="1.5" y="1.5" width="13" height="13" fill="{PAPER}" stroke="{INK}" {W}/>'
            f'<rect x="2" y="2" width="12" height="2.5" fill="{BLUE}"/>' + inner)


def tree_lines(colour=BLUE):
    return (f'<path d="M4 6.5V12.5H7M4 9.5H7" fill="none" stroke="{GREY}" {W}/>'
            f'<rect x="7.5" y="8" width="4" height="3" fill="{colour}"/><rect x="7.5" y="11" width="4" height="3" fill="{colour}"/>'
            f'<rect x="2.5" y="5" width="3" height="2" fill="{colour}"/>')


def window_frame(inner='', full=False):
    if full:
        return (f'<rect x="0.5" y="0.5" width="15" height="15" fill="{PAPER}" stroke="{INK}" {W}/>' + inner)
    return (f'<rect x="1.5" y="2.5" width="13" height="11" fill="{PAPER}" stroke="{INK}" {W}/>'
            f'<rect x="2" y="3" width="12" height="2" fill="{GREY}"/>' + inner)


def align_glyph(edge):
    bars = {
        'left': ('M2 1.5V14.5', [(3, 3.5, 8), (3, 9.5, 11)]),
        'center': ('M8 1.5V14.5', [(4, 3.5, 8), (2.5, 9.5, 11)]),
        'right': ('M14 1.5V14.5', [(5, 3.5, 8), (2, 9.5, 11)]),
    }
    if edge in bars:
        line, boxes = bars[edge]
        return (f'<path d="{line}" stroke="{INK}" stroke-width="1.2"/>' +
                ''.join(f'<rect x="{x}" y="{y}" width="{w}" height="4" fill="{BLUE_L}" stroke="{BLUE}" {W}/>' for x, y, w in boxes))
    rot = {'top': 'left', 'middle': 'center', 'bottom': 'right'}[edge]
    return f'<g transform="rotate(90 8 8) scale(1 -1) translate(0 -16)">{align_glyph(rot)}</g>'


def nudge_glyph(direction):
    body = f'<rect x="5.5" y="5.5" width="5" height="5" fill="{BLUE_L}" stroke="{BLUE}" {W}/>'
    d = {'up': ('M8 5V1.5', 8, 1.5, 'u'), 'down': ('M8 11V14.5', 8, 14.5, 'd'),
         'left': ('M5 8H1.5', 1.5, 8, 'l'), 'right': ('M11 8H14.5', 14.5, 8, 'r')}[direction]
    return body + arrow(d[0], GREEN, 1.5) + head(d[1], d[2], d[3], GREEN, 2.2)


def stack(front, step):
    back = f'<rect x="1.5" y="1.5" width="8" height="8" fill="{GREY_L}" stroke="{GREY}" {W}/>'
    mine = f'<rect x="6.5" y="6.5" width="8" height="8" fill="{BLUE}" stroke="{INK}" {W}/>'
    body = (back + mine) if front else (mine.replace('6.5', '6.5') + back).replace(GREY_L, GREY_L)
    if not front:
        body = (f'<rect x="6.5" y="6.5" width="8" height="8" fill="{BLUE}" stroke="{INK}" {W}/>'
                f'<rect x="1.5" y="1.5" width="8" height="8" fill="{GREY_L}" stroke="{GREY}" {W}/>')
    if step:
        body += (arrow('M12 1.5V4.5', GREEN, 1.3) + head(12, 1.5, 'u', GREEN, 1.8)) if front else \
                (arrow('M4 11V14', RED, 1.3) + head(4, 14.5, 'd', RED, 1.8))
    return body


def spacing_glyph(kind):
    if kind == 'across':
        return ''.join(f'<rect x="{x}" y="5.5" width="3" height="5" fill="{BLUE_L}" stroke="{BLUE}" {W}/>' for x in (0.5, 6.5, 12.5)) + \
            f'<path d="M3.5 13H6.5M9.5 13H12.5" stroke="{GREEN}" stroke-width="1.2"/>'
    if kind == 'down':
        return ''.join(f'<rect x="5.5" y="{y}" width="5" height="3" fill="{BLUE_L}" stroke="{BLUE}" {W}/>' for y in (0.5, 6.5, 12.5)) + \
            f'<path d="M13 3.5V6.5M13 9.5V12.5" stroke="{GREEN}" stroke-width="1.2"/>'
    if kind == 'width':
        return (f'<rect x="2.5" y="2.5" width="11" height="4" fill="{BLUE_L}" stroke="{BLUE}" {W}/>'
                f'<rect x="2.5" y="9.5" width="11" height="4" fill="{BLUE_L}" stroke="{BLUE}" {W}/>'
                f'<path d="M1 8H15" stroke="{GREEN}" stroke-width="1.2"/>')
    if kind == 'height':
        return (f'<rect x="2.5" y="2.5" width="4" height="11" fill="{BLUE_L}" stroke="{BLUE}" {W}/>'
                f'<rect x="9.5" y="2.5" width="4" height="11" fill="{BLUE_L}" stroke="{BLUE}" {W}/>'
                f'<path d="M8 1V15" stroke="{GREEN}" stroke-width="1.2"/>')
    return (f'<rect x="1.5" y="1.5" width="6" height="6" fill="{BLUE_L}" stroke="{BLUE}" {W}/>'
            f'<rect x="8.5" y="8.5" width="6" height="6" fill="{BLUE_L}" stroke="{BLUE}" {W}/>'
            f'<path d="M8.5 1.5H14.5V7.5M1.5 8.5V14.5H7.5" fill="none" stroke="{GREEN}" stroke-dasharray="1.5 1" {W}/>')


def grid(snap=False):
    body = f'<rect x="1.5" y="1.5" width="13" height="13" fill="{PAPER}" stroke="{INK}" {W}/>'
    body += ''.join(f'<path d="M{v} 2V14M2 {v}H14" stroke="{GREY_L if snap else GREY}" {W}/>' for v in (5.5, 10.5))
    if snap:
        body += f'<rect x="5.5" y="5.5" width="5" height="5" fill="{BLUE}" stroke="{INK}" {W}/>'
    return body


def page_bounds():
    return (f'<rect x="0.5" y="0.5" width="15" height="15" fill="none" stroke="{GREY}" stroke-dasharray="2 1" {W}/>'
            + sheet(3.5, 2.5, 9, 11, 2.5))


# ---- object type pictures by picture index ------------------------------------

def tmpl(shape):
    return shape + fold_badge()


TYPES = {
    0: folder(),
    1: folder(open_=True),
    2: disks(3),
    3: cylinder(band=BLUE),
    4: table(),
    5: column(),
    6: shapes(),
    7: cylinder(fill=BLUE_L) + arrow('M4.5 11C6 10 7 12 8 11S10 10 11.5 11', BLUE, 1.2),
    8: folder(fill=BLUE_L) + table(6.5, 7.5, 7, 6, rows=1),
    9: table(rows=0) + lines(3.5, 8.5, 5, 3, 1.8, BLUE) + arrow('M11.5 7.5V12.5', GREEN, 1.3) + head(11.5, 13, 'd', GREEN, 1.8),
    10: book(),
    12: rel_line(),
    13: funnel(),
    14: clock(),
    15: sheet(fill=GREY_L) + cog(2.5, 4.5, ORANGE),
    17: table(1.5, 1.5, 8, 6, rows=0) + table(6.5, 8.5, 8, 6, rows=0) + f'<path d="M5.5 7.5V11.5H6.5" fill="none" stroke="{GREEN}" {W}/>',
    18: diagram(),
    19: tmpl(table(dashed=True)),
    22: cylinder(1, 2, 7, 11, GREY_L) + table(8.5, 5.5, 7, 7, rows=1) + head(8, 3.5, 'r', GREEN, 2),
    23: funnel(GREEN) + arrow('M11 12H15', GREEN, 1.2) + head(15, 12, 'r', GREEN, 1.5),
    24: tmpl(column(dashed=True)),
    26: f'<rect x="1.5" y="1.5" width="13" height="13" fill="none" stroke="{BLUE}" stroke-dasharray="2 1" {W}/>' + table(4.5, 4.5, 7, 7, rows=1),
    27: eye(colour=BLUE),
    28: tmpl(eye(dashed=True, colour=BLUE)),
    29: view(),
    30: tmpl(person(dashed=True)),
    33: column(accent=PURPLE, light=PURPLE_L),
    34: rel_line(dashed=True, colour=PURPLE),
    35: view() .replace(PURPLE_L, GOLD_L),
    36: cube(),
    37: page_script(),
    38: folder(fill=ORANGE_L),
    41: key(),
    42: key(colour=GREEN, light=GREEN_L),
    43: key(colour=GREY, light=GREY_L),
    44: rel_line(crow=True),
    45: rel_line(dashed=True, crow=True, colour=PURPLE),
    46: person(),
    47: person(-3, 0, GREEN, scale=0.9) + person(4, 2, BLUE, scale=0.85),
    48: tmpl(person(-3, 0, GREEN, True, 0.9) + person(4, 2, BLUE, True, 0.85)),
    50: table() + check(6, 6, GREEN, 0.6),
    51: column() + check(6, 5, GREEN, 0.6),
    53: view(accent=TEAL, light=TEAL_L),
    54: column(accent=TEAL, light=TEAL_L),
    56: lightning(),
    57: chain(),
    58: stairs(),
    59: parcel(),
    60: cylinder(fill=BLUE_L, band=GOLD),
    61: pie(),
    62: bullet_list(3),
    63: bullet_list(1),
    65: cube(GREY_L),
    66: tray_cylinder(),
    67: group_circle(),
    68: sheet() + cog(7, 7, GREY),
    69: view(accent=TEAL, light=TEAL_L) + lines(9, 13, 5, 1, 1, INK),
    70: cylinder(fill=GREY_L) + circular_arrow(GREEN, 8, 9, 3),
    73: tmpl(view(dashed=True)),
    74: tmpl(column(dashed=True, accent=TEAL, light=TEAL_L)),
    75: tmpl(view(dashed=True, accent=TEAL, light=TEAL_L)),
    76: tmpl(view(dashed=True, accent=TEAL, light=TEAL_L) + lines(9, 13, 4, 1, 1, INK)),
    77: tmpl(tray_cylinder(dashed=True)),
    78: tmpl(attribute(dashed=True)),
    79: tmpl(table(dashed=True, rows=0) + lines(3.5, 8.5, 5, 3, 1.8, BLUE)),
    80: rel_line(dashed=False, template=True).replace('fill="' + BLUE_L, 'stroke-dasharray="1.5 1" fill="' + BLUE_L),
    81: rel_line(crow=True, template=True).replace('fill="' + BLUE_L, 'stroke-dasharray="1.5 1" fill="' + BLUE_L),
    82: rel_line(dashed=True, colour=PURPLE, template=True),
    83: tmpl(diagram(dashed=True)),
    84: tmpl(shapes(dashed=True)),
    85: attribute(),
    86: note(),
    90: tmpl(cube(dashed=True)),
    96: pie(2),
    98: tmpl(stairs(dashed=True)),
    99: pie(1, GREEN, True),
    100: parcel() + cog(8, 8, BLUE),
    101: tmpl(table(dashed=True) + check(4, 5, GREEN, 0.6)),
    102: tmpl(column(dashed=True) + check(4, 4, GREEN, 0.6)),
    103: book(TEAL_L, True),
    104: table(rows=0) + lines(3.5, 8, 7, 3, 1.8, INK) + magnifier(7, 7, 0.55),
    105: tmpl(equals_box(dashed=True)),
    109: shortcut(),
    115: column(1.5, 5.5, 13, 5) + arrow('M12 3V13', GREEN, 1.2) + head(12, 13.5, 'd', GREEN, 1.6),
    116: blob(),
    117: equals_box(),
    123: tmpl(blob(dashed=True)),
    124: palette(),
    125: diamond(),
}


# ---- commands and tools, by picture name ---------------------------------------

COMMANDS = {
    'new': sheet() + spark(9.5, 9.5),
    'open': folder(open_=True),
    'close': sheet() + cross(6, 6, RED, 0.55),
    'save': disk(),
    'save_as': disk(GREY) + spark(10, 10),
    'print': printer(),
    'export_xml': sheet() + f'<path d="M4 7L6 9.5L4 12M12 7L10 9.5L12 12" fill="none" stroke="{ORANGE}" stroke-width="1.3"/>',
    'clear_list': bullet_list(3) + cross(7, 7, RED, 0.55),
    'auto_load': sheet() + circular_arrow(GREEN, 8, 9, 3.5),
    'exit': f'<path d="M9.5 1.5H2.5V14.5H9.5" fill="none" stroke="{INK}" stroke-width="1.3"/>' + arrow('M6 8H14', RED, 1.8) + head(14, 8, 'r', RED, 2.5),
    'undo': undo_arrow(False),
    'redo': undo_arrow(True),
    'cut': scissors(),
    'copy': two_pages(),
    'paste': clipboard(),
    'delete': cross(),
    'find': magnifier(),
    'previous_selection': selection_step(False),
    'next_selection': selection_step(True),
    'go_to_parent': table(1.5, 7.5, 9, 7, rows=0) + arrow('M12 12V3', GREEN, 1.8) + head(12, 2.5, 'u', GREEN, 2.5),
    'go_to_child': table(1.5, 1.5, 9, 7, rows=0) + arrow('M12 4V13', GREEN, 1.8) + head(12, 13.5, 'd', GREEN, 2.5),
    'go_to_symbol': table(3.5, 4.5, 9, 7, rows=0) + f'<path d="M8 0.5V3.5M8 12.5V15.5M0.5 8H2.5M13.5 8H15.5" stroke="{RED}" stroke-width="1.4"/>',
    'validate': sheet() + check(3, 4, GREEN, 0.8),
    'infer': key(0, -3) + rel_line().replace('<rect x="0.5" y="1.5" width="5" height="4" fill="#d6e6f7" stroke="#2b3a4a" stroke-width="1"/>', ''),
    'compare_models': table(0.5, 3.5, 6.5, 9, rows=1) + table(9, 3.5, 6.5, 9, rows=1) + f'<path d="M7 6.5H9M7 9.5H9" stroke="{RED}" stroke-width="1.2"/>',
    'derive_model': table(0.5, 0.5, 7, 6, rows=0) + table(8.5, 9.5, 7, 6, rows=0) + arrow('M4 7V12.5H8', GREEN, 1.5) + head(8, 12.5, 'r', GREEN, 2),
    'reports': sheet() + f'<rect x="4.5" y="9" width="2" height="4" fill="{BLUE}"/><rect x="7.5" y="6" width="2" height="7" fill="{GREEN}"/><rect x="10.5" y="10" width="1.5" height="3" fill="{GOLD}"/>',
    'transactions_summary': bullet_list(3).replace(BLUE, ORANGE) + undo_arrow(False).replace('stroke-width="2"', 'stroke-width="1.2"').replace(BLUE, GREY),
    'model_browser': table(1.5, 1.5, 9, 8, rows=1) + magnifier(6, 6, 0.6),
    'meta_model_browser': cube() + magnifier(6, 6, 0.6),
    'options': gear_big(),
    'customize': window_frame(f'<rect x="3" y="6.5" width="3" height="3" fill="{BLUE}"/><rect x="7" y="6.5" width="3" height="3" fill="{GREEN}"/>') + cog(8, 8, GREY),
    'customize_keyboard': f'<rect x="0.5" y="4.5" width="15" height="8" rx="1" fill="{GREY_L}" stroke="{INK}" {W}/>' + ''.join(f'<rect x="{x}" y="6.5" width="2" height="2" fill="{PAPER}" stroke="{INK}" stroke-width="0.6"/>' for x in (2, 5, 8, 11)) + f'<rect x="4" y="9.5" width="8" height="1.5" fill="{PAPER}" stroke="{INK}" stroke-width="0.6"/>',
    'reverse_engineer': cylinder(0.5, 2, 6, 11) + arrow('M7.5 8H10', GREEN, 1.5) + head(10.5, 8, 'r', GREEN, 2) + table(11, 4.5, 4.5, 7, rows=0),
    'reverse_engineer_script': page_script() .replace('x="2.5"', 'x="0.5"') + arrow('M8 8H10', GREEN, 1.5) + head(10.5, 8, 'r', GREEN, 2) + table(11, 4.5, 4.5, 7, rows=0),
    'generate_database': table(0.5, 4.5, 5, 7, rows=0) + arrow('M6 8H8.5', GREEN, 1.5) + head(9, 8, 'r', GREEN, 2) + cylinder(10, 2, 5.5, 11),
    'generate_change_script': page_script() + f'<path d="M9 11.5L11 13.5L15 9.5" fill="none" stroke="{RED}" stroke-width="1.5"/>',
    'compare_with_database': table(0.5, 3.5, 6.5, 9, rows=1) + cylinder(9, 3, 6.5, 10) + f'<path d="M7 6.5H9M7 9.5H9" stroke="{RED}" stroke-width="1.2"/>',
    'database_connection': cylinder(1, 2, 8, 12) + f'<path d="M9 8H12M12 5.5V10.5M12 6.5H15M12 9.5H15" fill="none" stroke="{INK}" stroke-width="1.3"/>',
    'model_type': cube(GOLD_L) + cylinder(8, 7, 7, 8.5, BLUE_L),
    'target_database': cylinder(1, 2, 10, 12, BLUE_L) + f'<circle cx="12" cy="11" r="3.5" fill="{PAPER}" stroke="{RED}" {W}/><circle cx="12" cy="11" r="1.3" fill="{RED}"/>',
    'reverse_engineering_log': page_script(GREY_L, GREY) + cylinder(8, 8, 7, 7.5),
    'write_master_scripts': page_script() + disk(GREY).replace('<path d="M1.5', '<path transform="translate(8 8) scale(0.5)" d="M1.5').replace('<rect x="4.5" y="1.5"', '<rect transform="translate(8 8) scale(0.5)" x="4.5" y="1.5"').replace('<rect x="3.5" y="8.5"', '<rect transform="translate(8 8) scale(0.5)" x="3.5" y="8.5"'),
    'open_link': chain(GREEN),
    'toggle_model_explorer': pane_glyph(tree_lines(BLUE)),
    'toggle_template_explorer': pane_glyph(tree_lines(GOLD)),
    'toggle_script_explorer': pane_glyph(tree_lines(ORANGE)),
    'toggle_find_results': pane_glyph(magnifier(4, 4.5, 0.6)),
    'toggle_validation_results': pane_glyph(check(3, 4.5, GREEN, 0.65)),
    'toggle_task_panel': pane_glyph(f'<rect x="3.5" y="6.5" width="3" height="3" fill="{GOLD}"/><rect x="3.5" y="10.5" width="3" height="3" fill="{GOLD}"/><path d="M8 8H12.5M8 12H12.5" stroke="{INK}" {W}/>'),
    'close_all_documents': window_frame().replace('x="1.5" y="2.5"', 'x="0.5" y="0.5"') + window_frame() .replace('x="1.5" y="2.5"', 'x="3.5" y="4.5"') + cross(7, 7, RED, 0.5),
    'more_windows': window_frame().replace('x="1.5" y="2.5"', 'x="0.5" y="0.5"') + window_frame().replace('x="1.5" y="2.5"', 'x="3.5" y="4.5"') + f'<circle cx="7" cy="11" r="0.9" fill="{INK}"/><circle cx="9.5" cy="11" r="0.9" fill="{INK}"/><circle cx="12" cy="11" r="0.9" fill="{INK}"/>',
    'full_screen': window_frame(full=True) + arrow('M2.5 6V2.5H6M10 2.5H13.5V6M13.5 10V13.5H10M6 13.5H2.5V10', BLUE, 1.4),
    'pane_floating': window_frame() + f'<rect x="5.5" y="7.5" width="7" height="5" fill="{BLUE_L}" stroke="{BLUE}" {W}/>',
    'pane_dockable': window_frame() + f'<rect x="2" y="5" width="4" height="8" fill="{BLUE}"/>',
    'pane_hide': window_frame() + cross(6, 6, RED, 0.55),
    'style': window_frame(f'<rect x="2" y="5" width="12" height="2" fill="{BLUE_L}"/>') + palette(8, 8, True),
    'skin': window_frame().replace(GREY, PURPLE) + palette(8, 8, True),
    'help_topics': book() + question(BLUE, 4, 1, 0.6),
    'whats_this': f'<path d="M1.5 1.5V12L4 9.5L6 14L7.5 13.3L5.5 9H9Z" fill="{PAPER}" stroke="{INK}" {W}/>' + question(BLUE, 7, 1, 0.6),
    'tip_of_the_day': f'<path d="M8 1.5C5 1.5 3.5 3.5 3.5 6C3.5 8.5 5.5 9.5 5.5 11.5H10.5C10.5 9.5 12.5 8.5 12.5 6C12.5 3.5 11 1.5 8 1.5Z" fill="{GOLD_L}" stroke="{GOLD}" {W}/><path d="M5.5 13H10.5M6.5 14.8H9.5" stroke="{INK}" {W}/>',
    'check_for_update': f'<circle cx="8" cy="8" r="6.5" fill="{BLUE_L}" stroke="{INK}" {W}/>' + arrow('M8 12V4.5', GREEN, 1.8) + head(8, 4, 'u', GREEN, 3),
    'auto_check_for_updates': f'<circle cx="8" cy="8" r="6.5" fill="{BLUE_L}" stroke="{INK}" {W}/>' + circular_arrow(GREEN, 8, 8, 3.5),
    'send_feedback': f'<path d="M1.5 2.5H14.5V11.5H7L3.5 14.5V11.5H1.5Z" fill="{PAPER}" stroke="{INK}" {W}/>' + lines(4, 5.5, 8, 2, 2.5, BLUE),
    'about': f'<circle cx="8" cy="8" r="6.5" fill="{BLUE}" stroke="{INK}" {W}/><circle cx="8" cy="4.8" r="1.1" fill="{PAPER}"/><path d="M8 7V12" stroke="{PAPER}" stroke-width="2"/>',
    'zoom_in': magnifier(inner=f'<path d="M4 6.5H9M6.5 4V9" stroke="{GREEN}" stroke-width="1.5"/>'),
    'zoom_out': magnifier(inner=f'<path d="M4 6.5H9" stroke="{RED}" stroke-width="1.5"/>'),
    'zoom_tool': magnifier(inner=f'<circle cx="6.5" cy="6.5" r="1.5" fill="{BLUE}"/>'),
    'zoom_to_fit': magnifier(inner=f'<path d="M4 5V4H5M8 4H9V5M9 8V9H8M5 9H4V8" fill="none" stroke="{BLUE}" {W}/>'),
    'zoom_to_selection': magnifier(inner=f'<rect x="4.5" y="4.5" width="4" height="4" fill="none" stroke="{BLUE}" stroke-dasharray="1 0.7" {W}/>'),
    'pan': arrow('M8 1.5V14.5M1.5 8H14.5', INK, 1.3) + head(8, 1.5, 'u', INK, 2) + head(8, 14.5, 'd', INK, 2) + head(1.5, 8, 'l', INK, 2) + head(14.5, 8, 'r', INK, 2),
    'zoom_slider': f'<path d="M1 8H15" stroke="{INK}" stroke-width="1.5"/><rect x="6.5" y="4.5" width="3" height="7" fill="{BLUE}" stroke="{INK}" {W}/>',
    'select_tool': f'<path d="M3.5 1.5V13L6.5 10L9 15L10.8 14.2L8.5 9.2H12.5Z" fill="{PAPER}" stroke="{INK}" stroke-width="1.2" stroke-linejoin="round"/>',
    'properties': f'<rect x="1.5" y="1.5" width="13" height="13" fill="{PAPER}" stroke="{INK}" {W}/>' + ''.join(f'<path d="M3.5 {y}H7M9 {y}H12.5" stroke="{c}" stroke-width="1.3"/>' for y, c in ((4.5, BLUE), (8, GREEN), (11.5, GOLD))),
    'draw_line': arrow('M2 14L14 2', INK, 1.5),
    'draw_polyline': arrow('M1.5 13L5 5L10 11L14.5 3', INK, 1.5),
    'draw_polygon': f'<path d="M8 1.5L14.5 6.5L12 14.5H4L1.5 6.5Z" fill="{BLUE_L}" stroke="{INK}" stroke-width="1.2"/>',
    'draw_rectangle': f'<rect x="1.5" y="3.5" width="13" height="9" fill="{BLUE_L}" stroke="{INK}" stroke-width="1.2"/>',
    'draw_ellipse': f'<ellipse cx="8" cy="8" rx="6.5" ry="4.5" fill="{BLUE_L}" stroke="{INK}" stroke-width="1.2"/>',
    'draw_curve': arrow('M1.5 12C4 1 10 15 14.5 4', INK, 1.5),
    'draw_closed_curve': f'<path d="M3 10C0 5 6 1 9 4S16 6 13 11S6 15 3 10Z" fill="{BLUE_L}" stroke="{INK}" stroke-width="1.2"/>',
    'draw_text': text_glyph(),
    'draw_image': f'<rect x="1.5" y="2.5" width="13" height="11" fill="{BLUE_L}" stroke="{INK}" {W}/><path d="M2 13L6 7L9 11L11 9L14 13Z" fill="{GREEN}"/><circle cx="11.5" cy="5.5" r="1.5" fill="{GOLD}"/>',
    'align_left': align_glyph('left'),
    'align_center': align_glyph('center'),
    'align_right': align_glyph('right'),
    'align_top': align_glyph('top'),
    'align_middle': align_glyph('middle'),
    'align_bottom': align_glyph('bottom'),
    'nudge_up': nudge_glyph('up'),
    'nudge_down': nudge_glyph('down'),
    'nudge_left': nudge_glyph('left'),
    'nudge_right': nudge_glyph('right'),
    'group': f'<rect x="0.5" y="0.5" width="15" height="15" fill="none" stroke="{INK}" stroke-dasharray="2 1" {W}/><rect x="2.5" y="2.5" width="6" height="5" fill="{BLUE_L}" stroke="{BLUE}" {W}/><circle cx="10.5" cy="10.5" r="3" fill="{GOLD_L}" stroke="{INK}" {W}/>',
    'ungroup': f'<rect x="0.5" y="0.5" width="7" height="6" fill="none" stroke="{INK}" stroke-dasharray="2 1" {W}/><rect x="2" y="2" width="4" height="3" fill="{BLUE_L}" stroke="{BLUE}" {W}/><circle cx="11.5" cy="11.5" r="3" fill="{GOLD_L}" stroke="{INK}" {W}/><path d="M9 2H14V7" fill="none" stroke="{RED}" {W}/>',
    'move_to_front': stack(True, False),
    'move_to_back': stack(False, False),
    'move_forward': stack(True, True),
    'move_backward': stack(False, True),
    'space_across': spacing_glyph('across'),
    'space_down': spacing_glyph('down'),
    'same_width': spacing_glyph('width'),
    'same_height': spacing_glyph('height'),
    'same_size': spacing_glyph('size'),
    'grid': grid(),
    'snap_to_grid': grid(True),
    'page_bounds': page_bounds(),
    'grid_properties': grid() + cog(8, 8, GREY),
    'refresh_diagram': diagram() + circular_arrow(GREEN, 10, 10, 3.5),
    'create_new_object': table(1.5, 4.5, 11, 10, rows=1) + spark(9.5, 0.5),
    'delete_selected_objects': table(1.5, 4.5, 11, 10, rows=1) + cross(7, 0, RED, 0.55),
    'move_object_up': bullet_list(3) + arrow('M13 14V3', GREEN, 1.6) + head(13, 2.5, 'u', GREEN, 2.2),
    'move_object_down': bullet_list(3) + arrow('M13 2V13', GREEN, 1.6) + head(13, 13.5, 'd', GREEN, 2.2),
    'select_previous_sibling': bullet_list(3) .replace(f'<circle cx="3" cy="4"', f'<circle cx="3" cy="4" stroke="{GREEN}" stroke-width="1.5"'),
    'select_next_sibling': bullet_list(3) .replace(f'<circle cx="3" cy="12"', f'<circle cx="3" cy="12" stroke="{GREEN}" stroke-width="1.5"'),
    # the Objects bar's creation tools
    'tool_table': table() + spark(10.5, 10.5),
    'tool_view': view() + spark(10.5, 0),
    'tool_non_identifying_relation': rel_line(dashed=True),
    'tool_identifying_relation': rel_line(),
    'tool_select_from_relation': rel_line(dashed=True, colour=PURPLE),
    'tool_many_to_many_relation': rel_line(crow=True) + f'<path d="M1 1.5L3 3.5L5 1.5" fill="none" stroke="{GREEN}" stroke-width="1.2" transform="rotate(180 3 4)"/>',
    'tool_supertype_subtype_relation': f'<rect x="5.5" y="0.5" width="5" height="4" fill="{BLUE_L}" stroke="{INK}" {W}/><circle cx="8" cy="8" r="2" fill="none" stroke="{GREEN}" stroke-width="1.2"/><path d="M5.5 10.5H10.5M8 4.5V6M8 10.5V11.5M3 11.5H13" fill="none" stroke="{GREEN}" stroke-width="1.2"/><rect x="0.5" y="11.5" width="5" height="4" fill="{BLUE_L}" stroke="{INK}" {W}/><rect x="10.5" y="11.5" width="5" height="4" fill="{BLUE_L}" stroke="{INK}" {W}/>',
    # the task panel's links
    'create_table': table() + badge_plus(10, 10),
    'create_view': view() + badge_plus(10, 0),
    'create_entity': table(rounded=2, accent=GREEN) + spark(10.5, 10.5),
    'create_model_subset': f'<rect x="1.5" y="1.5" width="13" height="13" fill="none" stroke="{BLUE}" stroke-dasharray="2 1" {W}/>' + table(4.5, 4.5, 7, 7, rows=1) + spark(10.5, 10.5),
    'create_diagram': diagram() + spark(10.5, 10.5),
    'edit_naming_options': f'<path d="M1.5 4.5H10.5L14.5 8L10.5 11.5H1.5Z" fill="{GOLD_L}" stroke="{INK}" {W}/><circle cx="10" cy="8" r="1" fill="{INK}"/>' + lines(3, 8, 4, 1, 1, INK),
    'diagram_properties': diagram() + cog(8, 8, GREY),
    'diagram_table_options': table() + cog(8, 8, GREY),
    'diagram_column_options': column(1.5, 2.5, 13, 5) + cog(8, 8, GREY),
    'diagram_relation_options': rel_line() + cog(8, 8, GREY),
    'default_table_graphics': table() + palette(8, 8, True),
    'default_column_graphics': column(1.5, 2.5, 13, 5) + palette(8, 8, True),
    'default_relation_graphics': rel_line() + palette(8, 8, True),
    'auto_layout_diagram': f'<rect x="1.5" y="1.5" width="5" height="4" fill="{BLUE_L}" stroke="{BLUE}" {W}/><rect x="9.5" y="1.5" width="5" height="4" fill="{BLUE_L}" stroke="{BLUE}" {W}/><rect x="5.5" y="10.5" width="5" height="4" fill="{BLUE_L}" stroke="{BLUE}" {W}/><path d="M4 5.5V8H12V5.5M8 8V10.5" fill="none" stroke="{GREEN}" {W}/>',
    'notation': rel_line(crow=True).replace('<circle', '<circle') + f'<circle cx="3" cy="9" r="1.5" fill="{GOLD}"/>',
    'edit_create_table_script': page_script() + table(7.5, 8.5, 8, 7, rows=0),
}


def write(folder, name, body):
    path = os.path.join(HERE, folder, name + '.svg')
    with open(path, 'w', encoding='utf-8') as out:
        out.write(svg(body))
    return f'{folder}/{name}.svg'


def main():
    for folder in ('types', 'commands'):
        os.makedirs(os.path.join(HERE, folder), exist_ok=True)
        for old in os.listdir(os.path.join(HERE, folder)):
            if old.endswith('.svg'):
                os.remove(os.path.join(HERE, folder, old))
    files = [write('types', f'type_{index:03d}', body) for index, body in sorted(TYPES.items())]
    files += [write('commands', name, body) for name, body in sorted(COMMANDS.items())]
    with open(os.path.join(HERE, 'icons.qrc'), 'w', encoding='utf-8') as qrc:
        qrc.write('<!DOCTYPE RCC>\n<RCC version="1.0">\n<qresource prefix="/icons">\n')
        for f in files:
            qrc.write(f'  <file>{f}</file>\n')
        qrc.write('</qresource>\n</RCC>\n')


if __name__ == '__main__':
    main()
