// x11probe: looks at and pokes a real X11 window the way a user or a window
// manager would, for the end-to-end tests.
//
//   x11probe find TITLE SECONDS   print the id of the viewable window titled TITLE
//   x11probe size WIN             print its width and height
//   x11probe check-circle WIN     read its pixels; succeed when they are exactly the
//                                 benchmark circle in white on black
//   x11probe close WIN            ask it to close, as a window manager does
//   x11probe damage WIN SECONDS   print how many times its contents were redrawn
//   x11probe check-frame FILE     the same look as check-circle at a frame that
//                                 SDL saved as a BMP file (its dummy video driver
//                                 with SDL_VIDEO_DUMMY_SAVE_FRAMES): what the
//                                 program presented, with no X server between
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "MidpointReference.h"

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: x11probe find TITLE SECONDS | size WIN | check-circle WIN | "
                         "close WIN | damage WIN SECONDS | check-frame FILE\n");
    return 2;
}

// Xlib reports a vanished window through this handler; make it a failure, not an exit.
bool gXError = false;
int OnXError(Display* d, XErrorEvent* e)
{
    char text[256];
    XGetErrorText(d, e->error_code, text, sizeof text);
    std::fprintf(stderr, "X error: %s (request %d)\n", text, e->request_code);
    gXError = true;
    return 0;
}

Window FindTitled(Display* d, Window w, const char* title)
{
    char* name = nullptr;
    if (XFetchName(d, w, &name) && name) {
        const bool match = std::strcmp(name, title) == 0;
        XFree(name);
        XWindowAttributes attrs;
        if (match && XGetWindowAttributes(d, w, &attrs) && attrs.map_state == IsViewable)
            return w;
    }
    Window root, parent, *children = nullptr;
    unsigned int n = 0;
    Window found = 0;
    if (XQueryTree(d, w, &root, &parent, &children, &n)) {
        for (unsigned int i = 0; i < n && !found; ++i)
            found = FindTitled(d, children[i], title);
        if (children)
            XFree(children);
    }
    return found;
}

int Find(Display* d, const char* title, double seconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    do {
        if (Window w = FindTitled(d, DefaultRootWindow(d), title)) {
            std::printf("%lu\n", static_cast<unsigned long>(w));
            return 0;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (std::chrono::steady_clock::now() < end);
    std::fprintf(stderr, "no viewable window titled \"%s\" within %g s\n", title, seconds);
    return 1;
}

int Size(Display* d, Window w)
{
    XWindowAttributes attrs;
    if (!XGetWindowAttributes(d, w, &attrs) || gXError)
        return 1;
    std::printf("%d %d\n", attrs.width, attrs.height);
    return 0;
}

// Succeeds when pixel(x, y), as 0xRRGGBB, is white exactly on the benchmark
// circle and black everywhere else.
template <typename Pixel> int CheckPixels(int w, int h, Pixel pixel)
{
    const int kCx = 320, kCy = 240, kR = 150;
    long white = 0, black = 0, other = 0, misplaced = 0, missing = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const unsigned long rgb = pixel(x, y);
            const bool expected = OnMidpointCircle(kCx, kCy, kR, x, y);
            if (rgb == 0xFFFFFFul) {
                ++white;
                misplaced += !expected;
            } else if (rgb == 0) {
                ++black;
                missing += expected;
            } else {
                ++other;
            }
        }
    }
    std::printf("white %ld black %ld other %ld misplaced %ld missing %ld\n", white, black, other,
                misplaced, missing);
    return white == 848 && other == 0 && misplaced == 0 && missing == 0 ? 0 : 1;
}

int CheckCircle(Display* d, Window w)
{
    const int kW = 640, kH = 480;
    XWindowAttributes attrs;
    if (!XGetWindowAttributes(d, w, &attrs) || gXError)
        return 1;
    if (attrs.width != kW || attrs.height != kH) {
        std::printf("window is %d x %d, not %d x %d\n", attrs.width, attrs.height, kW, kH);
        return 1;
    }
    XImage* img = XGetImage(d, w, 0, 0, kW, kH, AllPlanes, ZPixmap);
    XSync(d, False);
    if (!img || gXError) {
        Window child;
        int x = 0, y = 0;
        XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &x, &y, &child);
        std::printf("cannot read the window's pixels (window at %d,%d, map state %d)\n", x, y,
                    attrs.map_state);
        return 1;
    }
    const int rc =
        CheckPixels(kW, kH, [img](int x, int y) { return XGetPixel(img, x, y) & 0xFFFFFFul; });
    XDestroyImage(img);
    return rc;
}

uint32_t LittleEndian(const std::vector<unsigned char>& b, size_t at, int bytes)
{
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = v << 8 | b[at + static_cast<size_t>(i)];
    return v;
}

// An uncompressed 24- or 32-bit BMP, rows bottom-up (or top-down when the
// height is negative), each pixel's bytes blue, green, red.
int CheckFrame(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)),
                                       std::istreambuf_iterator<char>());
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') {
        std::printf("%s is not a BMP file\n", path);
        return 1;
    }
    const uint32_t offset = LittleEndian(b, 10, 4);
    const auto width = static_cast<int32_t>(LittleEndian(b, 18, 4));
    const auto rawHeight = static_cast<int32_t>(LittleEndian(b, 22, 4));
    const int bpp = static_cast<int>(LittleEndian(b, 28, 2));
    const int height = rawHeight < 0 ? -rawHeight : rawHeight;
    if ((bpp != 24 && bpp != 32) || width <= 0 || width > 4096 || height > 4096) {
        std::printf("%s: %d x %d at %d bits is not a frame this probe reads\n", path, width,
                    rawHeight, bpp);
        return 1;
    }
    const size_t pitch = (static_cast<size_t>(width) * (bpp / 8) + 3) / 4 * 4;
    if (offset + pitch * static_cast<size_t>(height) > b.size()) {
        std::printf("%s is cut short\n", path);
        return 1;
    }
    if (width != 640 || height != 480) {
        std::printf("the frame is %d x %d, not 640 x 480\n", width, height);
        return 1;
    }
    return CheckPixels(width, height, [&](int x, int y) {
        const int row = rawHeight < 0 ? y : height - 1 - y;
        const size_t at =
            offset + pitch * static_cast<size_t>(row) + static_cast<size_t>(x) * (bpp / 8);
        return static_cast<unsigned long>(LittleEndian(b, at, 3));
    });
}

int Close(Display* d, Window w)
{
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, w, False, NoEventMask, &e);
    XSync(d, False);
    return gXError ? 1 : 0;
}

int CountRedraws(Display* d, Window w, double seconds)
{
    int eventBase, errorBase;
    if (!XDamageQueryExtension(d, &eventBase, &errorBase)) {
        std::fprintf(stderr, "the X server has no DAMAGE extension\n");
        return 1;
    }
    XDamageCreate(d, w, XDamageReportNonEmpty);
    XSync(d, False);
    long count = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end && !gXError) {
        while (XPending(d)) {
            XEvent e;
            XNextEvent(d, &e);
            if (e.type == eventBase + XDamageNotify) {
                const auto* n = reinterpret_cast<XDamageNotifyEvent*>(&e);
                XDamageSubtract(d, n->damage, None, None);
                ++count;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    std::printf("%ld\n", count);
    return gXError ? 1 : 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return Usage();
    if (std::string(argv[1]) == "check-frame")
        return CheckFrame(argv[2]);
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "cannot open display \"%s\"\n", XDisplayName(nullptr));
        return 1;
    }
    XSetErrorHandler(OnXError);
    const std::string cmd = argv[1];
    const Window w = static_cast<Window>(std::strtoul(argv[2], nullptr, 0));
    int rc;
    if (cmd == "find" && argc == 4)
        rc = Find(d, argv[2], std::atof(argv[3]));
    else if (cmd == "size")
        rc = Size(d, w);
    else if (cmd == "check-circle")
        rc = CheckCircle(d, w);
    else if (cmd == "close")
        rc = Close(d, w);
    else if (cmd == "damage" && argc == 4)
        rc = CountRedraws(d, w, std::atof(argv[3]));
    else
        rc = Usage();
    XCloseDisplay(d);
    return rc;
}
