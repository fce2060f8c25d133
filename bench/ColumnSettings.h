// The settings a column of the 640 x 480 framebuffer is drawn in, ours and
// SDL's alike: where across a cache line its x falls, which way it runs, how
// far the buffer's start is from what new[] returned, which rows it covers and
// what was drawn just before it. A column's speed hangs on how its 480 lines
// pass through a few cache sets, so each of these could decide it.
#pragma once

#include <string>
#include <vector>

// What is drawn before each timed column, untimed.
enum class Before {
    kNothing, // the same column, again and again
    kClear,   // the whole framebuffer filled
    kColumn,  // another column, far from this one, by the same routine
};

struct ColumnSetting {
    std::string name;
    int x;
    bool up;
    int first, last; // rows, first <= last
    Before before;
    int offset; // words from the start of the new[] buffer to the first pixel
};

// Two runs of x across a cache line's worth of columns, each column with the
// buffer's start moved by a different number of words, within a line and
// within a page; every one down and up, over the whole height and over rows
// 40..439, after nothing, a clear and another column.
inline std::vector<ColumnSetting> ColumnSettings()
{
    struct Place {
        int x, offset;
    };
    const Place places[] = {{64, 0}, {69, 5}, {79, 13}, {301, 0}, {308, 3}, {316, 520}};
    struct Kind {
        const char* name;
        int first, last;
        Before before;
    };
    const Kind kinds[] = {
        {"", 0, 479, Before::kNothing},
        {", rows 40-439", 40, 439, Before::kNothing},
        {", after a clear", 0, 479, Before::kClear},
        {", after a column", 0, 479, Before::kColumn},
    };
    std::vector<ColumnSetting> out;
    for (const Place& at : places)
        for (const bool up : {false, true})
            for (const Kind& k : kinds)
                out.push_back({"x " + std::to_string(at.x) + (up ? " up" : " down") + k.name +
                                   ", buffer +" + std::to_string(at.offset),
                               at.x, up, k.first, k.last, k.before, at.offset});
    return out;
}
