// The smooth shapes' tests' canvas: known words between guards, part of a
// wider image when the stride is larger than the width. Each pixel's word
// comes from its place in the canvas, whatever the stride, so that two images
// show the same pixels where their canvases overlap; black makes every pixel
// opaque black instead, for reading coverage back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <circlebench/CCanvas.h>
#include <circlebench/CColor.h>

class CImage {
public:
    CImage(int w, int h, int stride, bool black = false) : w_(w), h_(h), stride_(stride)
    {
        words_.resize(static_cast<size_t>(stride) * h + 2 * kGuard);
        for (size_t i = 0; i < words_.size(); ++i)
            words_[i] = circlebench::CColor(static_cast<uint32_t>(0x9E3779B9u * (i + 7)));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                words_[Index(x, y)] = black ? circlebench::CColor(0, 0, 0, 255)
                                            : circlebench::CColor(static_cast<uint32_t>(
                                                  0x85EBCA6Bu * (x + 1000 * y + 3)));
        before_ = words_;
    }
    circlebench::CCanvas Canvas()
    {
        return circlebench::CCanvas{words_.data() + kGuard, w_, h_, stride_};
    }
    circlebench::CColor Before(int x, int y) const { return before_[Index(x, y)]; }
    circlebench::CColor At(int x, int y) const { return words_[Index(x, y)]; }
    int OutsideChanged() const
    {
        int n = 0;
        for (size_t i = 0; i < words_.size(); ++i) {
            const bool inCanvas = i >= kGuard && i < kGuard + static_cast<size_t>(stride_) * h_ &&
                                  static_cast<int>((i - kGuard) % stride_) < w_;
            n += !inCanvas && words_[i].Argb() != before_[i].Argb();
        }
        return n;
    }
    bool Unchanged() const
    {
        for (size_t i = 0; i < words_.size(); ++i)
            if (words_[i].Argb() != before_[i].Argb())
                return false;
        return true;
    }

private:
    static constexpr size_t kGuard = 64;
    size_t Index(int x, int y) const { return kGuard + static_cast<size_t>(y) * stride_ + x; }
    int w_, h_, stride_;
    std::vector<circlebench::CColor> words_, before_;
};
