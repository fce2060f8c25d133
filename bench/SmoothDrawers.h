// Who draws the smooth shapes (SmoothCases.h): ours and each peer that is
// installed, each set up over a caller's buffer of ARGB words for one case in
// one colour, so that whatever a library wants to prepare from the shape (its
// path, its coordinates' type) is done before any timing, and Draw() is the
// call a user makes each frame. Each drawer's file adds itself to the list
// at start-up; the build compiles in the peers it finds, so the list is the
// peers this build has.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <circlebench/CCanvas.h>
#include <circlebench/CColor.h>
#include "SmoothCases.h"

class CSmoothDrawer {
public:
    virtual ~CSmoothDrawer() = default;
    // Draws the shape once; its pixels are all in memory when it returns.
    virtual void Draw() = 0;
};

struct SmoothDrawer {
    std::string name;
    int order;  // its place in the tables
    bool timed; // a way of the same library kept for its accuracy alone has no rows
    bool (*draws)(const SmoothCase&);
    std::unique_ptr<CSmoothDrawer> (*over)(const circlebench::CCanvas&, const SmoothCase&,
                                           circlebench::CColor);
};

// In their order, once start-up is over.
std::vector<SmoothDrawer> SmoothDrawers();

struct AddSmoothDrawer {
    explicit AddSmoothDrawer(SmoothDrawer d);
};
