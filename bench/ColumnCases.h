// The vertical runs every column benchmark draws, ours and SDL's: one column of
// 480 pixels at each edge of the framebuffer and inside it, drawn downwards and
// upwards, and rectangle outlines, whose sides are such columns.
#pragma once

#include "LineCases.h"

inline const LineCase kColumnCases[] = {
    {"x 0 down", 0, 0, 0, 479},       {"x 0 up", 0, 479, 0, 0},
    {"x 1 down", 1, 0, 1, 479},       {"x 1 up", 1, 479, 1, 0},
    {"x 123 down", 123, 0, 123, 479}, {"x 123 up", 123, 479, 123, 0},
    {"x 517 down", 517, 0, 517, 479}, {"x 517 up", 517, 479, 517, 0},
    {"x 638 down", 638, 0, 638, 479}, {"x 638 up", 638, 479, 638, 0},
    {"x 639 down", 639, 0, 639, 479}, {"x 639 up", 639, 479, 639, 0},
};

// The columns measured again with the other core busy.
inline const LineCase kBusyColumnCases[] = {
    {"x 0 down", 0, 0, 0, 479},
    {"x 123 down", 123, 0, 123, 479},
    {"x 517 up", 517, 479, 517, 0},
    {"x 639 up", 639, 479, 639, 0},
};

// The group of every column case beside a neighbour that streams memory.
inline constexpr const char* kBesideStream = "column, memory streamed beside";

// A sweep draws each call's column kSweepStep columns on from the last, so
// that every call starts on lines the previous one did not touch; 37 is prime
// to the width, so the sweep visits every column.
inline constexpr int kSweepStep = 37;

// Outlines by their corners, both included (DrawRect's arguments).
inline const LineCase kOutlineCases[] = {
    {"frame 640x480", 0, 0, 639, 479},           {"inset 620x460", 10, 10, 629, 469},
    {"tall 2x480 at x 0", 0, 0, 1, 479},         {"tall 2x480 at x 638", 638, 0, 639, 479},
    {"tall 395x480 at x 123", 123, 0, 517, 479},
};
