/* The C interface from C99: every routine drawn into a canvas whose rows are
 * further apart than its width, each picture checked pixel by pixel against
 * the shape worked out by hand, the words between rows and around the canvas
 * untouched, and each pixel's bytes in the promised order. */
#include <circlebench/circlebench.h>

#include <stdio.h>
#include <string.h>

/* WORDS is 24 + 12 * 20 + 24 = 288. GUARD exceeds STRIDE, so a stray write one whole row above or
   below the canvas still lands inside the array. */
enum { W = 16, H = 12, STRIDE = 20, GUARD = 24, WORDS = GUARD + H * STRIDE + GUARD };

static const uint32_t kInk = 0x78123456u; /* a, r, g, b: every byte differs */
static const uint32_t kGuard = 0xDEADBEEFu;

/* The one buffer that the canvases from fresh_canvas point into and that expect inspects. */
static uint32_t words[WORDS];
static int failures;

typedef struct {
    int x, y;
} point;

/* The word a pixel of colour argb holds: its bytes b, g, r, a in memory. */
static uint32_t pixel_word(uint32_t argb)
{
    /* Going through memory gives the right word on either byte order: 0x78123456 stays as it is on
       a little-endian machine and becomes 0x56341278 on a big-endian one. */
    const unsigned char bytes[4] = {(unsigned char)argb, (unsigned char)(argb >> 8),
                                    (unsigned char)(argb >> 16), (unsigned char)(argb >> 24)};
    uint32_t word;
    memcpy(&word, bytes, sizeof word);
    return word;
}

/* Wipes the shared buffer, so an earlier picture must be checked or copied before this is called
   again. */
static cb_canvas fresh_canvas(void)
{
    cb_canvas canvas;
    int i;
    for (i = 0; i < WORDS; ++i)
        words[i] = kGuard;
    /* Words 0 to 15 of a row are pixels and 16 to 19 the gap, which keeps the guard value; word 20
       starts the next row. */
    for (i = 0; i < H * STRIDE; ++i)
        words[GUARD + i] = i % STRIDE < W ? 0 : kGuard;
    canvas.pixels = words + GUARD;
    canvas.width = W;
    canvas.height = H;
    canvas.stride = STRIDE;
    return canvas;
}

/* Every word must be the ink where the shape has a pixel, black elsewhere on
 * the canvas, and the guard everywhere off it. */
static void expect(const char* what, const point* lit, int count)
{
    static uint32_t want[WORDS];
    int i;
    for (i = 0; i < WORDS; ++i)
        want[i] = kGuard;
    for (i = 0; i < H * STRIDE; ++i)
        if (i % STRIDE < W)
            want[GUARD + i] = 0;
    /* The order of the points does not matter and a repeated one is harmless, but they must lie on
       the canvas, as nothing here checks them. With a count of 0, lit is not read and may be null. */
    for (i = 0; i < count; ++i)
        want[GUARD + lit[i].y * STRIDE + lit[i].x] = pixel_word(kInk);
    for (i = 0; i < WORDS; ++i) {
        if (words[i] != want[i]) {
            /* Counted from the first pixel, so it is negative in the leading guard; 43 means x 3,
               y 2. */
            const int at = i - GUARD;
            printf("FAIL: %s: word %d (x %d, y %d) is %08lx, not %08lx\n", what, at, at % STRIDE,
                   at / STRIDE, (unsigned long)words[i], (unsigned long)want[i]);
            ++failures;
            /* Stopping at the first wrong word keeps a picture to one failure, which the tally at
               the end of main relies on. */
            return;
        }
    }
    printf("ok: %s\n", what);
}

int main(void)
{
    cb_canvas canvas = fresh_canvas();
    const unsigned char* bytes;

    {
        static const point circle[] = {{10, 6}, {6, 6}, {8, 8},  {8, 4},  {9, 8}, {7, 8},
                                       {9, 4},  {7, 4}, {10, 7}, {10, 5}, {6, 7}, {6, 5}};
        cb_draw_circle(&canvas, 8, 6, 2, kInk);
        expect("cb_draw_circle: radius 2, 12 pixels", circle, 12);
    }
    canvas = fresh_canvas();
    {
        static const point line[] = {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}};
        cb_draw_line(&canvas, 0, 0, 4, 1, kInk);
        expect("cb_draw_line: (0, 0) to (4, 1)", line, 5);
    }
    canvas = fresh_canvas();
    {
        static const point tie[] = {{2, 1}, {1, 0}, {0, 0}};
        cb_draw_line(&canvas, 2, 1, 0, 0, kInk);
        expect("cb_draw_line: (2, 1) to (0, 0), the tie taken in the direction of travel", tie, 3);
    }
    canvas = fresh_canvas();
    {
        static const point rect[] = {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {1, 3},
                                     {2, 3}, {3, 3}, {4, 3}, {1, 2}, {4, 2}};
        cb_draw_rect(&canvas, 1, 1, 4, 3, kInk);
        expect("cb_draw_rect: (1, 1) to (4, 3), both corners included", rect, 10);
    }
    canvas = fresh_canvas();
    {
        static const point fill[] = {{10, 8}, {11, 8}, {12, 8}, {10, 9}, {11, 9}, {12, 9}};
        cb_fill_rect(&canvas, 10, 8, 13, 10, kInk);
        expect("cb_fill_rect: 10 <= x < 13, 8 <= y < 10", fill, 6);
    }
    canvas = fresh_canvas();
    {
        /* Clipped: the far column and row, from shapes that reach far past them. */
        static const point edge[] = {{15, 0}, {15, 1}, {15, 2}, {15, 3}, {15, 4},  {15, 5},
                                     {15, 6}, {15, 7}, {15, 8}, {15, 9}, {15, 10}, {15, 11}};
        cb_draw_line(&canvas, 15, -2000000000, 15, 2000000000, kInk);
        cb_fill_rect(&canvas, 15, -5, 2147483647, 12, kInk);
        cb_draw_circle(&canvas, -1000, -1000, 10, kInk);
        expect("clipped to the canvas: a column of a huge line, a fill, a circle off the canvas",
               edge, 12);
    }
    canvas = fresh_canvas();
    {
        cb_canvas narrow = canvas;
        narrow.stride = W - 1; /* rows that overlap: refused */
        cb_draw_circle(NULL, 8, 6, 2, kInk);
        cb_draw_line(&narrow, 0, 0, 4, 1, kInk);
        narrow.stride = STRIDE;
        narrow.pixels = NULL;
        cb_fill_rect(&narrow, 0, 0, W, H, kInk);
        expect("a null canvas, a stride below the width and null pixels draw nothing", NULL, 0);
    }

    {
        /* The batch calls: the same words as the single calls, shape by shape. */
        static const cb_circle circles[] = {{8, 6, 2}, {0, 0, 3}, {8, 6, -1}};
        static const cb_line lines[] = {{0, 0, 4, 1}, {2, 1, 0, 0}, {15, -9, 15, 99}};
        static const cb_point points[] = {{3, 3}, {-1, 4}, {W - 1, H - 1}, {W, 0}};
        static uint32_t batch[WORDS];
        int i;
        canvas = fresh_canvas();
        cb_draw_circles(&canvas, circles, 3, kInk);
        cb_draw_lines(&canvas, lines, 3, kInk);
        cb_draw_points(&canvas, points, 4, kInk);
        cb_draw_circles(&canvas, NULL, 3, kInk);
        cb_draw_lines(NULL, lines, 3, kInk);
        memcpy(batch, words, sizeof batch);
        canvas = fresh_canvas();
        for (i = 0; i < 3; ++i)
            cb_draw_circle(&canvas, circles[i].cx, circles[i].cy, circles[i].radius, kInk);
        for (i = 0; i < 3; ++i)
            cb_draw_line(&canvas, lines[i].x0, lines[i].y0, lines[i].x1, lines[i].y1, kInk);
        cb_fill_rect(&canvas, 3, 3, 4, 4, kInk);
        cb_fill_rect(&canvas, W - 1, H - 1, W, H, kInk);
        if (memcmp(batch, words, sizeof batch) != 0) {
            printf("FAIL: the batch calls drew other words than the single calls\n");
            ++failures;
        } else
            printf("ok: cb_draw_circles, cb_draw_lines and cb_draw_points draw what the single "
                   "calls draw, and nothing for a null array or canvas\n");
    }

    {
        /* The cap on the processor's paths: each level draws a batch that the
         * widest groups take (sixteen short lines of one length, sixteen
         * points) as the portable level does; a level past the highest is the
         * highest, and the level in use never rises with a lower cap. */
        static uint32_t portable[WORDS];
        const cb_cpu_paths start = cb_cpu_paths_in_use();
        cb_line lines[16];
        cb_point points[16];
        int i, level, same = 1, ordered = 1;
        cb_cpu_paths previous = CB_CPU_PATHS_PORTABLE;
        for (i = 0; i < 16; ++i) {
            const int x = i % 4 * 4, y = i / 4 * 3;
            lines[i].x0 = x + (i & 1) * 2;
            lines[i].y0 = y + (i & 2) / 2;
            lines[i].x1 = x + 2 - (i & 1) * 2;
            lines[i].y1 = y + 1 - (i & 2) / 2;
            points[i].x = 15 - i;
            points[i].y = i % 12;
        }
        for (level = CB_CPU_PATHS_PORTABLE; level <= CB_CPU_PATHS_AVX512; ++level) {
            cb_limit_cpu_paths((cb_cpu_paths)level);
            if ((int)cb_cpu_paths_in_use() > level || cb_cpu_paths_in_use() < previous)
                ordered = 0;
            previous = cb_cpu_paths_in_use();
            canvas = fresh_canvas();
            cb_draw_lines(&canvas, lines, 16, kInk);
            cb_draw_points(&canvas, points, 16, 0x11223344u);
            if (level == CB_CPU_PATHS_PORTABLE)
                memcpy(portable, words, sizeof portable);
            else if (memcmp(portable, words, sizeof portable) != 0)
                same = 0;
        }
        cb_limit_cpu_paths((cb_cpu_paths)7);
        if (cb_cpu_paths_in_use() != previous)
            ordered = 0;
        cb_limit_cpu_paths(start);
        if (!same || !ordered || cb_cpu_paths_in_use() != start) {
            printf("FAIL: the levels of the processor's paths: %s\n",
                   same ? "not capped as asked" : "a level drew other words than the portable one");
            ++failures;
        } else
            printf("ok: cb_limit_cpu_paths caps the paths, up to what the processor has, and each "
                   "level draws the same words\n");
    }

    canvas = fresh_canvas();
    {
        /* The disc of radius 1 is a plus; the ellipse 2 x 1 has rows of 5 and 3. */
        static const point filled[] = {{2, 2}, {1, 2}, {3, 2}, {2, 1},  {2, 3}, {6, 6},
                                       {7, 6}, {8, 6}, {9, 6}, {10, 6}, {7, 5}, {8, 5},
                                       {9, 5}, {7, 7}, {8, 7}, {9, 7}};
        cb_fill_circle(&canvas, 2, 2, 1, kInk, CB_BLENDMODE_NONE);
        cb_fill_ellipse(&canvas, 8, 6, 2, 1, kInk, CB_BLENDMODE_NONE);
        expect("cb_fill_circle and cb_fill_ellipse: radius 1, and 2 x 1", filled, 16);
    }
    canvas = fresh_canvas();
    {
        static const point outline[] = {{6, 6}, {10, 6}, {7, 5}, {8, 5},
                                        {9, 5}, {7, 7},  {8, 7}, {9, 7}};
        cb_draw_ellipse(&canvas, 8, 6, 2, 1, kInk, CB_BLENDMODE_NONE);
        expect("cb_draw_ellipse: 2 x 1, all but the three middle pixels", outline, 8);
    }
    canvas = fresh_canvas();
    {
        /* White at half alpha over transparent black: every channel 128. An
         * unknown mode draws nothing. */
        cb_fill_rect_blend(&canvas, 0, 0, 1, 1, 0x80FFFFFFu, CB_BLENDMODE_BLEND);
        cb_fill_circle(&canvas, 8, 6, 3, kInk, 7);
        if (canvas.pixels[0] != pixel_word(0x80808080u) || canvas.pixels[6 * STRIDE + 8] != 0) {
            printf("FAIL: the blend gave %08lx, not 80808080, or mode 7 drew\n",
                   (unsigned long)canvas.pixels[0]);
            ++failures;
        } else
            printf("ok: 0x80FFFFFF blended over 0 is 0x80808080, and mode 7 draws nothing\n");
    }

    canvas = fresh_canvas();
    cb_fill_rect(&canvas, 0, 0, 1, 1, kInk);
    bytes = (const unsigned char*)canvas.pixels;
    if (bytes[0] != 0x56 || bytes[1] != 0x34 || bytes[2] != 0x12 || bytes[3] != 0x78) {
        printf("FAIL: the pixel's bytes are %02x %02x %02x %02x, not 56 34 12 78\n", bytes[0],
               bytes[1], bytes[2], bytes[3]);
        ++failures;
    } else
        printf("ok: 0x78123456 is stored as the bytes b, g, r, a: 56 34 12 78\n");

    if (cb_version() != CIRCLEBENCH_VERSION ||
        strcmp(cb_version_string(), CIRCLEBENCH_VERSION_STRING) != 0) {
        printf("FAIL: the library says %lu (%s), the headers %d (%s)\n",
               (unsigned long)cb_version(), cb_version_string(), CIRCLEBENCH_VERSION,
               CIRCLEBENCH_VERSION_STRING);
        ++failures;
    } else
        printf("ok: the library's version is the headers': %s\n", cb_version_string());

    /* The number from the project's own version, by the formula the header
     * gives, worked out here: a wrong weight in the header and the library
     * together would still agree with each other. */
    {
        unsigned major = 0, minor = 0, patch = 0;
        char end = 0;
        const int fields =
            sscanf(CIRCLEBENCH_PROJECT_VERSION, "%u.%u.%u%c", &major, &minor, &patch, &end);
        const unsigned long want = major * 10000ul + minor * 100ul + patch;
        if (fields != 3 || strcmp(cb_version_string(), CIRCLEBENCH_PROJECT_VERSION) != 0 ||
            cb_version() != want || CIRCLEBENCH_VERSION != want) {
            printf("FAIL: version %s is %lu, the library says %lu (%s), the headers %lu\n",
                   CIRCLEBENCH_PROJECT_VERSION, want, (unsigned long)cb_version(),
                   cb_version_string(), (unsigned long)CIRCLEBENCH_VERSION);
            ++failures;
        } else
            printf("ok: version %s is %lu: major * 10000 + minor * 100 + patch\n",
                   CIRCLEBENCH_PROJECT_VERSION, want);
    }

    printf("%d passed, %d failed\n", 15 - failures, failures);
    return failures == 0 ? 0 : 1;
}
