// Coverage-guided fuzz target for the drawing routines. Each input becomes a
// framebuffer size and a short run of calls of every routine (the circle, the
// disc and the ellipses, lines, rectangles, triangles, polygons, thick lines
// and the batch calls) with arbitrary int arguments, biased toward the values
// where clipping breaks: INT_MIN, INT_MAX, 0 and the framebuffer's edges +-1.
// Each call stores its colour or blends it; a blend in the model is the
// rounding rule written out here, once for each pixel of the shape.
//
// The framebuffer sits flush against a PROT_NONE page at one end (which end is
// part of the input) with a guard page at the other, and any slack between the
// pixels and a guard page holds a pattern that is checked: a stray store just
// outside faults or is seen at once. After every call the framebuffer must
// equal a model that the references in ShapeReference.h drew; any difference is
// reported with the call and aborts. The rows may lie further apart than they
// are wide (a stride, part of the input, as in a sub-rectangle of a larger
// image): the words between them hold the pattern too, and must keep it.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "GuardedBuffer.h"
#include "PolygonReference.h"
#include "ShapeReference.h"
#include <circlebench/Raster.h>

using namespace circlebench;

namespace {

constexpr int kMaxCalls = 12;
constexpr size_t kMaxSide = 640;
// The literal circle walk is affordable up to this radius; beyond it the
// per-pixel predicate stands in.
constexpr int64_t kLiteralWalkRadius = int64_t{1} << 14;

int FrameSide(FuzzedDataProvider& in, int most)
{
    // Mostly small, where every pixel is near an edge and a run is fast.
    switch (in.ConsumeIntegralInRange(0, 15)) {
    case 0: return 1;
    case 1: return most;
    case 2: return in.ConsumeIntegralInRange(1, most);
    default: return in.ConsumeIntegralInRange(1, 40);
    }
}

// An int argument: mostly values that sit on or next to something that matters.
int Coordinate(FuzzedDataProvider& in, int w, int h)
{
    const int edges[] = {0, 1, -1, w - 1, w, w + 1, h - 1, h, h + 1, -w, -h, 2, -2};
    switch (in.ConsumeIntegralInRange(0, 7)) {
    case 0: return INT_MIN + in.ConsumeIntegralInRange(0, 3);
    case 1: return INT_MAX - in.ConsumeIntegralInRange(0, 3);
    case 2: return edges[in.ConsumeIntegralInRange<size_t>(0, sizeof edges / sizeof edges[0] - 1)];
    case 3: return in.ConsumeIntegralInRange(-3 * w - 8, 3 * w + 8);
    case 4: return in.ConsumeIntegralInRange(-3 * h - 8, 3 * h + 8);
    case 5: return in.ConsumeIntegralInRange(-(1 << 16), 1 << 16);
    default: return in.ConsumeIntegral<int>();
    }
}

struct Call {
    int op, a, b, c, d;
    bool blend;
    int e; // a thick line's width
};

// The calls, by op.
enum Op {
    kDrawCircle,
    kDrawLine,
    kDrawRect,
    kFillRect,
    kDrawCircles,
    kDrawLines,
    kDrawPoints,
    kFillCircle,
    kDrawEllipse,
    kFillEllipse,
    kFillCircles,
    kFillTriangle, // corners in kCorners[0..3)
    kFillPolygon,  // corners in kCorners[0..a), under rule b
    kDrawThickLine,
    kOps,
    kPoint = kOps, // a batch's point
};
// A batch call (DrawCircles, DrawLines, DrawPoints, FillCircles) draws the
// shapes in kBatch[0..k.a), each a Call of a single op (a circle, a line, a
// disc) or kPoint.
bool IsBatch(int op)
{
    return op == kDrawCircles || op == kDrawLines || op == kDrawPoints || op == kFillCircles;
}
// Up to two groups of sixteen, one of four and a few left over: every way a
// batch is split among the processor's paths.
constexpr int kMaxBatch = 40;
Call kBatch[kMaxBatch];
// A polygon's corners: up to more than a polygon keeps on the stack.
constexpr int kMaxCorners = 40;
CPoint kCorners[kMaxCorners];

[[noreturn]] void Finding(const char* what, const Call& k, int w, int h)
{
    static const char* const names[] = {
        "DrawCircle",  "DrawLine",     "DrawRect",    "FillRect",     "DrawCircles",
        "DrawLines",   "DrawPoints",   "FillCircle",  "DrawEllipse",  "FillEllipse",
        "FillCircles", "FillTriangle", "FillPolygon", "DrawThickLine"};
    const char* mode = k.blend ? ", blended" : "";
    if (IsBatch(k.op)) {
        std::fprintf(stderr, "%s after %s of %d%s on %d x %d:\n", what, names[k.op], k.a, mode, w,
                     h);
        for (int i = 0; i < k.a; ++i)
            std::fprintf(stderr, "  %d, %d, %d, %d\n", kBatch[i].a, kBatch[i].b, kBatch[i].c,
                         kBatch[i].d);
    } else if (k.op == kFillTriangle || k.op == kFillPolygon) {
        std::fprintf(stderr, "%s after %s of %d corners, rule %d%s on %d x %d:\n", what,
                     names[k.op], k.a, k.b, mode, w, h);
        for (int i = 0; i < k.a; ++i)
            std::fprintf(stderr, "  %d, %d\n", kCorners[i].x, kCorners[i].y);
    } else
        std::fprintf(stderr, "%s after %s(%d, %d, %d, %d, %d)%s on %d x %d\n", what, names[k.op],
                     k.a, k.b, k.c, k.d, k.e, mode, w, h);
    std::abort();
}

// The framebuffer cells in x0..x1 by y0..y1 (inclusive, any order, any
// int64), clamped: the only cells where a shape with that box can show.
struct Box {
    int left, top, right, bottom; // right and bottom exclusive

    Box(int64_t x0, int64_t y0, int64_t x1, int64_t y1, int w, int h)
        : left(Clamp(std::min(x0, x1), w)), top(Clamp(std::min(y0, y1), h)),
          right(Clamp(std::max(x0, x1) + 1, w)), bottom(Clamp(std::max(y0, y1) + 1, h))
    {
    }
    static int Clamp(int64_t v, int size)
    {
        return static_cast<int>(std::min<int64_t>(std::max<int64_t>(v, 0), size));
    }

    template <typename Test, typename Set> void ForEach(Test test, Set set) const
    {
        for (int py = top; py < bottom; ++py)
            for (int px = left; px < right; ++px)
                if (test(px, py))
                    set(px, py);
    }
};

// round(x / 255) as the blend's rule reads, for each channel; the alpha
// takes a source channel of 255.
uint8_t Over(uint32_t s, uint32_t d, uint32_t a)
{
    return static_cast<uint8_t>((2 * (s * a + d * (255 - a)) + 255) / 510);
}

// Marks the pixels of a single call's shape (not a batch) with the references.
void Mark(const Call& k, int w, int h, std::vector<uint8_t>& mark)
{
    auto set = [&](int px, int py) { mark[static_cast<size_t>(py) * w + px] = 1; };
    const int64_t a = k.a, b = k.b, r = k.c;
    switch (k.op) {
    case kDrawCircle:
        if (r <= kLiteralWalkRadius)
            WalkMidpointCircle(w, h, a, b, r, set);
        else if (r >= 0)
            Box(a - r, b - r, a + r, b + r, w, h)
                .ForEach([&](int px, int py) { return OnMidpointCircle(a, b, r, px, py); }, set);
        return;
    case kDrawLine: ForEachLinePixel(w, h, k.a, k.b, k.c, k.d, set); return;
    case kPoint:
        if (k.a >= 0 && k.a < w && k.b >= 0 && k.b < h)
            set(k.a, k.b);
        return;
    case kDrawRect:
        Box(k.a, k.b, k.c, k.d, w, h)
            .ForEach([&](int px, int py) { return OnOutline(k.a, k.b, k.c, k.d, px, py); }, set);
        return;
    case kFillRect:
        Box(k.a, k.b, k.c, k.d, w, h)
            .ForEach([&](int px, int py) { return InFill(k.a, k.b, k.c, k.d, px, py); }, set);
        return;
    case kFillTriangle:
    case kFillPolygon: {
        int xs[kMaxCorners], ys[kMaxCorners];
        for (int i = 0; i < k.a; ++i) {
            xs[i] = kCorners[i].x;
            ys[i] = kCorners[i].y;
        }
        const bool evenOdd = k.b == 1;
        const auto n = static_cast<size_t>(k.a);
        if (n >= 3)
            Box(0, 0, w - 1, h - 1, w, h)
                .ForEach([&](int px, int py) { return PolygonCovers(xs, ys, n, evenOdd, px, py); },
                         set);
        return;
    }
    case kDrawThickLine: {
        // The rectangle reaches width / 2 past the segment's box.
        const int64_t x1 = k.c, y1 = k.d, reach = k.e / 2 + 1;
        Box(std::min(a, x1) - reach, std::min(b, y1) - reach, std::max(a, x1) + reach,
            std::max(b, y1) + reach, w, h)
            .ForEach([&](int px, int py) { return ThickLineCovers(a, b, x1, y1, k.e, px, py); },
                     set);
        return;
    }
    default: {
        // The disc (the ellipse with radii c and c) and the ellipses (c and d).
        const int64_t rx = k.c, ry = k.op == kFillCircle ? k.c : k.d;
        const bool outline = k.op == kDrawEllipse;
        if (rx >= 0 && ry >= 0)
            Box(a - rx, b - ry, a + rx, b + ry, w, h)
                .ForEach(
                    [&](int px, int py) {
                        return outline ? OnEllipse(rx, ry, px - a, py - b)
                                       : InEllipse(rx, ry, px - a, py - b);
                    },
                    set);
        return;
    }
    }
}

// Draws the call into the model with the references: each shape's pixels
// stored, or blended once each, shape by shape.
void DrawReference(const Call& k, int w, int h, std::vector<CColor>& model, CColor c)
{
    if (IsBatch(k.op)) {
        for (int i = 0; i < k.a; ++i) {
            Call shape = kBatch[i];
            shape.blend = k.blend;
            DrawReference(shape, w, h, model, c);
        }
        return;
    }
    static std::vector<uint8_t> mark;
    mark.assign(model.size(), 0);
    Mark(k, w, h, mark);
    for (size_t i = 0; i < model.size(); ++i) {
        if (!mark[i])
            continue;
        const CColor d = model[i];
        model[i] = k.blend ? CColor(Over(c.r, d.r, c.a), Over(c.g, d.g, c.a), Over(c.b, d.b, c.a),
                                    Over(255, d.a, c.a))
                           : c;
    }
}

// Draws k, a single call or a batch, with the library.
void Draw(const CCanvas& canvas, const Call& k, CColor c)
{
    CCircle circles[kMaxBatch];
    CLine lines[kMaxBatch];
    CPoint points[kMaxBatch];
    for (int i = 0; i < k.a && IsBatch(k.op); ++i) {
        const Call& s = kBatch[i];
        circles[i] = {s.a, s.b, s.c};
        lines[i] = {s.a, s.b, s.c, s.d};
        points[i] = {s.a, s.b};
    }
    const size_t n = static_cast<size_t>(k.a);
    const CBlendMode m = k.blend ? CBlendMode::Blend : CBlendMode::None;
    // The calls without a mode are the ones every program has used: the
    // stores take them.
    switch (k.op) {
    case kDrawCircle:
        k.blend ? DrawCircle(canvas, k.a, k.b, k.c, c, m) : DrawCircle(canvas, k.a, k.b, k.c, c);
        break;
    case kDrawLine:
        k.blend ? DrawLine(canvas, k.a, k.b, k.c, k.d, c, m)
                : DrawLine(canvas, k.a, k.b, k.c, k.d, c);
        break;
    case kDrawRect:
        k.blend ? DrawRect(canvas, k.a, k.b, k.c, k.d, c, m)
                : DrawRect(canvas, k.a, k.b, k.c, k.d, c);
        break;
    case kFillRect:
        k.blend ? FillRect(canvas, k.a, k.b, k.c, k.d, c, m)
                : FillRect(canvas, k.a, k.b, k.c, k.d, c);
        break;
    case kDrawCircles:
        k.blend ? DrawCircles(canvas, circles, n, c, m) : DrawCircles(canvas, circles, n, c);
        break;
    case kDrawLines:
        k.blend ? DrawLines(canvas, lines, n, c, m) : DrawLines(canvas, lines, n, c);
        break;
    case kDrawPoints:
        k.blend ? DrawPoints(canvas, points, n, c, m) : DrawPoints(canvas, points, n, c);
        break;
    case kFillCircle: FillCircle(canvas, k.a, k.b, k.c, c, m); break;
    case kDrawEllipse: DrawEllipse(canvas, k.a, k.b, k.c, k.d, c, m); break;
    case kFillEllipse: FillEllipse(canvas, k.a, k.b, k.c, k.d, c, m); break;
    case kFillTriangle:
        if (k.blend)
            FillTriangle(canvas, kCorners[0], kCorners[1], kCorners[2], c, m);
        else
            FillTriangle(canvas, kCorners[0], kCorners[1], kCorners[2], c);
        break;
    case kFillPolygon:
        FillPolygon(canvas, kCorners, static_cast<size_t>(k.a), c, static_cast<CFillRule>(k.b), m);
        break;
    case kDrawThickLine: DrawThickLine(canvas, k.a, k.b, k.c, k.d, k.e, c, m); break;
    default: FillCircles(canvas, circles, n, c, m); break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    const int w = FrameSide(in, kMaxSide);
    const int h = FrameSide(in, 480);
    const bool flushEnd = in.ConsumeBool();
    // Each level of the processor's paths must be exact. The input picks one,
    // unless the environment has: a replay then runs every input at its level.
    static const bool levelFromEnvironment = std::getenv("CIRCLEBENCH_CPU_PATHS") != nullptr;
    const auto level = static_cast<CCpuPaths>(in.ConsumeIntegralInRange(0, 2));
    if (!levelFromEnvironment)
        LimitCpuPaths(level);
    // Up to 17 words between rows: past a vector's width and a cache line's.
    const int stride = w + in.ConsumeIntegralInRange(0, 17);
    // The last row ends the buffer, so that flushEnd puts its last pixel
    // against the guard page.
    GuardedBuffer<kMaxSide * kMaxSide> buffer(static_cast<size_t>(stride) * (h - 1) + w, flushEnd);
    for (int y = 0; y + 1 < h; ++y)
        for (int x = w; x < stride; ++x)
            std::memcpy(&buffer.Pixels()[static_cast<size_t>(y) * stride + x], &kSlackPattern,
                        sizeof kSlackPattern);
    static std::vector<CColor> model;
    model.assign(static_cast<size_t>(w) * h, CColor(0xFF000000u));

    const CCanvas canvas{buffer.Pixels(), w, h, stride};

    for (int i = 0; i < kMaxCalls && in.remaining_bytes() > 0; ++i) {
        Call k{in.ConsumeIntegralInRange(0, kOps - 1), 0, 0, 0, 0, in.ConsumeBool()};
        if (IsBatch(k.op)) {
            k.a = in.ConsumeIntegralInRange(0, kMaxBatch);
            // Most batches of lines are short lines from points on the canvas,
            // all of one length (as the widest groups take them), and most
            // batches of points are on the canvas or just off it; the rest
            // take any coordinates.
            const bool near = in.ConsumeIntegralInRange(0, 3) > 0;
            const int length = in.ConsumeIntegralInRange(1, 32);
            for (int j = 0; j < k.a; ++j) {
                Call& s = kBatch[j];
                s = {k.op == kDrawCircles   ? kDrawCircle
                     : k.op == kDrawLines   ? kDrawLine
                     : k.op == kFillCircles ? kFillCircle
                                            : kPoint,
                     0,
                     0,
                     0,
                     0,
                     false};
                if (near && k.op == kDrawLines) {
                    s.a = in.ConsumeIntegralInRange(0, w - 1);
                    s.b = in.ConsumeIntegralInRange(0, h - 1);
                    const int major = in.ConsumeBool() ? length : -length;
                    const int minor = in.ConsumeIntegralInRange(-length, length);
                    const bool xMajor = in.ConsumeBool();
                    s.c = s.a + (xMajor ? major : minor);
                    s.d = s.b + (xMajor ? minor : major);
                } else if (near && k.op == kDrawPoints) {
                    s.a = in.ConsumeIntegralInRange(-1, w);
                    s.b = in.ConsumeIntegralInRange(-1, h);
                } else if (near && k.op == kFillCircles) {
                    // Small discs on the canvas, which the batch writes out.
                    s.a = in.ConsumeIntegralInRange(-2, w + 1);
                    s.b = in.ConsumeIntegralInRange(-2, h + 1);
                    s.c = in.ConsumeIntegralInRange(-1, 10);
                } else {
                    s.a = Coordinate(in, w, h);
                    s.b = Coordinate(in, w, h);
                    s.c = Coordinate(in, w, h);
                    s.d = Coordinate(in, w, h);
                }
            }
        } else if (k.op == kFillTriangle || k.op == kFillPolygon) {
            k.a = k.op == kFillTriangle ? 3 : in.ConsumeIntegralInRange(0, kMaxCorners);
            k.b = k.op == kFillTriangle ? 0 : in.ConsumeIntegralInRange(0, 1);
            // Mostly near the canvas, where centres on edges and shared
            // corners come up; the rest anywhere.
            const bool near = in.ConsumeIntegralInRange(0, 3) > 0;
            for (int j = 0; j < k.a; ++j)
                kCorners[j] = near ? CPoint{in.ConsumeIntegralInRange(-4, w + 4),
                                            in.ConsumeIntegralInRange(-4, h + 4)}
                                   : CPoint{Coordinate(in, w, h), Coordinate(in, w, h)};
        } else {
            k.a = Coordinate(in, w, h);
            k.b = Coordinate(in, w, h);
            k.c = Coordinate(in, w, h);
            k.d = Coordinate(in, w, h);
            if (k.op == kDrawThickLine)
                k.e = in.ConsumeBool() ? in.ConsumeIntegralInRange(-1, 40) : Coordinate(in, w, h);
        }
        if (k.op == kDrawThickLine && in.ConsumeIntegralInRange(0, 3) > 0) {
            // Most thick lines end near the canvas with a small width, where
            // level, upright and 3-4-5 lines put centres on their sides.
            k.a = in.ConsumeIntegralInRange(-4, w + 4);
            k.b = in.ConsumeIntegralInRange(-4, h + 4);
            k.c = in.ConsumeIntegralInRange(-4, w + 4);
            k.d = in.ConsumeIntegralInRange(-4, h + 4);
            k.e = in.ConsumeIntegralInRange(0, 12);
        }
        // A colour of its own per call, whose four bytes differ, so that a word
        // written whole, torn or by the wrong call all show.
        const CColor c(static_cast<uint8_t>(0x11 * (i + 1)), 0x5A, static_cast<uint8_t>(0xF0 - i),
                       0x80);

        Draw(canvas, k, c);
        if (!buffer.SlackIntact())
            Finding("store outside the framebuffer", k, w, h);

        DrawReference(k, w, h, model, c);
        for (int y = 0; y < h; ++y) {
            const CColor* const row = buffer.Pixels() + static_cast<size_t>(y) * stride;
            const CColor* const expected = model.data() + static_cast<size_t>(y) * w;
            for (int x = w; y + 1 < h && x < stride; ++x)
                if (row[x].Argb() != kSlackPattern) {
                    std::fprintf(stderr, "word %d after row %d (stride %d) was written\n", x - w, y,
                                 stride);
                    Finding("store between rows", k, w, h);
                }
            if (std::memcmp(row, expected, static_cast<size_t>(w) * sizeof(CColor)) == 0)
                continue;
            for (int x = 0; x < w; ++x)
                if (row[x].Argb() != expected[x].Argb()) {
                    std::fprintf(stderr, "pixel (%d, %d) is %08X, should be %08X (stride %d)\n", x,
                                 y, static_cast<unsigned>(row[x].Argb()),
                                 static_cast<unsigned>(expected[x].Argb()), stride);
                    Finding("wrong pixel", k, w, h);
                }
        }
    }
    return 0;
}
