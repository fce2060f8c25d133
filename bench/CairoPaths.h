// What the cairo peers share: an image surface over the caller's pixels, the
// source colour, and the paths of a polygon and of an axis-aligned ellipse.
#pragma once

#include <cairo.h>

#include <cmath>
#include <cstddef>
#include <vector>

#include <circlebench/CColor.h>

// An ARGB32 surface over width x height pixels, strideBytes apart: the same
// memory layout as the framebuffer's. Null when cairo takes no such stride.
inline cairo_surface_t* CairoSurfaceOver(circlebench::CColor* pixels, int width, int height,
                                         int strideBytes)
{
    if (strideBytes % cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width) != 0)
        return nullptr;
    return cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels),
                                               CAIRO_FORMAT_ARGB32, width, height, strideBytes);
}

inline void CairoSource(cairo_t* cr, circlebench::CColor c)
{
    cairo_set_source_rgba(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0, c.a / 255.0);
}

// The polygon through the corners, closed.
template <typename Point> void CairoPolygonPath(cairo_t* cr, const std::vector<Point>& corners)
{
    cairo_move_to(cr, corners[0].x, corners[0].y);
    for (size_t i = 1; i < corners.size(); ++i)
        cairo_line_to(cr, corners[i].x, corners[i].y);
    cairo_close_path(cr);
}

// The ellipse of radii rx, ry round (cx, cy): the unit circle, scaled. The
// scale is undone before any stroke, so that the line keeps its width.
inline void CairoEllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}
