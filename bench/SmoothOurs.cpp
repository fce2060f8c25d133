// Ours: the exact-area fill, given the corners as they are.
#include "SmoothDrawers.h"

#include <memory>

#include "raster/SmoothFill.h"

namespace {

using namespace circlebench;

class COurs : public CSmoothDrawer {
public:
    COurs(const CCanvas& canvas, const SmoothCase& k, CColor c) : canvas_(canvas), k_(k), c_(c) {}
    void Draw() override
    {
        detail::FillPolygonSmooth(canvas_, k_.corners.data(), k_.corners.size(), c_, k_.rule);
    }

private:
    CCanvas canvas_;
    const SmoothCase& k_;
    CColor c_;
};

const AddSmoothDrawer kOurs({"ours", 0, true, [](const SmoothCase&) { return true; },
                             [](const CCanvas& canvas, const SmoothCase& k, CColor c) {
                                 return std::unique_ptr<CSmoothDrawer>(
                                     std::make_unique<COurs>(canvas, k, c));
                             }});

} // namespace
