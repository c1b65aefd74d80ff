#!/usr/bin/python3
"""xpm_to_ico.py ICON.xpm ICON.ico: the application icon as the system
loads it: one 32 x 32 image of 16 colours, its transparent pixels masked
out."""
import re
import struct
import sys


def read_xpm(path):
    rows = re.findall(r'"((?:[^"\\]|\\.)*)"', open(path, encoding="ascii").read())
    width, height, count, per_pixel = map(int, rows[0].split()[:4])
    palette = {}
    for row in rows[1:1 + count]:
        key, rest = row[:per_pixel], row[per_pixel:].split()
        colour = rest[rest.index("c") + 1]
        palette[key] = None if colour.lower() == "none" else int(colour.lstrip("#"), 16)
    pixels = [[row[x * per_pixel:(x + 1) * per_pixel] for x in range(width)]
              for row in rows[1 + count:1 + count + height]]
    return width, height, palette, pixels


def ico(width, height, palette, pixels):
    colours = sorted({c for c in palette.values() if c is not None})
    if len(colours) > 16:
        sys.exit("the icon has more than 16 colours")
    colours += [0] * (16 - len(colours))
    index = {key: colours.index(c) if c is not None else 0 for key, c in palette.items()}
    xor_stride = (width * 4 + 31) // 32 * 4
    and_stride = (width + 31) // 32 * 4
    xor, mask = bytearray(), bytearray()
    for row in reversed(pixels):  # bottom-up, as bitmaps are stored
        line = bytearray(xor_stride)
        bits = bytearray(and_stride)
        for x, key in enumerate(row):
            line[x // 2] |= index[key] << (4 if x % 2 == 0 else 0)
            if palette[key] is None:
                bits[x // 8] |= 0x80 >> (x % 8)
        xor += line
        mask += bits
    header = struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, 4, 0, len(xor) + len(mask), 0, 0, 16, 0)
    table = b"".join(struct.pack("<BBBB", c & 0xFF, (c >> 8) & 0xFF, c >> 16, 0) for c in colours)
    image = header + table + bytes(xor) + bytes(mask)
    directory = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", width, height, 16, 0, 1, 4, len(image), 22)
    return directory + image


if __name__ == "__main__":
    data = ico(*read_xpm(sys.argv[1]))
    with open(sys.argv[2], "wb") as out:
        out.write(data)
