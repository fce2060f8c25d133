// The fuzz targets' framebuffer: its pixels flush against a PROT_NONE page at
// one end (which end is the input's choice), with a guard page at the other,
// and the slack between the pixels and either guard page holding a pattern
// that is checked, so that a stray store just outside faults or is seen.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <circlebench/CColor.h>

// What the words outside the pixels hold, between the rows included.
constexpr uint32_t kSlackPattern = 0xA5C3E1F7u;

// `count` words, at most kMostWords, between two inaccessible pages. One arena serves every input,
// so that its pages fault in once: the page before it stays inaccessible, and the page just past
// this input's pixels is made so for the input's lifetime.
template <size_t kMostWords> class GuardedBuffer {
public:
    GuardedBuffer(size_t count, bool flushEnd) : count_(count)
    {
        const size_t bytes = count_ * sizeof(circlebench::CColor);
        inner_ = (bytes + Page() - 1) / Page() * Page();
        first_ = Arena() + Page();
        if (mprotect(first_ + inner_, Page(), PROT_NONE) != 0)
            std::abort();
        pixels_ =
            reinterpret_cast<circlebench::CColor*>(flushEnd ? first_ + (inner_ - bytes) : first_);
        for (unsigned char* p = first_; p < first_ + inner_; p += sizeof(uint32_t))
            if (!InPixels(p))
                std::memcpy(p, &kSlackPattern, sizeof(uint32_t));
        std::fill_n(pixels_, count_, circlebench::CColor(0xFF000000u));
    }
    ~GuardedBuffer() { mprotect(first_ + inner_, Page(), PROT_READ | PROT_WRITE); }
    GuardedBuffer(const GuardedBuffer&) = delete;
    GuardedBuffer& operator=(const GuardedBuffer&) = delete;

    circlebench::CColor* Pixels() const { return pixels_; }

    bool SlackIntact() const
    {
        const unsigned char* begin = reinterpret_cast<const unsigned char*>(pixels_);
        const unsigned char* end = begin + count_ * sizeof(circlebench::CColor);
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
                (kMostWords * sizeof(circlebench::CColor) + Page() - 1) / Page() * Page();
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
        return p >= begin && p < begin + count_ * sizeof(circlebench::CColor);
    }

    size_t count_;
    size_t inner_;
    unsigned char* first_;
    circlebench::CColor* pixels_;
};
