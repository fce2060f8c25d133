// Ours: the exact-area fill of the corners as they are, and the curves'
// routines of their numbers as they are. The batch's discs are put in the
// library's own form at set-up, as a program that keeps them would.
#include "SmoothDrawers.h"

#include <memory>
#include <vector>

#include <circlebench/Raster.h>

namespace {

using namespace circlebench;

// Draws each smooth case with the library's own routines. The constructor keeps the canvas, case
// and colour, and Draw() picks a routine by the case's kind, passing its coordinates unrounded.
// The static object at the end adds a factory for it to the shared drawer list at start-up.
class COurs : public CSmoothDrawer {
public:
    COurs(const CCanvas& canvas, const SmoothCase& k, CColor c) : canvas_(canvas), k_(k), c_(c)
    {
        // Only the batch branch of Draw() reads this list; it drops ry and w, so it can describe
        // discs alone.
        for (const SmoothCurve& d : k.curves)
            discs_.push_back({d.cx, d.cy, d.rx});
    }
    void Draw() override
    {
        const SmoothSegment& s = k_.segment;
        switch (k_.kind) {
        case SmoothKind::Polygon:
            FillSmoothPolygon(canvas_, k_.corners.data(), k_.corners.size(), c_, k_.rule);
            break;
        case SmoothKind::Disc:
            // One call takes the whole set, 1000 discs in the batch case; the small-disc case
            // takes the loop below, eight calls.
            if (k_.batch) {
                FillSmoothCircles(canvas_, discs_.data(), discs_.size(), c_);
                break;
            }
            for (const SmoothCurve& d : k_.curves)
                FillSmoothCircle(canvas_, d.cx, d.cy, d.rx, c_);
            break;
        case SmoothKind::Ring:
            for (const SmoothCurve& d : k_.curves)
                DrawSmoothCircle(canvas_, d.cx, d.cy, d.rx, d.w, c_);
            break;
        case SmoothKind::Ellipse:
            for (const SmoothCurve& d : k_.curves)
                FillSmoothEllipse(canvas_, d.cx, d.cy, d.rx, d.ry, c_);
            break;
        case SmoothKind::EllipseOutline:
            for (const SmoothCurve& d : k_.curves)
                DrawSmoothEllipse(canvas_, d.cx, d.cy, d.rx, d.ry, d.w, c_);
            break;
        // RoundLine() clears the corners, so the shape must come from the segment.
        case SmoothKind::LineRound:
            DrawSmoothLine(canvas_, s.from.x, s.from.y, s.to.x, s.to.y, s.width, c_,
                           CLineEnd::Round);
            break;
        }
    }

private:
    CCanvas canvas_;
    // A reference, so the case must outlive the drawer, as the static ones from SmoothCases() do.
    const SmoothCase& k_;
    CColor c_;
    std::vector<CCircleD> discs_;
};

// Order 0 sorts ahead of cairo's 1. The lambdas must capture nothing to convert to SmoothDrawer's
// plain function pointers.
const AddSmoothDrawer kOurs({"ours", 0, true, [](const SmoothCase&) { return true; },
                             [](const CCanvas& canvas, const SmoothCase& k, CColor c) {
                                 return std::unique_ptr<CSmoothDrawer>(
                                     std::make_unique<COurs>(canvas, k, c));
                             }});

} // namespace
