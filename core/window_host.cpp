/*
 * Opens an SDL window on demand, keeps it showing a palette-indexed screen and feeds keystrokes to
 * a queue. canShow opens the window, modeChanged then sizes the texture and frame buffer, and
 * paletteChanged fills the colour table that present reads. pump drives the rest: it passes events
 * to handle and presents when dirty_ is set and the pacing allows it. Once the user asks to quit,
 * closed_ stays set and pump returns false from then on.
 */
#include "window_host.h"

#include <SDL.h>

#include <algorithm>
#include <ctime>
#include <iostream>
#include <utility>

namespace ringcore {
namespace {

constexpr std::uint64_t eventInterval = 1;    // ms between looks at the event queue while drawing
constexpr std::uint64_t frameInterval = 16;   // ms between presents while drawing
constexpr int idleSleep = 4;                  // ms to sleep on the event queue while idle

// Extended keys: SDL key -> PC scan code.
struct ExtendedKey {
    SDL_Keycode sym;
    std::uint8_t scanCode;
};
constexpr ExtendedKey extendedKeys[] = {
    {SDLK_UP, scan::up},         {SDLK_DOWN, scan::down},        {SDLK_LEFT, scan::left},
    {SDLK_RIGHT, scan::right},   {SDLK_HOME, scan::home},        {SDLK_END, scan::end},
    {SDLK_PAGEUP, scan::pageUp}, {SDLK_PAGEDOWN, scan::pageDown}, {SDLK_INSERT, scan::insert},
    {SDLK_DELETE, scan::del},    {SDLK_F1, scan::f1},            {SDLK_F2, scan::f1 + 1},
    {SDLK_F3, scan::f1 + 2},     {SDLK_F4, scan::f1 + 3},        {SDLK_F5, scan::f1 + 4},
    {SDLK_F6, scan::f1 + 5},     {SDLK_F7, scan::f1 + 6},        {SDLK_F8, scan::f1 + 7},
    {SDLK_F9, scan::f1 + 8},     {SDLK_F10, scan::f1 + 9},       {SDLK_F11, scan::f11},
    {SDLK_F12, scan::f12},
};

// Red sits in the low byte of the packed colour but in the third byte of ARGB, so the order is
// reversed here. Repeating the top two bits at the bottom stretches 0..63 over the full 0..255: 63
// gives 252 | 3 = 255, and 32 gives 128 | 2 = 130.
std::uint32_t argbOf(PackedColour c) {
    const auto expand = [](std::uint32_t v) { return (v << 2U) | (v >> 4U); };
    const std::uint32_t red = expand(c & 63U);
    const std::uint32_t green = expand((c >> 8U) & 63U);
    const std::uint32_t blue = expand((c >> 16U) & 63U);
    return 0xFF000000U | (red << 16U) | (green << 8U) | blue;
}

}  // namespace

WindowHost::WindowHost(const PlatformOptions& options, std::string programName)
    : options_(options), programName_(std::move(programName)) {}

WindowHost::~WindowHost() {
    close();
}

// The adapter is asked first, so a mode it lacks never opens a window.
bool WindowHost::canShow(DisplayMode mode) {
    return adapterCanShow(options_.adapter, mode) && open();
}

bool WindowHost::open() {
    if (window_ != nullptr) {
        return true;
    }
    // A failure is final: later calls return false without trying SDL again, and the first message
    // is kept.
    if (!failure_.empty()) {
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        failure_ = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    const int width = 320 * options_.scale;
    const int height = 240 * options_.scale;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options_.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    window_ = SDL_CreateWindow(programName_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               flags);
    if (window_ != nullptr) {
        renderer_ = SDL_CreateRenderer(window_, -1, 0);
    }
    // Catches a failed window as well as a failed renderer, since the renderer is only created for
    // a window. The message is taken before close(), whose SDL calls could replace it.
    if (renderer_ == nullptr) {
        failure_ = std::string("cannot open a window: ") + SDL_GetError();
        close();
        return false;
    }
    SDL_StartTextInput();
    return true;
}

// Goes from texture to renderer to window, because destroying a renderer also frees its textures.
// Each pointer is cleared, so the destructor can run this again after restoreTextMode.
void WindowHost::close() {
    if (texture_ != nullptr) {
        SDL_DestroyTexture(texture_);
        texture_ = nullptr;
    }
    if (renderer_ != nullptr) {
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

void WindowHost::modeChanged(const Screen& screen) {
    if (texture_ != nullptr) {
        SDL_DestroyTexture(texture_);
    }
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 screen.geometry.width, screen.geometry.height);
    // present writes one entry per screen pixel into this buffer, so it must match the new mode's
    // size.
    frame_.assign(screen.pixels.size(), 0);
    paletteChanged(screen);
}

void WindowHost::paletteChanged(const Screen& screen) {
    std::transform(screen.registers.begin(), screen.registers.end(), colours_.begin(), argbOf);
    // A new palette recolours pixels whose indexes have not changed, so the whole picture is due
    // again.
    dirty_ = true;
}

void WindowHost::present(const Screen& screen) {
    if (texture_ == nullptr) {
        return;
    }
    std::transform(screen.pixels.begin(), screen.pixels.end(), frame_.begin(),
                   [this](std::uint8_t index) { return colours_[index]; });
    // The pitch is in bytes, four per ARGB pixel: 1280 for a 320-pixel row.
    SDL_UpdateTexture(texture_, nullptr, frame_.data(), screen.geometry.width * 4);

    // The period's monitors were 4:3 whatever the mode: scale to that shape.
    int outWidth = 0;
    int outHeight = 0;
    SDL_GetRendererOutputSize(renderer_, &outWidth, &outHeight);
    // Tries the full width first and falls back to the full height. An output of 1920x1080 would
    // need 1440 rows, so it becomes 1440x1080 with 240 black columns on each side.
    int w = outWidth;
    int h = outWidth * 3 / 4;
    if (h > outHeight) {
        h = outHeight;
        w = outHeight * 4 / 3;
    }
    const SDL_Rect target{(outWidth - w) / 2, (outHeight - h) / 2, w, h};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, &target);
    SDL_RenderPresent(renderer_);
    lastPresent_ = SDL_GetTicks64();
    dirty_ = false;
}

void WindowHost::handle(const SDL_Event& event, const Screen& /*screen*/, KeyQueue& keys) {
    switch (event.type) {
    case SDL_QUIT:
        closed_ = true;
        break;
    case SDL_TEXTINPUT:
        for (const char* p = event.text.text; *p != '\0'; ++p) {
            const auto c = static_cast<unsigned char>(*p);
            // The text is UTF-8; bytes of 128 and above belong to non-ASCII characters and are
            // dropped.
            if (c >= 32 && c < 127) {
                keys.push(KeyCode::character(c));
            }
        }
        break;
    case SDL_KEYDOWN: {
        const SDL_Keycode sym = event.key.keysym.sym;
        if (sym == SDLK_RETURN || sym == SDLK_KP_ENTER) {
            keys.push(KeyCode::character(ascii::enter));
        } else if (sym == SDLK_ESCAPE) {
            keys.push(KeyCode::character(ascii::escape));
        } else if (sym == SDLK_BACKSPACE) {
            keys.push(KeyCode::character(ascii::backspace));
        } else if (sym == SDLK_TAB) {
            keys.push(KeyCode::character(ascii::tab));
        } else {
            // Printable keys match nothing here and push nothing; their character arrives through
            // SDL_TEXTINPUT, so each is queued once.
            for (const ExtendedKey& k : extendedKeys) {
                if (k.sym == sym) {
                    keys.push(KeyCode::extended(k.scanCode));
                    break;
                }
            }
        }
        break;
    }
    case SDL_WINDOWEVENT:
        dirty_ = true;
        break;
    default:
        break;
    }
}

bool WindowHost::pump(const Screen& screen, bool screenChanged, Activity activity, KeyQueue& keys) {
    dirty_ = dirty_ || screenChanged;
    // True on the first call after drawing stops, which lets the finished picture out without
    // waiting for frameInterval.
    const bool pictureDone = lastActivity_ == Activity::Drawing && activity != Activity::Drawing;
    lastActivity_ = activity;
    const std::uint64_t now = SDL_GetTicks64();
    // A drawing program may call this very often, so most calls end here cheaply. dirty_ has
    // already been updated, so a change reported now is still presented later.
    if (activity == Activity::Drawing && now - lastEventCheck_ < eventInterval) {
        return !closed_;
    }
    lastEventCheck_ = now;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        handle(event, screen, keys);
    }
    if (dirty_ && (pictureDone || activity != Activity::Drawing || now - lastPresent_ >= frameInterval)) {
        present(screen);
    }
    // Waiting keys skip the sleep so the program gets them at once. An event that sets dirty_ here
    // is presented by the next call.
    if (activity != Activity::Drawing && keys.isEmpty() && !closed_) {
        // Nothing to draw: sleep on the event queue instead of spinning.
        if (SDL_WaitEventTimeout(&event, idleSleep) != 0) {
            handle(event, screen, keys);
        }
    }
    return !closed_;
}

// Local time of day in hundredths of a second, from 0 to 8639999 at 23:59:59.99, falling back to 0
// at midnight.
std::int32_t WindowHost::clockHundredths(Activity /*activity*/) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    return ((local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec) * 100 +
           static_cast<std::int32_t>(now.tv_nsec / 10000000);
}

void WindowHost::writeTextMode(std::string_view text) {
    std::cout << text << std::flush;
}

void WindowHost::restoreTextMode() {
    close();
}

}  // namespace ringcore
