#!/usr/bin/env python3
"""Writes the image, sound and music seeds of the fuzz corpus.

    tests/fuzz/make_seeds.py <folder the asset generator wrote>

The game's own files are cut down to a few rows or pages, so that each seed
stays small; beside them stand tiny handmade files in the other formats the
readers take. The config, INI integer and record seeds are handmade text and
bytes, kept in the corpus as they are; the replay seeds are two handmade files
and two of the golden runs (tests/fixtures/replay).
"""
import struct
import subprocess
import sys
from pathlib import Path

corpus = Path(__file__).resolve().parent / "corpus"
assets = Path(sys.argv[1])


def write(target, name, data):
    folder = corpus / target
    folder.mkdir(parents=True, exist_ok=True)
    (folder / name).write_bytes(data)


# DDS: the game's A8R8G8B8 sprite sheet cut to its top two rows, and handmade
# files of the other uncompressed layouts and of the block-compressed ones.
DDS_RGB, DDS_ALPHA_PIXELS, DDS_ALPHA, DDS_FOURCC, DDS_LUMINANCE = 0x40, 0x1, 0x2, 0x4, 0x20000


def dds(width, height, flags, fourcc=b"\0\0\0\0", bits=0, masks=(0, 0, 0, 0), pixels=b""):
    pixel_format = struct.pack("<II4sI4I", 32, flags, fourcc, bits, *masks)
    header = struct.pack("<7I44x", 124, 0x1007, height, width, 0, 0, 0) + pixel_format
    header += b"\0" * (124 - len(header))
    return b"DDS " + header + pixels


sheet = (assets / "data/chara.dds").read_bytes()
width = struct.unpack_from("<I", sheet, 16)[0]
cut = bytearray(sheet[: 128 + width * 2 * 4])
struct.pack_into("<I", cut, 12, 2)
write("dds", "chara_rows.dds", bytes(cut))
write("dds", "r5g6b5.dds", dds(3, 2, DDS_RGB, bits=16, masks=(0xF800, 0x07E0, 0x001F, 0),
                               pixels=bytes(range(12))))
write("dds", "x8r8g8b8_24.dds", dds(2, 2, DDS_RGB, bits=24, masks=(0xFF0000, 0xFF00, 0xFF, 0),
                                    pixels=bytes(range(0, 240, 20))))
write("dds", "a4l4.dds", dds(2, 2, DDS_LUMINANCE | DDS_ALPHA_PIXELS, bits=8,
                             masks=(0x0F, 0, 0, 0xF0), pixels=b"\x1f\x80\xf0\x37"))
write("dds", "a8.dds", dds(2, 1, DDS_ALPHA, bits=8, masks=(0, 0, 0, 0xFF), pixels=b"\x00\xff"))
block = struct.pack("<HHI", 0xF800, 0x001F, 0x1B1B1B1B)
write("dds", "dxt1.dds", dds(5, 3, DDS_FOURCC, b"DXT1", pixels=block * 2))
write("dds", "dxt3.dds", dds(4, 4, DDS_FOURCC, b"DXT3", pixels=b"\xf0\x0f" * 4 + block))
write("dds", "dxt5.dds", dds(4, 4, DDS_FOURCC, b"DXT5",
                             pixels=b"\xff\x00" + b"\x49\x92\x24" * 2 + block))

# BMP: the game's 24-bit logo cut to two rows, and handmade palette, run-length,
# bit-field, top-down and OS/2 files.
logo = (assets / "data/logo.bmp").read_bytes()
offset, = struct.unpack_from("<I", logo, 10)
logo_width, = struct.unpack_from("<i", logo, 18)
row = (logo_width * 3 + 3) // 4 * 4
cut = bytearray(logo[: offset + 2 * row])
struct.pack_into("<I", cut, 2, len(cut))
struct.pack_into("<i", cut, 22, 2)
struct.pack_into("<I", cut, 34, 2 * row)
write("bmp", "logo_rows.bmp", bytes(cut))


def bmp(width, height, bits, pixels, palette=b"", compression=0, masks=b"", header_size=40):
    if header_size == 12:
        info = struct.pack("<IHHHH", 12, width, height, 1, bits)
    else:
        info = struct.pack("<IiiHHIIiiII", header_size, width, height, 1, bits, compression,
                           len(pixels), 2835, 2835, len(palette) // 4, 0)
        info += masks + b"\0" * (header_size - 40 - len(masks))
    offset = 14 + len(info) + len(palette)
    return b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset) + info + palette + pixels


palette = b"\x00\x00\x00\x00\xff\x00\x00\x00\x00\xff\x00\x00\x00\x00\xff\x00"
write("bmp", "palette8.bmp", bmp(3, 2, 8, b"\x00\x01\x02\x00\x03\x02\x01\x00", palette))
write("bmp", "rle8.bmp", bmp(4, 2, 8, b"\x04\x01\x00\x00\x02\x02\x02\x03\x00\x01", palette, 1))
write("bmp", "palette1_topdown.bmp", bmp(9, -2, 1, b"\xaa\x80\x00\x00\x55\x00\x00\x00",
                                          palette[:8]))
argb = struct.pack("<4I", 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000)
write("bmp", "bitfields32.bmp", bmp(2, 1, 32, b"\x10\x20\x30\x80\x40\x50\x60\xff", b"", 3,
                                    argb, header_size=108))
write("bmp", "os2_core.bmp", bmp(2, 2, 24, b"\x00\x00\xff\x00\xff\x00\x00\x00" * 2,
                                 header_size=12))

# WAV: the game's shortest effect cut to 32 samples.
effect = bytearray((assets / "data/pi47.wav").read_bytes()[:44 + 64])
struct.pack_into("<I", effect, 4, len(effect) - 8)
struct.pack_into("<I", effect, 40, 64)
write("wav", "pi47_start.wav", bytes(effect))

# Ogg: the game's music cut after its first page of sound: the headers and one
# page are a whole stream to the decoder, which ends at the cut.
music = (assets / "data/bgm01.ogg").read_bytes()
offset = 0
for _ in range(3):
    segments = music[offset + 26]
    offset += 27 + segments + sum(music[offset + 27: offset + 27 + segments])
write("ogg", "bgm01_start.ogg", music[:offset])

# And a short mono track at a low rate, made by sox through the same encoder.
subprocess.run(["sox", "-n", "-r", "8000", "-c", "1", str(corpus / "ogg/mono_8k.ogg"), "synth",
                "0.05", "sine", "440"], check=True)
