#!/usr/bin/env python3
"""Draws the designer's 16 x 16 tool icons into resources/bitmaps/ as
16-colour PNGs: a page in the colour of the tool's menu with two letters of
its caption. Light grey (C0C0C0) is the colour the command bars leave
undrawn. Run it again after changing the table below."""
import os
import struct
import zlib

# Bitmap number: (two letters, menu colour).
FILE, EDIT, VIEW, FORMAT, WINDOW, HELP, SELECTOR, TREE, KIND, LINE, PROJECT = range(1, 12)
ICONS = {
    101: ("NW", FILE), 102: ("OP", FILE), 104: ("SV", FILE), 106: ("PR", FILE), 107: ("PV", FILE),
    108: ("PS", FILE), 121: ("IP", FILE),
    201: ("UN", EDIT), 202: ("RE", EDIT), 203: ("CT", EDIT), 204: ("CP", EDIT), 205: ("PA", EDIT),
    209: ("FI", EDIT), 210: ("FN", EDIT), 211: ("RP", EDIT),
    330: ("RF", VIEW), 340: ("OP", VIEW),
    504: ("B", FORMAT), 505: ("I", FORMAT), 506: ("U", FORMAT),
    601: ("TH", WINDOW), 602: ("TV", WINDOW), 603: ("CA", WINDOW),
    701: ("HC", HELP), 703: ("HS", HELP), 704: ("?", HELP),
    901: ("NS", SELECTOR), 902: ("ES", SELECTOR), 903: ("DS", SELECTOR), 904: ("RN", SELECTOR),
    905: ("IP", SELECTOR), 906: ("DP", SELECTOR), 907: ("II", SELECTOR), 908: ("DI", SELECTOR),
    912: ("RS", SELECTOR), 913: ("IS", SELECTOR), 914: ("XS", SELECTOR),
    1001: ("SE", TREE), 1002: ("AC", TREE), 1003: ("PN", TREE), 1004: ("MV", TREE), 1005: ("MA", TREE),
    1006: ("DC", TREE), 1007: ("Z+", TREE), 1008: ("Z-", TREE), 1009: ("LK", TREE), 1010: ("MS", TREE),
    1020: ("RV", TREE), 1021: ("ZE", TREE),
    1030: ("CK", KIND), 1031: ("CB", KIND), 1032: ("DC", KIND), 1033: ("BT", KIND), 1034: ("DN", KIND),
    1035: ("IN", KIND), 1036: ("ML", KIND), 1037: ("LB", KIND), 1038: ("DL", KIND), 1039: ("NB", KIND),
    1040: ("NS", KIND), 1041: ("RB", KIND), 1042: ("RN", KIND), 1043: ("SL", KIND), 1044: ("SB", KIND),
    1045: ("TA", KIND),
    1050: ("SL", LINE), 1051: ("OH", LINE), 1052: ("OV", LINE), 1053: ("S", LINE), 1054: ("M", LINE),
    1055: ("L", LINE),
    1101: ("GL", TREE), 1102: ("SG", TREE),
    1302: ("ST", PROJECT), 1303: ("RU", PROJECT), 1304: ("IP", PROJECT),
}
# The option and action trees' node pictures (the main window's imgOptAct).
ICONS.update({21: ("RT", TREE), 22: ("OP", SELECTOR), 23: ("AC", PROJECT), 24: ("?", HELP)})
# The project explorer's node pictures: root, Decision Tree, Pictures and a
# picture, selector folders and a selector.
ICONS.update({1: ("PR", PROJECT), 13: ("DT", TREE), 15: ("PS", PROJECT), 16: ("PC", FILE),
              17: ("SS", SELECTOR), 18: ("SL", SELECTOR)})
# Pictures of the main window's design that no tool number loads.
DESIGN = {"recent": ("RF", FILE)}

PALETTE = [
    0xC0C0C0, 0x1F4E9E, 0x2E8B57, 0x8B5A2B, 0x8A2BE2, 0x4682B4, 0xB22222, 0x008B8B,
    0xD2691E, 0x556B2F, 0x6A5ACD, 0xB8860B, 0xFFFFFF, 0x000000, 0x808080, 0xFFFF00,
]
WHITE, BLACK, GREY = 12, 13, 14

FONT = {  # 3 x 5 glyphs, rows top down
    "A": "010101111101101", "B": "110101110101110", "C": "011100100100011", "D": "110101101101110",
    "E": "111100110100111", "F": "111100110100100", "G": "011100101101011", "H": "101101111101101",
    "I": "111010010010111", "K": "101101110101101", "L": "100100100100111", "M": "101111111101101",
    "N": "110101101101101", "O": "010101101101010", "P": "110101110100100", "R": "110101110101101",
    "S": "011100010001110", "T": "111010010010010", "U": "101101101101111", "V": "101101101101010",
    "W": "101101111111101", "X": "101101010101101", "Z": "111001010100111", "+": "000010111010000",
    "-": "000000111000000", "?": "110001010000010",
}


def draw(letters, colour):
    px = [[0] * 16 for _ in range(16)]
    for y in range(1, 15):
        for x in range(2, 14):
            edge = x in (2, 13) or y in (1, 14)
            px[y][x] = GREY if edge else WHITE
    for y in range(2, 5):
        for x in range(3, 13):
            px[y][x] = colour
    width = 4 * len(letters) - 1
    left = 8 - (width + 1) // 2
    for i, ch in enumerate(letters):
        glyph = FONT[ch]
        for gy in range(5):
            for gx in range(3):
                if glyph[gy * 3 + gx] == "1":
                    px[7 + gy][left + 4 * i + gx] = BLACK
    return px


def png(px):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    raw = b"".join(b"\0" + bytes((row[x] << 4) | row[x + 1] for x in range(0, 16, 2)) for row in px)
    plte = b"".join(struct.pack(">I", c)[1:] for c in PALETTE)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 16, 16, 4, 3, 0, 0, 0)) +
            chunk(b"PLTE", plte) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "bitmaps")
    for name, (letters, colour) in list(ICONS.items()) + list(DESIGN.items()):
        with open(os.path.join(folder, f"{name}.png"), "wb") as f:
            f.write(png(draw(letters, colour)))


if __name__ == "__main__":
    main()
