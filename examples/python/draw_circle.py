#!/usr/bin/env python3
"""Draws the benchmark's circle with circlebench's C interface through ctypes,
into a bytearray, and prints how many pixels it lit: 848. Then lays a
translucent red disc over it, blended, and prints how many pixels took it.

    python3 draw_circle.py [LIBRARY]

LIBRARY is the shared library to load; by default the system's
libcirclebench_raster.so.1 (the package libcirclebench-raster1)."""
import ctypes
import sys

WIDTH, HEIGHT = 640, 480
WHITE = 0xFFFFFFFF
HALF_RED = 0x80FF0000
BLENDMODE_BLEND = 1  # CB_BLENDMODE_BLEND


class Canvas(ctypes.Structure):
    """cb_canvas: the pixel (x, y) is pixels[y * stride + x]."""
    _fields_ = [("pixels", ctypes.POINTER(ctypes.c_uint32)),
                ("width", ctypes.c_int),
                ("height", ctypes.c_int),
                ("stride", ctypes.c_int)]


def load(path):
    lib = ctypes.CDLL(path)
    lib.cb_version_string.restype = ctypes.c_char_p
    lib.cb_version_string.argtypes = []
    lib.cb_draw_circle.restype = None
    lib.cb_draw_circle.argtypes = [ctypes.POINTER(Canvas), ctypes.c_int, ctypes.c_int,
                                   ctypes.c_int, ctypes.c_uint32]
    lib.cb_fill_circle.restype = None
    lib.cb_fill_circle.argtypes = [ctypes.POINTER(Canvas), ctypes.c_int, ctypes.c_int,
                                   ctypes.c_int, ctypes.c_uint32, ctypes.c_int]
    return lib


def main():
    lib = load(sys.argv[1] if len(sys.argv) > 1 else "libcirclebench_raster.so.1")
    image = bytearray(WIDTH * HEIGHT * 4)  # four bytes a pixel: b, g, r, a
    words = (ctypes.c_uint32 * (WIDTH * HEIGHT)).from_buffer(image)
    canvas = Canvas(ctypes.cast(words, ctypes.POINTER(ctypes.c_uint32)), WIDTH, HEIGHT, WIDTH)
    lib.cb_draw_circle(ctypes.byref(canvas), 320, 240, 150, WHITE)
    lit = sum(1 for i in range(0, len(image), 4) if image[i:i + 4] == b"\xff\xff\xff\xff")
    print(f"circlebench {lib.cb_version_string().decode()}: {lit} pixels lit")
    # Red at alpha 128 over transparent black: r 128, alpha 128; over the
    # circle's white: r 255, g and b 127, alpha 255.
    lib.cb_fill_circle(ctypes.byref(canvas), 320, 240, 100, HALF_RED, BLENDMODE_BLEND)
    tinted = sum(1 for i in range(0, len(image), 4) if image[i:i + 4] == b"\x00\x00\x80\x80")
    disc = sum(1 for y in range(-100, 101) for x in range(-100, 101)
               if x * x + y * y - max(abs(x), abs(y)) < 100 * 100)
    print(f"a translucent disc of radius 100 blended over {tinted} pixels, of {disc}")
    return 0 if lit == 848 and tinted == disc else 1


if __name__ == "__main__":
    sys.exit(main())
