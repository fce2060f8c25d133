// The list of drawers, filled by each drawer's file as it starts up, in
// whatever order the linker put them.
#include "SmoothDrawers.h"

#include <algorithm>

namespace {

std::vector<SmoothDrawer>& Added()
{
    static std::vector<SmoothDrawer> added;
    return added;
}

} // namespace

AddSmoothDrawer::AddSmoothDrawer(SmoothDrawer d)
{
    Added().push_back(std::move(d));
}

std::vector<SmoothDrawer> SmoothDrawers()
{
    std::vector<SmoothDrawer> out = Added();
    std::sort(out.begin(), out.end(),
              [](const SmoothDrawer& a, const SmoothDrawer& b) { return a.order < b.order; });
    return out;
}
