// SPDX-License-Identifier: GPL-2.0-or-later
#include "window_host.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <string_view>
#include <thread>
#include <utility>

#include "desktop.h"
#include "printable_text.h"
#include "program_message.h"
#include "screenshot.h"
#include "shot_folder.h"
#include "window_events.h"
#include "window_keys.h"
#include "window_kinds.h"

namespace ringcore {
namespace {

using namespace std::chrono_literals;

constexpr auto eventInterval = 1ms;  // between looks at the event queue while drawing
// The sleeps on the event queue while not drawing, which input ends at once.
// A key script's steps are timed, so while one plays the sleeps are short.
// Otherwise a sleep lasts until the next thing due (the closing wait's end,
// the title's restoring, the pointer's hiding), or at most idleSleepLongest:
// SDL keeps the desktop's screen saver away from its event pump, which a
// wake every few seconds runs often enough.
constexpr auto scriptSleep = 60ms;
constexpr auto idleSleepLongest = 5s;
constexpr auto closingWaitTime = 1s;
constexpr auto clockStep = 10ms;       // the clock's hundredth
constexpr auto shotTitleTime = 2s;     // the title names a shot's file this long
constexpr auto failureTitleTime = 5s;  // and a recording that cannot go on this long
constexpr auto pointerRestTime = 2s;   // then a resting pointer hides over the window
constexpr int fallbackRefreshRate = 60;

// The steady clock as the scripted input reads it.
ScriptedInput::Time scriptTime() {
    return std::chrono::duration_cast<ScriptedInput::Time>(std::chrono::steady_clock::now().time_since_epoch());
}

std::string sdlFailure(const char* what) {
    return std::string("cannot open a window: ") + what + ": " + SDL_GetError();
}

// SDL's drivers that run without showing anything to anyone.
bool showsPictures(const char* driver) {
    const std::string_view name = driver != nullptr ? driver : "";
    return !name.empty() && name != "offscreen" && name != "dummy";
}

#ifndef _WIN32
bool isSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}
#endif

}  // namespace

WindowHost::WindowHost(AdapterClass adapter, const WindowOptions& options, std::string programName)
    : adapter_(adapter),
      options_(options),
      programName_(std::move(programName)),
      traceFrames_(std::getenv("RINGCORE_FRAME_TRACE") != nullptr) {}

WindowHost::~WindowHost() {
    close();
}

bool WindowHost::canShow(DisplayMode mode) {
    return adapterCanShow(adapter_, mode) && open();
}

bool WindowHost::open() {
    if (window_ != nullptr) {
        return true;
    }
    if (failure_.empty() && drawsIntoForeignWindow()) {
        failure_ = ForeignWindow::unavailable();
    }
    if (!failure_.empty()) {
        return false;
    }
    // SDL would keep the desktop's saver away from every window: only some
    // do (see holdOffDesktopSaver).
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // Windows: sizes in device pixels on every monitor, as the programs'
    // manifest asks too (SDL 2.26 otherwise leaves the process as it is).
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    if (!chooseVideoDriver()) {
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        failure_ = onlyX11_ ? "cannot open a window: cannot connect to the X display '" +
                                  printableText(std::getenv("DISPLAY")) + "'"
                            : sdlFailure("no display");
        return false;
    }
    if (!showsPictures(SDL_GetCurrentVideoDriver())) {
        failure_ =
            std::string("cannot open a window: the video driver '") + SDL_GetCurrentVideoDriver() + "' shows nothing";
        close();
        return false;
    }
    // Where the driver can, the window surface goes straight to the display
    // server (X11, Windows): an OpenGL texture in between costs tens of
    // milliseconds at start and tens of megabytes. SDL's Wayland driver has
    // no surface but that texture.
    if (std::string_view(SDL_GetCurrentVideoDriver()) != "wayland") {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    if (!createWindow()) {
        close();
        return false;
    }
    SDL_DisplayMode display{};
    const int index = SDL_GetWindowDisplayIndex(window_);
    const int rate = index >= 0 && SDL_GetCurrentDisplayMode(index, &display) == 0 && display.refresh_rate > 0
                         ? display.refresh_rate
                         : fallbackRefreshRate;
    refresh_ = std::chrono::duration_cast<Clock::duration>(1s) / rate;
    eventWait_.attach(window_);
    whenDisplayLost([this] {
        if (displayLost_) {
            displayLost_();
        }
    });
    return true;
}

// Without a choice of the user's, only the drivers of a desktop the user
// sees are tried, those whose display is named in the environment: left to
// itself, SDL would fall back to a driver that shows nothing.
bool WindowHost::chooseVideoDriver() {
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    if (chosen != nullptr && *chosen != '\0') {
        if (!showsPictures(chosen)) {
            failure_ = "cannot open a window: SDL_VIDEODRIVER=" + printableText(chosen) + " shows nothing";
            return false;
        }
        return true;
    }
#ifdef _WIN32
    return true;  // SDL's one driver there shows the Windows desktop
#else
    std::string drivers;
    if (isSet("DISPLAY")) {
        drivers = "x11";
    }
    // A foreign X window can only be drawn into over X.
    if (isSet("WAYLAND_DISPLAY") && !drawsIntoForeignWindow()) {
        drivers += drivers.empty() ? "wayland" : ",wayland";
    }
    if (drivers.empty()) {
        failure_ = "cannot open a window: no display (DISPLAY is not set)";
        return false;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    onlyX11_ = drivers == "x11";
    return true;
#endif
}

bool WindowHost::createWindow() {
    if (drawsIntoForeignWindow()) {
        // A screen saver's window: drawn into, scaled to it; its keys belong to the saver.
        window_ = adoptForeignWindow(foreign_, options_.windowId, failure_);
    } else if (options_.saverWindow) {
        const std::vector<SDL_Window*> windows = createCoveringWindows(programName_, failure_);
        if (!windows.empty()) {
            window_ = windows.front();
            otherMonitors_.assign(windows.begin() + 1, windows.end());
        }
        fullscreen_ = window_ != nullptr;
    } else {
        window_ = createProgramWindow(programName_, options_, managed_, failure_);
    }
    if (window_ == nullptr) {
        return false;
    }
    if (options_.saverWindow) {
        showPointer(false);
    } else if (options_.fullscreen && !drawsIntoForeignWindow()) {
        setFullscreen(true);
    }
    holdOffDesktopSaver();
    const SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr) {
        failure_ = sdlFailure("no window surface");
        return false;
    }
    if (surface->format->BytesPerPixel != 4) {
        failure_ = "cannot open a window: the display does not use 32-bit pixels";
        return false;
    }
    pictures_.emplace_back(window_);
    for (SDL_Window* window : otherMonitors_) {
        pictures_.emplace_back(window);
    }
    return true;
}

void WindowHost::close() {
    whenDisplayLost(nullptr);
    eventWait_.detach();
    pictures_.clear();
    for (SDL_Window* window : otherMonitors_) {
        SDL_DestroyWindow(window);
    }
    otherMonitors_.clear();
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

void WindowHost::modeChanged(const Screen& /*screen*/) {
    // The window keeps its size, as a monitor does; only the frame is laid out anew.
    for (WindowPicture& picture : pictures_) {
        picture.modeChanged();
    }
    dirty_ = true;
}

void WindowHost::paletteChanged(const Screen& /*screen*/) {
    for (WindowPicture& picture : pictures_) {
        picture.paletteChanged();
    }
    dirty_ = true;
}

// The same picture on every window: the saver's monitors each scale it to their own size.
void WindowHost::present(const Screen& screen, Clock::time_point now) {
    if (!pictures_.front().show(screen, options_.scaling)) {
        return;
    }
    for (std::size_t k = 1; k < pictures_.size(); ++k) {
        pictures_[k].show(screen, options_.scaling);
    }
    if (recorder_ != nullptr) {
        recorder_->offer(screen, recordingHundredths());
        noticeRecordingFailure();
    }
    dirty_ = false;
    nextPresent_ = now + refresh_;
    if (traceFrames_) {
        timespec t{};
        clock_gettime(CLOCK_REALTIME, &t);
        std::cerr << "frame " << t.tv_sec * 1000000 + t.tv_nsec / 1000 << '\n';
    }
}

void WindowHost::pollEvents(const Screen& screen, KeyQueue& keys) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        handle(event, screen, keys);
    }
    closed_ = closed_ || (drawsIntoForeignWindow() && ForeignWindow::refused());
}

void WindowHost::handle(const SDL_Event& event, const Screen& screen, KeyQueue& keys) {
    if (options_.saverWindow && saverInput_.ends(event)) {
        closed_ = true;  // the user is back
        return;
    }
    switch (event.type) {
    case SDL_QUIT:
        closed_ = true;
        break;
    case SDL_SYSWMEVENT:
        // The screen saver that made the window has gone, and the picture with it.
        closed_ = closed_ || foreign_.seesEnd(event);
        break;
    case SDL_TEXTINPUT:
        pushTypedText(event.text.text, keys);
        keyTyped_ = true;
        break;
    case SDL_KEYDOWN: {
        const KeyDown down = translateKeyDown(event.key.keysym.sym, event.key.keysym.mod, event.key.repeat != 0);
        switch (down.action) {
        case KeyDown::Action::Key:
            keys.push(down.key);
            keyTyped_ = true;
            break;
        case KeyDown::Action::ToggleFullscreen:
            toggleFullscreen();
            break;
        case KeyDown::Action::Screenshot:
            saveShot(screen);
            break;
        case KeyDown::Action::None:
            break;
        }
        break;
    }
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            dirty_ = true;
        }
        break;
    case SDL_MOUSEMOTION:
        pointerMoved(Clock::now());
        break;
    default:
        break;
    }
}

void WindowHost::toggleFullscreen() {
    if (!drawsIntoForeignWindow()) {
        setFullscreen(!fullscreen_);
    }
}

void WindowHost::runningByItself(bool running) {
    watched_ = running;
    holdOffDesktopSaver();
}

// The desktop's screen saver and blanking (the X server's, a saver daemon's
// or the desktop's over D-Bus, Wayland's idle inhibitor, Windows's) stay away
// while a window of the program's own is full screen or its picture is
// watched; never in a window the program was given, where it is the saver.
void WindowHost::holdOffDesktopSaver() {
    const bool hold =
        window_ != nullptr && !drawsIntoForeignWindow() && !options_.saverWindow && (fullscreen_ || watched_);
    if (hold == desktopSaverHeld_) {
        return;
    }
    if (hold) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
    desktopSaverHeld_ = hold;
}

// A window manager puts the window over the whole screen on request. Without
// one (bare X, a kiosk) nobody would: the window itself takes the screen's
// place and size, and goes back to its own afterwards.
void WindowHost::setFullscreen(bool on) {
    if (managed_) {
        SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    } else if (on) {
        SDL_Rect screen{};
        if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &screen) != 0) {
            return;
        }
        SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
        SDL_SetWindowBordered(window_, SDL_FALSE);
        SDL_SetWindowPosition(window_, screen.x, screen.y);
        SDL_SetWindowSize(window_, screen.w, screen.h);
        SDL_RaiseWindow(window_);
    } else {
        SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    }
    fullscreen_ = on;
    showPointer(!on);
    holdOffDesktopSaver();
    dirty_ = true;
}

void WindowHost::showPointer(bool shown) {
    if (shown != pointerShown_) {
        SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
        pointerShown_ = shown;
    }
}

// The pointer hides in full screen, and over the window once it has rested a while.
void WindowHost::pointerMoved(Clock::time_point now) {
    pointerMoved_ = now;
    showPointer(!fullscreen_);
}

void WindowHost::saveShot(const Screen& screen) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::filesystem::path path;
    std::string error;
    if (saveNewScreenshot(screen, shotFolder(), programName_, local, path, error, shotAspect_)) {
        const std::string shown = printableText(path.string());
        tellUser(programName_, "screenshot saved as " + shown);
        showInTitle("saved " + shown, shotTitleTime);
    } else {
        tellUser(programName_, "cannot write screenshot " + printableText(path.string()) + ": " + error);
    }
}

// The script's next step on every poll (the delivery rule follows the
// activity), until it runs out or a typed key, the next key, ends it.
void WindowHost::playScript(const Screen& screen, Activity activity, KeyQueue& keys) {
    // Once the script has ended, a poll reads no clock and makes no shot taker.
    if (input_.playing()) {
        input_.pump(activity, keys, keyTyped_, scriptTime(),
                    [&](const std::string& path) { takeScriptShot(screen, path); });
    }
    keyTyped_ = false;
}

// A shot of the key script: at the name it gives, as a headless run takes it.
void WindowHost::takeScriptShot(const Screen& screen, const std::string& path) {
    std::string error;
    if (!saveScreenshot(screen, path, error, shotAspect_)) {
        tellUser(programName_, "cannot write screenshot " + printableText(path) + ": " + error);
    }
}

// A message in the window's title for `time`, then the title as it was.
void WindowHost::showInTitle(const std::string& text, Clock::duration time) {
    if (!drawsIntoForeignWindow()) {
        SDL_SetWindowTitle(window_, (programName_ + ": " + text).c_str());
        titleRestore_ = Clock::now() + time;
    }
}

// A recording that fails on the way (a disk filling up) is told when it
// happens, not only when the program ends.
void WindowHost::noticeRecordingFailure() {
    if (recordingFailed_ || recorder_->error().empty()) {
        return;
    }
    recordingFailed_ = true;
    const std::string text =
        "cannot write recording " + printableText(recorder_->failedPath()) + ": " + recorder_->error();
    tellUser(programName_, text);
    showInTitle(text, failureTitleTime);
}

// At most `pace` column pairs per second: every poll while drawing follows one.
WindowHost::Clock::time_point WindowHost::keepPace(Clock::time_point now) {
    if (now < nextPair_) {
        std::this_thread::sleep_until(nextPair_);
        now = Clock::now();
    }
    nextPair_ = now + std::chrono::duration_cast<Clock::duration>(1s) / options_.pace;
    return now;
}

// What waits for a time of its own: the title back after a shot, the pointer hidden.
void WindowHost::tidyUp(Clock::time_point now) {
    if (titleRestore_ && now >= *titleRestore_) {
        SDL_SetWindowTitle(window_, programName_.c_str());
        titleRestore_.reset();
    }
    if (pointerShown_ && !drawsIntoForeignWindow() && now - pointerMoved_ >= pointerRestTime) {
        showPointer(false);
    }
}

bool WindowHost::pump(const Screen& screen, bool screenChanged, Activity activity, KeyQueue& keys) {
    dirty_ = dirty_ || screenChanged;
    Clock::time_point now = Clock::now();
    tidyUp(now);
    const bool drawingBegins = activity == Activity::Drawing && lastActivity_ != Activity::Drawing;
    if (activity == Activity::ClosingWait && lastActivity_ != Activity::ClosingWait) {
        // The wait read its start before this first poll.
        closingWaitEnds_ = now + closingWaitTime;
    }
    lastActivity_ = activity;
    if (activity == Activity::Drawing) {
        if (drawingBegins) {
            // A picture drawn within one refresh is shown once, finished.
            nextPresent_ = now + refresh_;
            nextPair_ = now;
        }
        if (options_.pace > 0) {
            now = keepPace(now);
        }
        if (now >= nextEventCheck_) {
            nextEventCheck_ = now + eventInterval;
            pollEvents(screen, keys);
        }
        playScript(screen, activity, keys);
        if (dirty_ && now >= nextPresent_) {
            present(screen, now);
        }
        return !closed_;
    }
    // Not drawing: a finished picture, or text, is shown at once.
    pollEvents(screen, keys);
    playScript(screen, activity, keys);
    if (dirty_) {
        present(screen, now);
    }
    if (keys.isEmpty() && !closed_) {
        // Nothing to do: sleep on the event queue instead of spinning
        // (not in SDL_WaitEventTimeout: window_events.h tells why).
        eventWait_.wait(sleepMilliseconds(activity, now));
        pollEvents(screen, keys);
    }
    return !closed_;
}

int WindowHost::sleepMilliseconds(Activity activity, Clock::time_point now) const {
    Clock::time_point until =
        now + (input_.playing() ? Clock::duration(scriptSleep) : Clock::duration(idleSleepLongest));
    if (activity == Activity::ClosingWait) {
        // Past its end the wait reads the clock once more a hundredth later.
        until = std::min(until, std::max(closingWaitEnds_, now + clockStep));
    }
    if (titleRestore_) {
        until = std::min(until, *titleRestore_);
    }
    if (pointerShown_ && !drawsIntoForeignWindow()) {
        until = std::min(until, pointerMoved_ + pointerRestTime);
    }
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - now).count();
    return static_cast<int>(std::max<std::int64_t>(left, 0));
}

std::int64_t WindowHost::recordingHundredths() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - recordStart_).count() / 10;
}

void WindowHost::play(std::vector<ScriptStep> script, std::optional<std::int32_t> startClock) {
    input_ = ScriptedInput(std::move(script), startClock, ScriptedInput::ScriptClock::Real,
                           ScriptedInput::AfterScript::TypedKeys);
}

std::int32_t WindowHost::clockHundredths(Activity activity) {
    return input_.clockHundredths(activity, scriptTime());
}

void WindowHost::writeTextMode(std::string_view text) {
    std::cout << text << std::flush;
}

void WindowHost::restoreTextMode() {
    close();
}

}  // namespace ringcore
