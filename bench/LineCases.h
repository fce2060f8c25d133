// The lines every line benchmark draws, ours and the peers', so that each
// comparison is over the very same pixels.
#pragma once

struct LineCase {
    const char* name;
    int x0, y0, x1, y1;
};

inline const LineCase kLineCases[] = {
    {"horizontal 640", 0, 240, 639, 240},
    {"vertical 480", 320, 0, 320, 479},
    {"diagonal 480", 0, 0, 479, 479},
    {"shallow 640x101", 0, 100, 639, 200},
    {"steep 101x480", 100, 0, 200, 479},
    {"short 17x6", 300, 200, 316, 205},
    {"crossing edges", -320, -100, 960, 580},
    {"shallow reversed", 639, 200, 0, 100},
    {"steep reversed", 200, 479, 100, 0},
    {"near-diagonal 480x470", 0, 0, 479, 469},
    {"vertical upwards", 320, 479, 320, 0},
    {"clipped steep", 150, -300, 250, 800},
    {"clipped shallow reversed", 900, 400, -200, 300},
};

// Short lines, the strokes of a glyph, the edge of a small polygon or a marker
// on a plot: up to 32 pixels, where a call's fixed cost shows.
inline const LineCase kShortLineCases[] = {
    {"2x2", 300, 200, 301, 201},
    {"4x2", 300, 200, 303, 201},
    {"9x3", 300, 200, 308, 202},
    {"3x9 steep", 300, 200, 302, 208},
    {"17x6", 300, 200, 316, 205},
    {"17x6 reversed", 316, 205, 300, 200},
    {"24x23", 300, 200, 323, 222},
    {"32x11", 300, 200, 331, 210},
    {"11x32 steep up", 310, 231, 300, 200},
    {"32x1", 300, 200, 331, 200},
};
