// Coverage-guided fuzz target for the drawing routines. Each input becomes a
// framebuffer size and a short run of DrawCircle, DrawLine, DrawRect and
// FillRect calls with arbitrary int arguments, biased toward the values where
// clipping breaks: INT_MIN, INT_MAX, 0 and the framebuffer's edges +-1.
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
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "ShapeReference.h"
#include <circlebench/Raster.h>

using namespace circlebench;

namespace {

constexpr uint32_t kSlackPattern = 0xA5C3E1F7u;
constexpr int kMaxCalls = 12;
constexpr size_t kMaxSide = 640;
// The literal circle walk is affordable up to this radius; beyond it the
// per-pixel predicate stands in.
constexpr int64_t kLiteralWalkRadius = int64_t{1} << 14;

// `count` words between two inaccessible pages. One arena serves every input, so
// that its pages fault in once: the page before it stays inaccessible, and the
// page just past this input's pixels is made so for the input's lifetime.
class GuardedBuffer {
public:
    GuardedBuffer(size_t count, bool flushEnd) : count_(count)
    {
        const size_t bytes = count_ * sizeof(CColor);
        inner_ = (bytes + Page() - 1) / Page() * Page();
        first_ = Arena() + Page();
        if (mprotect(first_ + inner_, Page(), PROT_NONE) != 0)
            std::abort();
        pixels_ = reinterpret_cast<CColor*>(flushEnd ? first_ + (inner_ - bytes) : first_);
        for (unsigned char* p = first_; p < first_ + inner_; p += sizeof(uint32_t))
            if (!InPixels(p))
                std::memcpy(p, &kSlackPattern, sizeof(uint32_t));
        std::fill_n(pixels_, count_, CColor(0xFF000000u));
    }
    ~GuardedBuffer() { mprotect(first_ + inner_, Page(), PROT_READ | PROT_WRITE); }
    GuardedBuffer(const GuardedBuffer&) = delete;
    GuardedBuffer& operator=(const GuardedBuffer&) = delete;

    CColor* Pixels() const { return pixels_; }

    bool SlackIntact() const
    {
        const unsigned char* begin = reinterpret_cast<const unsigned char*>(pixels_);
        const unsigned char* end = begin + count_ * sizeof(CColor);
        return PatternIntact(first_, begin) && PatternIntact(end, first_ + inner_);
    }

private:
    static size_t Page()
    {
        static const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
        return page;
    }

    // Room for the largest framebuffer, one page for the trailing guard, and
    // the leading guard page.
    static unsigned char* Arena()
    {
        static unsigned char* const arena = [] {
            const size_t most =
                (kMaxSide * kMaxSide * sizeof(CColor) + Page() - 1) / Page() * Page();
            void* p = mmap(nullptr, most + 2 * Page(), PROT_READ | PROT_WRITE,
                           MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (p == MAP_FAILED || mprotect(p, Page(), PROT_NONE) != 0)
                std::abort();
            return static_cast<unsigned char*>(p);
        }();
        return arena;
    }

    static bool PatternIntact(const unsigned char* from, const unsigned char* to)
    {
        for (const unsigned char* p = from; p < to; p += sizeof(uint32_t))
            if (std::memcmp(p, &kSlackPattern, sizeof(uint32_t)) != 0)
                return false;
        return true;
    }

    bool InPixels(const unsigned char* p) const
    {
        const unsigned char* begin = reinterpret_cast<const unsigned char*>(pixels_);
        return p >= begin && p < begin + count_ * sizeof(CColor);
    }

    size_t count_;
    size_t inner_;
    unsigned char* first_;
    CColor* pixels_;
};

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
};

// A batch call (ops 4 to 6: DrawCircles, DrawLines, DrawPoints) draws the
// shapes in kBatch[0..k.a), each a Call of op 0 (a circle), 1 (a line) or
// kPoint.
constexpr int kPoint = 7;
// Up to two groups of sixteen, one of four and a few left over: every way a
// batch is split among the processor's paths.
constexpr int kMaxBatch = 40;
Call kBatch[kMaxBatch];

[[noreturn]] void Finding(const char* what, const Call& k, int w, int h)
{
    static const char* const names[] = {"DrawCircle",  "DrawLine",  "DrawRect",  "FillRect",
                                        "DrawCircles", "DrawLines", "DrawPoints"};
    if (k.op >= 4) {
        std::fprintf(stderr, "%s after %s of %d on %d x %d:\n", what, names[k.op], k.a, w, h);
        for (int i = 0; i < k.a; ++i)
            std::fprintf(stderr, "  %d, %d, %d, %d\n", kBatch[i].a, kBatch[i].b, kBatch[i].c,
                         kBatch[i].d);
    } else if (k.op == 0)
        std::fprintf(stderr, "%s after DrawCircle(%d, %d, %d) on %d x %d\n", what, k.a, k.b, k.c, w,
                     h);
    else
        std::fprintf(stderr, "%s after %s(%d, %d, %d, %d) on %d x %d\n", what, names[k.op], k.a,
                     k.b, k.c, k.d, w, h);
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

// Draws the call's shape into the model with the references.
void DrawReference(const Call& k, int w, int h, std::vector<CColor>& model, CColor c)
{
    auto set = [&](int px, int py) { model[static_cast<size_t>(py) * w + px] = c; };
    const int64_t a = k.a, b = k.b, r = k.c;
    switch (k.op) {
    case 0:
        if (r <= kLiteralWalkRadius)
            WalkMidpointCircle(w, h, a, b, r, set);
        else if (r >= 0)
            Box(a - r, b - r, a + r, b + r, w, h)
                .ForEach([&](int px, int py) { return OnMidpointCircle(a, b, r, px, py); }, set);
        return;
    case 1: ForEachLinePixel(w, h, k.a, k.b, k.c, k.d, set); return;
    case 4:
    case 5:
    case 6:
        for (int i = 0; i < k.a; ++i)
            DrawReference(kBatch[i], w, h, model, c);
        return;
    case kPoint:
        if (k.a >= 0 && k.a < w && k.b >= 0 && k.b < h)
            set(k.a, k.b);
        return;
    case 2:
        Box(k.a, k.b, k.c, k.d, w, h)
            .ForEach([&](int px, int py) { return OnOutline(k.a, k.b, k.c, k.d, px, py); }, set);
        return;
    default:
        Box(k.a, k.b, k.c, k.d, w, h)
            .ForEach([&](int px, int py) { return InFill(k.a, k.b, k.c, k.d, px, py); }, set);
        return;
    }
}

// Draws k, a single call or a batch, with the library.
void Draw(const CCanvas& canvas, const Call& k, CColor c)
{
    CCircle circles[kMaxBatch];
    CLine lines[kMaxBatch];
    CPoint points[kMaxBatch];
    for (int i = 0; i < k.a && k.op >= 4; ++i) {
        const Call& s = kBatch[i];
        circles[i] = {s.a, s.b, s.c};
        lines[i] = {s.a, s.b, s.c, s.d};
        points[i] = {s.a, s.b};
    }
    const size_t n = static_cast<size_t>(k.a);
    switch (k.op) {
    case 0: DrawCircle(canvas, k.a, k.b, k.c, c); break;
    case 1: DrawLine(canvas, k.a, k.b, k.c, k.d, c); break;
    case 2: DrawRect(canvas, k.a, k.b, k.c, k.d, c); break;
    case 3: FillRect(canvas, k.a, k.b, k.c, k.d, c); break;
    case 4: DrawCircles(canvas, circles, n, c); break;
    case 5: DrawLines(canvas, lines, n, c); break;
    default: DrawPoints(canvas, points, n, c); break;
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
    GuardedBuffer buffer(static_cast<size_t>(stride) * (h - 1) + w, flushEnd);
    for (int y = 0; y + 1 < h; ++y)
        for (int x = w; x < stride; ++x)
            std::memcpy(&buffer.Pixels()[static_cast<size_t>(y) * stride + x], &kSlackPattern,
                        sizeof kSlackPattern);
    static std::vector<CColor> model;
    model.assign(static_cast<size_t>(w) * h, CColor(0xFF000000u));

    const CCanvas canvas{buffer.Pixels(), w, h, stride};

    for (int i = 0; i < kMaxCalls && in.remaining_bytes() > 0; ++i) {
        Call k{in.ConsumeIntegralInRange(0, 6), 0, 0, 0, 0};
        if (k.op >= 4) {
            k.a = in.ConsumeIntegralInRange(0, kMaxBatch);
            // Most batches of lines are short lines from points on the canvas,
            // all of one length (as the widest groups take them), and most
            // batches of points are on the canvas or just off it; the rest
            // take any coordinates.
            const bool near = in.ConsumeIntegralInRange(0, 3) > 0;
            const int length = in.ConsumeIntegralInRange(1, 32);
            for (int j = 0; j < k.a; ++j) {
                Call& s = kBatch[j];
                s = {k.op == 4 ? 0 : k.op == 5 ? 1 : kPoint, 0, 0, 0, 0};
                if (near && k.op == 5) {
                    s.a = in.ConsumeIntegralInRange(0, w - 1);
                    s.b = in.ConsumeIntegralInRange(0, h - 1);
                    const int major = in.ConsumeBool() ? length : -length;
                    const int minor = in.ConsumeIntegralInRange(-length, length);
                    const bool xMajor = in.ConsumeBool();
                    s.c = s.a + (xMajor ? major : minor);
                    s.d = s.b + (xMajor ? minor : major);
                } else if (near && k.op == 6) {
                    s.a = in.ConsumeIntegralInRange(-1, w);
                    s.b = in.ConsumeIntegralInRange(-1, h);
                } else {
                    s.a = Coordinate(in, w, h);
                    s.b = Coordinate(in, w, h);
                    s.c = Coordinate(in, w, h);
                    s.d = Coordinate(in, w, h);
                }
            }
        } else {
            k.a = Coordinate(in, w, h);
            k.b = Coordinate(in, w, h);
            k.c = Coordinate(in, w, h);
            k.d = Coordinate(in, w, h);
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
