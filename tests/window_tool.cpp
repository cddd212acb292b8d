// SPDX-License-Identifier: GPL-2.0-or-later
// A foreign X window for the window scripts, and the close request a window
// manager sends:
//   window_tool create WIDTH HEIGHT   maps a window, prints its id, runs until killed
//   window_tool pane WIDTH HEIGHT     the same, as a child window in a larger one, as a
//                                     settings dialog's preview pane
//   window_tool close ID              asks the window's client to close it (WM_DELETE_WINDOW)
//   window_tool destroy ID            destroys the window, as its owner does
//   window_tool resize ID COUNT       resizes the window COUNT times, waiting for each
//   window_tool pointer               prints "hidden" if the pointer's image is blank, else "shown"
//   window_tool saver                 prints the X server's own screen saver's state (on, off or
//                                     disabled) and the milliseconds since the last input
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include <X11/extensions/scrnsaver.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int create(Display* display, unsigned width, unsigned height, bool asPane) {
    const int screen = DefaultScreen(display);
    Window parent = RootWindow(display, screen);
    if (asPane) {
        parent = XCreateSimpleWindow(display, parent, 0, 0, width * 2, height * 2, 0, BlackPixel(display, screen),
                                     BlackPixel(display, screen));
        XStoreName(display, parent, "window_tool");
        XMapWindow(display, parent);
    }
    const Window window = XCreateSimpleWindow(display, parent, asPane ? static_cast<int>(width / 2) : 0,
                                              asPane ? static_cast<int>(height / 2) : 0, width, height, 0,
                                              WhitePixel(display, screen), WhitePixel(display, screen));
    if (!asPane) {
        XStoreName(display, window, "window_tool");
    }
    XSelectInput(display, window, StructureNotifyMask);
    XMapWindow(display, window);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapNotify) {
            std::printf("%lu\n", window);
            std::fflush(stdout);
        }
    }
}

int close(Display* display, Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
    return 0;
}

int destroy(Display* display, Window window) {
    XDestroyWindow(display, window);
    XCloseDisplay(display);
    return 0;
}

// Each new size is waited for, so that its client sees every one.
int resize(Display* display, Window window, int count) {
    XSelectInput(display, window, StructureNotifyMask);
    for (int i = 0; i < count; ++i) {
        const auto width = static_cast<unsigned>(300 + 40 * (i % 5));
        const auto height = static_cast<unsigned>(200 + 30 * (i % 4));
        XResizeWindow(display, window, width, height);
        XSync(display, False);
        XEvent event;
        do {
            XNextEvent(display, &event);
        } while (event.type != ConfigureNotify);
    }
    XCloseDisplay(display);
    return 0;
}

// The image the X server shows for the pointer where it is now.
int pointer(Display* display) {
    XFixesCursorImage* image = XFixesGetCursorImage(display);
    if (image == nullptr) {
        std::fprintf(stderr, "window_tool: no pointer image\n");
        return 1;
    }
    bool blank = true;
    for (unsigned long i = 0; i < static_cast<unsigned long>(image->width) * image->height; ++i) {
        blank = blank && (image->pixels[i] >> 24U) == 0;  // ARGB: no opaque pixel at all
    }
    XFree(image);
    std::printf("%s\n", blank ? "hidden" : "shown");
    return 0;
}

// The MIT-SCREEN-SAVER extension's view of the server's saver.
int saver(Display* display) {
    int event = 0;
    int error = 0;
    if (XScreenSaverQueryExtension(display, &event, &error) == 0) {
        std::fprintf(stderr, "window_tool: the X server has no MIT-SCREEN-SAVER extension\n");
        return 1;
    }
    XScreenSaverInfo* info = XScreenSaverAllocInfo();
    if (info == nullptr || XScreenSaverQueryInfo(display, DefaultRootWindow(display), info) == 0) {
        std::fprintf(stderr, "window_tool: cannot query the screen saver\n");
        return 1;
    }
    const char* state = info->state == ScreenSaverOn ? "on" : info->state == ScreenSaverOff ? "off" : "disabled";
    std::printf("%s %lu\n", state, info->idle);
    XFree(info);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "window_tool: cannot open the display\n");
        return 1;
    }
    if (argc == 4 && (std::strcmp(argv[1], "create") == 0 || std::strcmp(argv[1], "pane") == 0)) {
        return create(display, static_cast<unsigned>(std::atoi(argv[2])), static_cast<unsigned>(std::atoi(argv[3])),
                      std::strcmp(argv[1], "pane") == 0);
    }
    if (argc == 3 && std::strcmp(argv[1], "close") == 0) {
        return close(display, static_cast<Window>(std::strtoul(argv[2], nullptr, 0)));
    }
    if (argc == 3 && std::strcmp(argv[1], "destroy") == 0) {
        return destroy(display, static_cast<Window>(std::strtoul(argv[2], nullptr, 0)));
    }
    if (argc == 4 && std::strcmp(argv[1], "resize") == 0) {
        return resize(display, static_cast<Window>(std::strtoul(argv[2], nullptr, 0)), std::atoi(argv[3]));
    }
    if (argc == 2 && std::strcmp(argv[1], "pointer") == 0) {
        return pointer(display);
    }
    if (argc == 2 && std::strcmp(argv[1], "saver") == 0) {
        return saver(display);
    }
    std::fprintf(
        stderr,
        "usage: window_tool create|pane WIDTH HEIGHT | close ID | destroy ID | resize ID COUNT | pointer | saver\n");
    return 2;
}
