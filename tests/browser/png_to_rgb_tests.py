"""Tests of the PNG reader that the browser tests take screenshots with (png_to_rgb in
tools/headless_chromium.py): a small picture written with each of PNG's row filters, as RGB and as
RGBA, reads back as the picture's RGB rows.
  png_to_rgb_tests.py TOOLS-FOLDER"""
import struct
import sys
import zlib

WIDTH, HEIGHT = 5, 4
# Each pixel's colour differs from its neighbours', so that a filter that takes the wrong byte of
# the row above or of the pixel left of it gives another colour.
PIXELS = [[((x * 53 + y * 17) % 256, (x * 7 + y * 101) % 256, (x * 199 + y * 3) % 256)
           for x in range(WIDTH)] for y in range(HEIGHT)]


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    return a if pa <= pb and pa <= pc else b if pb <= pc else c


def filtered(kind, row, above, bpp):
    out = bytearray()
    for i, value in enumerate(row):
        left = row[i - bpp] if i >= bpp else 0
        up = above[i]
        corner = above[i - bpp] if i >= bpp else 0
        predictor = [0, left, up, (left + up) >> 1, paeth(left, up, corner)][kind]
        out.append((value - predictor) & 0xFF)
    return out


def png(kind, channels):
    rows, above, raw = [], bytearray(WIDTH * channels), b""
    for y in range(HEIGHT):
        row = bytearray()
        for colour in PIXELS[y]:
            row += bytes(colour) + (b"\x80" if channels == 4 else b"")
        raw += bytes([kind]) + filtered(kind, row, above, channels)
        above = row
        rows.append(row)

    def chunk(name, data):
        return struct.pack(">I", len(data)) + name + data + \
            struct.pack(">I", zlib.crc32(name + data) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 2 if channels == 3 else 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw)) + \
        chunk(b"IEND", b"")


def main():
    sys.path.insert(0, sys.argv[1])
    from headless_chromium import png_to_rgb
    expected = b"".join(bytes(colour) for row in PIXELS for colour in row)
    passed = failed = 0
    for channels in (3, 4):
        for kind, name in enumerate(["None", "Sub", "Up", "Average", "Paeth"]):
            case = "%s-filtered rows of %s" % (name, "RGB" if channels == 3 else "RGBA")
            try:
                result = png_to_rgb(png(kind, channels))
            except Exception as error:  # noqa: BLE001 - a reader that fails fails the case
                result = ("raised", repr(error))
            ok = result == (WIDTH, HEIGHT, expected)
            passed += ok
            failed += not ok
            print("%s: %s%s" % ("ok" if ok else "FAILED", case, "" if ok else " -> %r" % (result,)))
    print("%d passed, %d failed" % (passed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
