// The narrow rectangles every narrow-fill benchmark fills, ours and SDL's: a
// column of 480 rows, `width` pixels wide, at a column that shares its cache
// line with its neighbours.
#pragma once

inline constexpr int kNarrowX = 123;
inline constexpr int kNarrowWidths[] = {1, 2, 3, 4, 8, 12, 16};
