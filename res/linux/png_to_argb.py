#!/usr/bin/python3
"""png_to_argb.py IMAGE.png IMAGE.argb: the pixels of an 8-bit RGBA PNG (as
rsvg-convert writes it) as 32-bit ARGB words in the machine's byte order,
row after row, which the program shows as they are: no image reader, and so
no image plug-in, at its start."""
import struct
import sys
import zlib


def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path}: not a PNG")
    at, idat, header = 8, b"", None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if (depth, colour, interlace) != (8, 6, 0):
        sys.exit(f"{path}: not 8-bit RGBA without interlacing")
    return width, height, zlib.decompress(idat)


def unfiltered(width, height, raw):
    stride, rows, previous = width * 4, [], bytearray(width * 4)
    for y in range(height):
        kind, row = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            left = row[x - 4] if x >= 4 else 0
            up, corner = previous[x], previous[x - 4] if x >= 4 else 0
            if kind == 1:
                row[x] = (row[x] + left) & 255
            elif kind == 2:
                row[x] = (row[x] + up) & 255
            elif kind == 3:
                row[x] = (row[x] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                row[x] = (row[x] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(row)
        previous = row
    return rows


def main():
    source, target = sys.argv[1:3]
    width, height, raw = read_png(source)
    order = "<" if sys.byteorder == "little" else ">"
    words = bytearray()
    for row in unfiltered(width, height, raw):
        for x in range(0, len(row), 4):
            r, g, b, a = row[x:x + 4]
            words += struct.pack(order + "I", a << 24 | r << 16 | g << 8 | b)
    open(target, "wb").write(words)


main()
