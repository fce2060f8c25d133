// Coverage-guided fuzz target for the smooth shapes (raster/SmoothFill.h,
// raster/SmoothCurves.h). Each input becomes a small canvas over a background,
// in a guarded buffer (GuardedBuffer.h) with a stride of its own, and a short
// run of calls of the smooth routines with double arguments, biased toward
// where the arithmetic breaks: integers and half-integers on and next to the
// canvas's edges, tiny and huge magnitudes, NaN and infinities, radii and
// widths of 0 or less, degenerate and self-crossing polygons.
//
// After each call the words outside the pixels must keep their pattern. Where
// the arguments are ones the routines promise to draw nothing for (NaN, an
// infinity, a radius or width of 0 or less, fewer than 3 corners, alpha 0),
// the canvas must be as it was. Where they lie inside the bounds within which
// the routines promise every pixel's coverage within 1 of round(exact area *
// 255), each pixel must be what it was before with the colour laid over it
// once at one of those coverages, the exact area coming from the independent
// references (AreaReference.h, CurveReference.h). Beyond those bounds only
// safety is checked, and the canvas as drawn is what the next call is checked
// against. A difference prints the call and aborts.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

#include "AreaReference.h"
#include "CurveReference.h"
#include "GuardedBuffer.h"
#include "raster/SmoothCurves.h"
#include "raster/SmoothFill.h"
#include <circlebench/Raster.h>

using namespace circlebench;
using namespace circlebench::detail;
namespace ref = curve_reference;

namespace {

// Small enough that the per-pixel references keep an input to milliseconds.
constexpr int kMaxSide = 48;
constexpr int kMaxSlack = 17;
constexpr int kMaxCalls = 6;
constexpr int kMaxCorners = 16;
constexpr int kMaxDiscs = 5;
// The routines' bounds of exactness: curves while every centre, radius and
// width is below 2^36 in magnitude; polygons while edges and crossings in a
// pixel times the largest coordinate stay below 2^40, which 16 corners (at
// most 136 edges and crossings) within 2^30 keep.
constexpr double kCurveBound = 68719476736.0;  // 2^36
constexpr double kPolygonBound = 1073741824.0; // 2^30
// Room for the references' own error, in areas: theirs is near 1e-9, and a
// coverage step is 1/255.
constexpr long double kReferenceSlack = 1e-7L;

enum Op {
    kPolygon,
    kDisc,
    kRing,
    kEllipse,
    kOutline,
    kLineRound,
    kLineFlat,
    kDiscs,
    kOps,
};
const char* const kNames[] = {"FillPolygonSmooth", "FillDiscSmooth",       "RingSmooth",
                              "FillEllipseSmooth", "EllipseOutlineSmooth", "LineRoundSmooth",
                              "LineFlatSmooth",    "FillDiscsSmooth"};
// How many doubles each op takes (a polygon's and the batch's are in kCorners
// and kDiscList instead).
const int kArgs[] = {0, 3, 4, 4, 5, 5, 5, 0};

struct Call {
    int op;
    double v[5];
    int count; // corners or discs
    int rule;
    CColor c;
};

CPointD kCorners[kMaxCorners];
SDiscD kDiscList[kMaxDiscs];

int Side(FuzzedDataProvider& in)
{
    // Mostly small, where every pixel is near an edge and an input is quick.
    switch (in.ConsumeIntegralInRange(0, 7)) {
    case 0: return 1;
    case 1: return kMaxSide;
    case 2: return in.ConsumeIntegralInRange(1, kMaxSide);
    default: return in.ConsumeIntegralInRange(1, 20);
    }
}

double Special(FuzzedDataProvider& in)
{
    static const double values[] = {0.0,
                                    -0.0,
                                    1e-300,
                                    -1e-300,
                                    4.9e-324,
                                    1e-12,
                                    1073741824.0,  // 2^30
                                    -1073741824.0, // the polygons' bound
                                    1073741824.5,
                                    68719476735.0, // just below the curves' 2^36
                                    -68719476735.0,
                                    68719476736.0,
                                    1e12,
                                    -1e12,
                                    1e300,
                                    -1e300,
                                    DBL_MAX,
                                    -DBL_MAX,
                                    std::numeric_limits<double>::quiet_NaN(),
                                    std::numeric_limits<double>::infinity(),
                                    -std::numeric_limits<double>::infinity()};
    return values[in.ConsumeIntegralInRange<size_t>(0, sizeof values / sizeof values[0] - 1)];
}

// A small step off a value: none, half a pixel, a sliver, or 1/64ths.
double Nudge(FuzzedDataProvider& in, double v)
{
    switch (in.ConsumeIntegralInRange(0, 5)) {
    case 0: return v + 0.5;
    case 1: return v - 0.5;
    case 2: return v + (in.ConsumeBool() ? 1e-9 : -1e-9);
    case 3: return std::nextafter(v, in.ConsumeBool() ? INFINITY : -INFINITY);
    case 4: return v + in.ConsumeIntegralInRange(-64, 64) / 64.0;
    default: return v;
    }
}

// A coordinate: mostly on or near the canvas, some anywhere.
double Coordinate(FuzzedDataProvider& in, int w, int h)
{
    const double edges[] = {0,       1,         -1,      w - 1.0, double(w), w + 1.0,
                            h - 1.0, double(h), h + 1.0, w / 2.0, h / 2.0};
    switch (in.ConsumeIntegralInRange(0, 9)) {
    case 0: return Special(in);
    case 1: {
        uint64_t bits = in.ConsumeIntegral<uint64_t>();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    case 2: return Nudge(in, in.ConsumeIntegralInRange(-(1 << 20), 1 << 20));
    case 3:
    case 4: return Nudge(in, in.ConsumeIntegralInRange(-8, kMaxSide + 8));
    default:
        return Nudge(
            in, edges[in.ConsumeIntegralInRange<size_t>(0, sizeof edges / sizeof edges[0] - 1)]);
    }
}

// A radius or width: mostly up to the canvas's size, some 0 or less, tiny or
// huge.
double Size(FuzzedDataProvider& in)
{
    switch (in.ConsumeIntegralInRange(0, 9)) {
    case 0: return Special(in);
    case 1: return -in.ConsumeIntegralInRange(0, 64) / 8.0;
    case 2: return in.ConsumeIntegralInRange(1, 64) / 256.0;
    case 3: return Nudge(in, in.ConsumeIntegralInRange(0, 1 << 20));
    default: return Nudge(in, in.ConsumeIntegralInRange(0, 2 * kMaxSide));
    }
}

// A shape far larger than the canvas whose edge passes across it: the centre
// is its radius away from a point near the canvas.
void FarCentre(FuzzedDataProvider& in, int w, int h, double r, double& cx, double& cy)
{
    const double x = in.ConsumeIntegralInRange(-2, w + 2) + in.ConsumeIntegralInRange(0, 4) / 4.0;
    const double y = in.ConsumeIntegralInRange(-2, h + 2) + in.ConsumeIntegralInRange(0, 4) / 4.0;
    switch (in.ConsumeIntegralInRange(0, 3)) {
    case 0: cx = x - r, cy = y; break;
    case 1: cx = x + r, cy = y; break;
    case 2: cx = x, cy = y - r; break;
    default: cx = x, cy = y + r; break;
    }
}

double Far(FuzzedDataProvider& in)
{
    static const double radii[] = {1e3, 1048576.0, 1073741824.0, 1e10, 34359738368.0};
    return Nudge(in, radii[in.ConsumeIntegralInRange<size_t>(0, 4)]);
}

CColor Colour(FuzzedDataProvider& in)
{
    static const uint8_t alphas[] = {255, 255, 128, 1, 254, 0};
    const uint8_t r = in.ConsumeIntegral<uint8_t>(), g = in.ConsumeIntegral<uint8_t>(),
                  b = in.ConsumeIntegral<uint8_t>();
    const size_t pick = in.ConsumeIntegralInRange<size_t>(0, sizeof alphas);
    return CColor(r, g, b, pick < sizeof alphas ? alphas[pick] : in.ConsumeIntegral<uint8_t>());
}

void Print(const Call& k, int w, int h, int stride)
{
    std::fprintf(stderr, "%s on %d x %d (stride %d), colour %08X", kNames[k.op], w, h, stride,
                 static_cast<unsigned>(k.c.Argb()));
    if (k.op == kPolygon) {
        std::fprintf(stderr, ", rule %d, %d corners:\n", k.rule, k.count);
        for (int i = 0; i < k.count; ++i)
            std::fprintf(stderr, "  %.17g, %.17g\n", kCorners[i].x, kCorners[i].y);
    } else if (k.op == kDiscs) {
        std::fprintf(stderr, ", %d discs:\n", k.count);
        for (int i = 0; i < k.count; ++i)
            std::fprintf(stderr, "  %.17g, %.17g, %.17g\n", kDiscList[i].cx, kDiscList[i].cy,
                         kDiscList[i].radius);
    } else {
        std::fprintf(stderr, ":");
        for (int i = 0; i < kArgs[k.op]; ++i)
            std::fprintf(stderr, " %.17g", k.v[i]);
        std::fprintf(stderr, "\n");
    }
}

[[noreturn]] void Finding(const char* what, const Call& k, int w, int h, int stride)
{
    std::fprintf(stderr, "%s after ", what);
    Print(k, w, h, stride);
    std::abort();
}

// Source-over at alpha round(k * a / 255), every channel round((s * a' +
// d * (255 - a')) / 255), the alpha's source channel 255. Neither division
// can land on a half.
CColor Over(CColor d, CColor c, int k)
{
    const uint32_t a = (2 * static_cast<uint32_t>(k) * c.a + 255) / 510;
    const auto ch = [a](uint32_t s, uint32_t dc) {
        return static_cast<uint8_t>((2 * (s * a + dc * (255 - a)) + 255) / 510);
    };
    return CColor(ch(c.r, d.r), ch(c.g, d.g), ch(c.b, d.b), ch(255, d.a));
}

bool Finite(const double* v, int n)
{
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(v[i]))
            return false;
    return true;
}

bool Below(const double* v, int n, double bound)
{
    for (int i = 0; i < n; ++i)
        if (!(std::fabs(v[i]) < bound))
            return false;
    return true;
}

// What a call promises about the canvas.
enum Promise { kNothing, kExact, kSafe };

Promise DiscPromise(const SDiscD& d)
{
    const double v[] = {d.cx, d.cy, d.radius};
    if (!Finite(v, 3) || d.radius <= 0)
        return kNothing;
    return Below(v, 3, kCurveBound) ? kExact : kSafe;
}

Promise PromiseOf(const Call& k)
{
    if (k.c.a == 0)
        return kNothing;
    const double* v = k.v;
    switch (k.op) {
    case kPolygon: {
        if (k.count < 3 || (k.rule != 0 && k.rule != 1))
            return kNothing;
        bool below = true;
        for (int i = 0; i < k.count; ++i) {
            const double p[] = {kCorners[i].x, kCorners[i].y};
            if (!Finite(p, 2))
                return kNothing;
            below = below && std::fabs(p[0]) <= kPolygonBound && std::fabs(p[1]) <= kPolygonBound;
        }
        return below ? kExact : kSafe;
    }
    case kDiscs: {
        // Each disc on its own; the batch is exact only when each is.
        bool any = false;
        for (int i = 0; i < k.count; ++i) {
            const Promise p = DiscPromise(kDiscList[i]);
            if (p == kSafe)
                return kSafe;
            any = any || p == kExact;
        }
        return any ? kExact : kNothing;
    }
    default: break;
    }
    const int n = kArgs[k.op];
    if (!Finite(v, n))
        return kNothing;
    switch (k.op) {
    case kDisc:
    case kRing:
    case kEllipse:
        if (v[2] <= 0 || (k.op != kDisc && v[3] <= 0))
            return kNothing;
        break;
    case kOutline:
        if (v[2] <= 0 || v[3] <= 0 || v[4] <= 0)
            return kNothing;
        break;
    case kLineFlat:
        if (v[0] == v[2] && v[1] == v[3])
            return kNothing;
        [[fallthrough]];
    default:
        if (v[4] <= 0)
            return kNothing;
        break;
    }
    return Below(v, n, kCurveBound) ? kExact : kSafe;
}

void Draw(const CCanvas& canvas, const Call& k)
{
    const double* v = k.v;
    switch (k.op) {
    case kPolygon:
        FillPolygonSmooth(canvas, kCorners, static_cast<size_t>(k.count), k.c,
                          static_cast<CFillRule>(k.rule));
        break;
    case kDisc: FillDiscSmooth(canvas, v[0], v[1], v[2], k.c); break;
    case kRing: RingSmooth(canvas, v[0], v[1], v[2], v[3], k.c); break;
    case kEllipse: FillEllipseSmooth(canvas, v[0], v[1], v[2], v[3], k.c); break;
    case kOutline: EllipseOutlineSmooth(canvas, v[0], v[1], v[2], v[3], v[4], k.c); break;
    case kLineRound: LineRoundSmooth(canvas, v[0], v[1], v[2], v[3], v[4], k.c); break;
    case kLineFlat: LineFlatSmooth(canvas, v[0], v[1], v[2], v[3], v[4], k.c); break;
    default: FillDiscsSmooth(canvas, kDiscList, static_cast<size_t>(k.count), k.c); break;
    }
}

// The ellipse's area in pixel (px, py) as ref::Ellipse takes it, a disc
// once x is scaled by ry / rx, but with the pixel moved to the centre before
// it is scaled: scaled where it lies, a pixel 2^30 from a centre shrunk by
// 2^-36 keeps none of its width's digits.
long double EllipseArea(long double cx, long double cy, long double rx, long double ry, int px,
                        int py)
{
    ref::LPolygon rect = ref::Square(px, py);
    for (ref::LPoint& p : rect)
        p = {(p.x - cx) * ry / rx, p.y - cy};
    return ref::DiscInPolygon(0, 0, ry, rect) * rx / ry;
}

// The exact area of a single curved shape in pixel (px, py).
long double CurveArea(const Call& k, int px, int py)
{
    const long double x0 = k.v[0], y0 = k.v[1], a = k.v[2], b = k.v[3], c = k.v[4];
    switch (k.op) {
    case kDisc: return ref::Disc(x0, y0, a, px, py);
    case kRing: return ref::Ring(x0, y0, a, b, px, py);
    case kEllipse: return EllipseArea(x0, y0, a, b, px, py);
    case kOutline: {
        const long double ix = a - c / 2, iy = b - c / 2;
        return EllipseArea(x0, y0, a + c / 2, b + c / 2, px, py) -
               (ix > 0 && iy > 0 ? EllipseArea(x0, y0, ix, iy, px, py) : 0);
    }
    case kLineRound: return ref::RoundLine(x0, y0, a, b, c, px, py);
    default: return ref::FlatLine(x0, y0, a, b, c, px, py);
    }
}

// Each pixel of the canvas against `before` with c laid over it once at a
// coverage within 1 of round(area * 255), with room for the reference's own
// error.
template <typename Area>
void CheckOnce(const CCanvas& canvas, const std::vector<CColor>& before, CColor c, Area area,
               const Call& k)
{
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < canvas.width; ++x) {
            const long double exact = area(x, y);
            const int lo =
                std::max(0, static_cast<int>(std::lround(255 * (exact - kReferenceSlack))) - 1);
            const int hi =
                std::min(255, static_cast<int>(std::lround(255 * (exact + kReferenceSlack))) + 1);
            const CColor d = before[static_cast<size_t>(y) * canvas.width + x];
            const CColor got = canvas.pixels[static_cast<size_t>(y) * canvas.stride + x];
            bool ok = false;
            for (int cover = lo; cover <= hi && !ok; ++cover)
                ok = Over(d, c, cover).Argb() == got.Argb();
            if (!ok) {
                std::fprintf(stderr,
                             "pixel (%d, %d) is %08X over %08X; exact area %.12Lg, coverage %d to "
                             "%d would give %08X to %08X\n",
                             x, y, static_cast<unsigned>(got.Argb()),
                             static_cast<unsigned>(d.Argb()), exact, lo, hi,
                             static_cast<unsigned>(Over(d, c, lo).Argb()),
                             static_cast<unsigned>(Over(d, c, hi).Argb()));
                Finding("wrong pixel", k, canvas.width, canvas.height, canvas.stride);
            }
        }
}

void CheckExact(const CCanvas& canvas, std::vector<CColor>& before, const Call& k)
{
    if (k.op == kPolygon) {
        const std::vector<CPointD> points(kCorners, kCorners + k.count);
        const std::vector<long double> areas =
            CAreaReference(points, k.rule == 1).Areas(canvas.width, canvas.height);
        CheckOnce(
            canvas, before, k.c,
            [&](int x, int y) { return areas[static_cast<size_t>(y) * canvas.width + x]; }, k);
        return;
    }
    if (k.op != kDiscs) {
        CheckOnce(
            canvas, before, k.c, [&](int x, int y) { return CurveArea(k, x, y); }, k);
        return;
    }
    // A batch lays each disc over the last, each at a coverage of its own
    // within the bound: a pixel must be one of the colours that some choice
    // of those coverages, disc by disc, gives.
    std::vector<CColor> after(before.size());
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < canvas.width; ++x)
            after[static_cast<size_t>(y) * canvas.width + x] =
                canvas.pixels[static_cast<size_t>(y) * canvas.stride + x];
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < canvas.width; ++x) {
            std::vector<uint32_t> can = {before[static_cast<size_t>(y) * canvas.width + x].Argb()};
            for (int i = 0; i < k.count; ++i) {
                const SDiscD& d = kDiscList[i];
                if (DiscPromise(d) == kNothing)
                    continue;
                const long double exact = ref::Disc(d.cx, d.cy, d.radius, x, y);
                const int lo =
                    std::max(0, static_cast<int>(std::lround(255 * (exact - kReferenceSlack))) - 1);
                const int hi = std::min(
                    255, static_cast<int>(std::lround(255 * (exact + kReferenceSlack))) + 1);
                std::vector<uint32_t> next;
                for (const uint32_t from : can)
                    for (int cover = lo; cover <= hi; ++cover)
                        next.push_back(Over(CColor(from), k.c, cover).Argb());
                std::sort(next.begin(), next.end());
                next.erase(std::unique(next.begin(), next.end()), next.end());
                can = std::move(next);
            }
            const uint32_t got = after[static_cast<size_t>(y) * canvas.width + x].Argb();
            if (std::find(can.begin(), can.end(), got) == can.end()) {
                std::fprintf(stderr,
                             "pixel (%d, %d) is %08X over %08X: no disc by disc blend "
                             "of accepted coverages gives it\n",
                             x, y, static_cast<unsigned>(got),
                             static_cast<unsigned>(
                                 before[static_cast<size_t>(y) * canvas.width + x].Argb()));
                Finding("wrong pixel", k, canvas.width, canvas.height, canvas.stride);
            }
        }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    const int w = Side(in);
    const int h = Side(in);
    const bool flushEnd = in.ConsumeBool();
    // The blends take the processor's paths: each level must be exact. The
    // input picks one, unless the environment has (a replay at each level).
    static const bool levelFromEnvironment = std::getenv("CIRCLEBENCH_CPU_PATHS") != nullptr;
    const auto level = static_cast<CCpuPaths>(in.ConsumeIntegralInRange(0, 2));
    if (!levelFromEnvironment)
        LimitCpuPaths(level);
    const int stride = w + in.ConsumeIntegralInRange(0, kMaxSlack);
    GuardedBuffer<(kMaxSide + kMaxSlack) * kMaxSide> buffer(
        static_cast<size_t>(stride) * (h - 1) + w, flushEnd);
    for (int y = 0; y + 1 < h; ++y)
        for (int x = w; x < stride; ++x)
            std::memcpy(&buffer.Pixels()[static_cast<size_t>(y) * stride + x], &kSlackPattern,
                        sizeof kSlackPattern);
    // A background of one colour, or one that differs from pixel to pixel
    // (alpha included), so that a pixel read from the wrong place shows.
    const CColor ground = Colour(in);
    const bool varied = in.ConsumeBool();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            buffer.Pixels()[static_cast<size_t>(y) * stride + x] =
                varied ? CColor(ground.Argb() ^ (0x9E3779B9u * static_cast<uint32_t>(x + 64 * y)))
                       : ground;
    const CCanvas canvas{buffer.Pixels(), w, h, stride};

    static std::vector<CColor> before;
    for (int i = 0; i < kMaxCalls && in.remaining_bytes() > 0; ++i) {
        Call k{};
        k.op = in.ConsumeIntegralInRange(0, kOps - 1);
        if (k.op == kPolygon) {
            k.count = in.ConsumeIntegralInRange(0, kMaxCorners);
            // Rules beyond the two must draw nothing.
            k.rule = in.ConsumeIntegralInRange(0, 15);
            k.rule = k.rule < 14 ? k.rule & 1 : k.rule == 14 ? 2 : -1;
            // Mostly near the canvas on a grid of quarters, where corners on
            // pixels' sides and edges that meet or cross on them come up;
            // corners repeated for degenerate ones; the rest anywhere.
            const int style = in.ConsumeIntegralInRange(0, 3);
            for (int j = 0; j < k.count; ++j) {
                if (j > 0 && in.ConsumeIntegralInRange(0, 7) == 0)
                    kCorners[j] = kCorners[in.ConsumeIntegralInRange(0, j - 1)];
                else if (style < 3)
                    kCorners[j] = {in.ConsumeIntegralInRange(-8, 4 * w + 8) / 4.0 - 1,
                                   in.ConsumeIntegralInRange(-8, 4 * h + 8) / 4.0 - 1};
                else
                    kCorners[j] = {Coordinate(in, w, h), Coordinate(in, w, h)};
            }
        } else if (k.op == kDiscs) {
            k.count = in.ConsumeIntegralInRange(0, kMaxDiscs);
            for (int j = 0; j < k.count; ++j)
                kDiscList[j] = {Coordinate(in, w, h), Coordinate(in, w, h), Size(in)};
        } else {
            const bool far = in.ConsumeIntegralInRange(0, 5) == 0;
            const bool line = k.op == kLineRound || k.op == kLineFlat;
            if (line) {
                for (int j = 0; j < 4; ++j)
                    k.v[j] = Coordinate(in, w, h);
                if (in.ConsumeIntegralInRange(0, 7) == 0)
                    k.v[2] = k.v[0], k.v[3] = k.v[1];
                k.v[4] = Size(in);
            } else {
                for (int j = 2; j < kArgs[k.op]; ++j)
                    k.v[j] = Size(in);
                if (far) {
                    k.v[2] = Far(in);
                    if (k.op != kDisc && k.op != kRing)
                        k.v[3] = in.ConsumeBool() ? k.v[2] : Far(in);
                    FarCentre(in, w, h, k.op == kRing ? k.v[2] : k.v[2 + in.ConsumeBool()], k.v[0],
                              k.v[1]);
                } else {
                    k.v[0] = Coordinate(in, w, h);
                    k.v[1] = Coordinate(in, w, h);
                }
            }
        }
        k.c = Colour(in);

        const Promise promise = PromiseOf(k);
        before.resize(static_cast<size_t>(w) * h);
        for (int y = 0; y < h; ++y)
            std::memcpy(&before[static_cast<size_t>(y) * w], &canvas.pixels[y * stride],
                        static_cast<size_t>(w) * sizeof(CColor));

        Draw(canvas, k);
        if (!buffer.SlackIntact())
            Finding("store outside the canvas", k, w, h, stride);
        for (int y = 0; y + 1 < h; ++y)
            for (int x = w; x < stride; ++x)
                if (canvas.pixels[static_cast<size_t>(y) * stride + x].Argb() != kSlackPattern)
                    Finding("store between rows", k, w, h, stride);

        if (promise == kNothing) {
            for (int y = 0; y < h; ++y)
                if (std::memcmp(&before[static_cast<size_t>(y) * w], &canvas.pixels[y * stride],
                                static_cast<size_t>(w) * sizeof(CColor)) != 0)
                    Finding("drew where nothing is drawn", k, w, h, stride);
        } else if (promise == kExact) {
            CheckExact(canvas, before, k);
        }
    }
    return 0;
}
