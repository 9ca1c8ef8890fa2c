#!/usr/bin/env python3
"""Draws the lamp pictures of the simulation panels and the arrows of the controller display
as small 24-bit bitmaps. The program makes the colour of the bottom-left pixel transparent, so
every picture keeps its corners in the key colour. Run it from this folder to draw them anew."""

import math
import struct

KEY = (255, 0, 255)


def write_bmp(name, width, height, pixel):
    row_size = (width * 3 + 3) & ~3
    data = bytearray()
    for y in range(height - 1, -1, -1):  # bitmaps are stored bottom-up
        row = bytearray()
        for x in range(width):
            r, g, b = pixel(x, y)
            row += bytes((b, g, r))
        row += b"\0" * (row_size - len(row))
        data += row
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(name, "wb") as f:
        f.write(header + info + data)


def darker(c, f):
    return tuple(int(v * f) for v in c)


def lamp(fill, size, ring=None, rim=(40, 40, 40)):
    c = (size - 1) / 2.0
    outer = size / 2.0 - 0.5

    def pixel(x, y):
        d = math.hypot(x - c, y - c)
        if d > outer:
            return KEY
        if d > outer - 1.2:
            return rim
        if ring and outer - 4.2 < d <= outer - 2.2:
            return ring
        # a small highlight makes a lit lamp read as a lamp
        if fill != (70, 70, 70) and math.hypot(x - c + size / 6, y - c + size / 6) < size / 8:
            return tuple(min(255, v + 110) for v in fill)
        return fill
    return pixel


def cross(size):
    def pixel(x, y):
        on_diag = abs(x - y) <= 1 or abs(x + y - (size - 1)) <= 1
        return (0, 0, 0) if on_diag and 1 <= x < size - 1 else KEY
    return pixel


ACTIVE = {
    "red": (230, 20, 20),
    "ye": (255, 190, 0),
    "gn": (0, 200, 60),
    "wb": (255, 140, 0),
    "pt": (60, 150, 255),
    "anfo": (250, 250, 250),
}


def lamp_set(set_name, size):
    prefix = "LT_" + set_name
    write_bmp(prefix + "_off.bmp", size, size, lamp((70, 70, 70), size))
    write_bmp(prefix + "_disabled.bmp", size, size, lamp((205, 205, 205), size, rim=(150, 150, 150)))
    write_bmp(prefix + "_cross.bmp", size, size, cross(size))
    for name, colour in ACTIVE.items():
        write_bmp("%s_%s.bmp" % (prefix, name), size, size, lamp(colour, size))
        write_bmp("%s_%s_manuell.bmp" % (prefix, name), size, size, lamp(colour, size, ring=(0, 0, 0)))
        write_bmp("%s_%s_manuellpressed.bmp" % (prefix, name), size, size,
                  lamp(darker(colour, 0.6), size, ring=(0, 0, 0)))


def arrow(kind):
    w, h = 15, 16

    def up(x, y, top):  # a filled triangle pointing up with its tip at row top
        half = y - top
        return 0 <= half <= 5 and abs(x - 7) <= half

    def pixel(x, y):
        on = False
        if kind == "up":
            on = up(x, y, 2) or (8 <= y <= 13 and 6 <= x <= 8)
        elif kind == "down":
            on = up(x, 15 - y, 2) or (2 <= y <= 7 and 6 <= x <= 8)
        elif kind == "updown":
            on = up(x, y, 1) or up(x, 15 - y, 1) or (6 <= y <= 9 and 6 <= x <= 8)
        elif kind in ("dpfeillinks", "dpfeilrechts"):
            xx = x if kind == "dpfeillinks" else 14 - x
            for tip in (1, 7):
                d = xx - tip
                if 0 <= d <= 5 and abs(y - 7.5) <= d + 0.5:
                    on = True
        return (0, 0, 0) if on else KEY
    return w, h, pixel


if __name__ == "__main__":
    lamp_set("default", 20)
    lamp_set("default_small", 14)
    for kind in ("up", "down", "updown", "dpfeillinks", "dpfeilrechts"):
        w, h, pixel = arrow(kind)
        write_bmp(kind + ".bmp", w, h, pixel)
