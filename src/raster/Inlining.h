// Where the drawing routines overrule the compiler's inlining. Internal to
// src/raster.
#pragma once

// For the rare, long paths of a routine whose common path is short: inlined,
// their registers and stack would be saved and set up on every call.
// And for one shape's path that a single call and a batch call's loop share:
// each must be its caller's own code, as if written there, or the single call
// pays a call and its canvas goes through the stack.
#if defined(__GNUC__)
#define RASTER_OUT_OF_LINE __attribute__((noinline))
#define RASTER_INLINE inline __attribute__((always_inline))
#else
#define RASTER_OUT_OF_LINE
#define RASTER_INLINE inline
#endif
