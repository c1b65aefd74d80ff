#!/usr/bin/python3
"""xpm_to_ico.py IMAGE.xpm... ICON.ico: the application icon as the system
loads it: an image of 16 colours for each XPM (32 x 32 for the window and
16 x 16 drawn for the title bar and the task bar), each with its
transparent pixels masked out."""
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


def bitmap(width, height, palette, pixels):
    """The image as an icon stores it: its header, colours, pixels and mask."""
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
    return header + table + bytes(xor) + bytes(mask)


def ico(images):
    """The icon file of [(width, height, palette, pixels)]."""
    bitmaps = [bitmap(*image) for image in images]
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = len(directory) + 16 * len(images)
    for (width, height, _, _), data in zip(images, bitmaps):
        directory += struct.pack("<BBBBHHII", width, height, 16, 0, 1, 4, len(data), offset)
        offset += len(data)
    return directory + b"".join(bitmaps)


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    data = ico([read_xpm(path) for path in sys.argv[1:-1]])
    with open(sys.argv[-1], "wb") as out:
        out.write(data)
