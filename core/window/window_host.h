// SPDX-License-Identifier: GPL-2.0-or-later
// The window realisation: SDL2 shows the emulated screen scaled to the shape
// of the period's 4:3 monitors, in a window of its own or (as a screen saver)
// in an existing X window, and turns the desktop's keystrokes into the
// adapter's key codes.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "adapter_class.h"
#include "display.h"
#include "foreign_window.h"
#include "gif_recorder.h"
#include "key_script.h"
#include "saver_input.h"
#include "scripted_input.h"
#include "window_events.h"
#include "window_frame.h"
#include "window_options.h"
#include "window_picture.h"

struct SDL_Window;
union SDL_Event;

namespace ringcore {

class WindowHost final : public Host {
public:
    WindowHost(AdapterClass adapter, const WindowOptions& options, std::string programName);
    ~WindowHost() override;
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    // Print Screen at the 4:3 shape, in whole-pixel blocks.
    void setShotAspect(bool atAspect) { shotAspect_ = atAspect; }

    // Records every frame shown that differs from the one before into
    // `recorder`, timed by the real clock.
    void record(GifRecorder* recorder) {
        recorder_ = recorder;
        recordStart_ = Clock::now();
    }
    [[nodiscard]] std::int64_t recordingHundredths() const;

    // Plays `script` first, with the headless host's delivery rule; then,
    // or as soon as a key is typed (which is delivered), typed keys take
    // over. The clock's first reading is `startClock` (the time of day if
    // empty), and from there it runs in real time.
    void play(std::vector<ScriptStep> script, std::optional<std::int32_t> startClock);

    bool canShow(DisplayMode mode) override;
    void modeChanged(const Screen& screen) override;
    void paletteChanged(const Screen& screen) override;
    bool pump(const Screen& screen, bool screenChanged, Activity activity, KeyQueue& keys) override;
    std::int32_t clockHundredths(Activity activity) override;
    void writeTextMode(std::string_view text) override;
    void restoreTextMode() override;
    void runningByItself(bool running) override;

    // Has `lost` run, in place of the rest of the program, when the display
    // server goes away (an X server that ends); `lost` must not return. A
    // Wayland compositor's end closes the window instead.
    void onDisplayLost(std::function<void()> lost) { displayLost_ = std::move(lost); }

    // Why the window could not be opened; empty while all is well.
    [[nodiscard]] const std::string& failure() const { return failure_; }

private:
    using Clock = std::chrono::steady_clock;

    [[nodiscard]] bool drawsIntoForeignWindow() const { return options_.windowId || options_.root; }
    bool open();
    bool chooseVideoDriver();
    bool createWindow();
    void close();
    void pollEvents(const Screen& screen, KeyQueue& keys);
    void handle(const SDL_Event& event, const Screen& screen, KeyQueue& keys);
    void present(const Screen& screen, Clock::time_point now);
    Clock::time_point keepPace(Clock::time_point now);
    void toggleFullscreen();
    void setFullscreen(bool on);
    void holdOffDesktopSaver();
    void showPointer(bool shown);
    void pointerMoved(Clock::time_point now);
    void tidyUp(Clock::time_point now);
    // How long a pump that is not drawing may sleep on the event queue.
    [[nodiscard]] int sleepMilliseconds(Activity activity, Clock::time_point now) const;
    void saveShot(const Screen& screen);
    void playScript(const Screen& screen, Activity activity, KeyQueue& keys);
    void takeScriptShot(const Screen& screen, const std::string& path);
    void showInTitle(const std::string& text, Clock::duration time);
    void noticeRecordingFailure();

    AdapterClass adapter_;
    WindowOptions options_;
    std::string programName_;
    std::string failure_;
    std::function<void()> displayLost_;
    SDL_Window* window_ = nullptr;
    std::vector<SDL_Window*> otherMonitors_;  // the screen saver's windows beside window_
    std::vector<WindowPicture> pictures_;     // what each window shows, window_'s first
    ForeignWindow foreign_;
    SaverInput saverInput_;
    EventWait eventWait_;
    bool onlyX11_ = false;  // no other video driver was tried
    bool traceFrames_ = false;
    Clock::duration refresh_{};
    Clock::time_point nextEventCheck_{};
    Clock::time_point nextPresent_{};
    Clock::time_point nextPair_{};
    Clock::time_point closingWaitEnds_{};
    bool dirty_ = false;
    bool managed_ = true;  // a window manager runs
    bool fullscreen_ = false;
    bool watched_ = false;           // the program says its picture is being watched
    bool desktopSaverHeld_ = false;  // kept from blanking the screen
    PixelRect windowed_;             // the window's place before full screen, when unmanaged
    bool pointerShown_ = true;
    Clock::time_point pointerMoved_ = Clock::now();
    std::optional<Clock::time_point> titleRestore_;
    bool closed_ = false;
    bool shotAspect_ = false;
    GifRecorder* recorder_ = nullptr;
    Clock::time_point recordStart_{};
    bool recordingFailed_ = false;  // told already
    ScriptedInput input_{{}, {}, ScriptedInput::ScriptClock::Real, ScriptedInput::AfterScript::TypedKeys};
    bool keyTyped_ = false;  // by the user, since the last look
    Activity lastActivity_ = Activity::Idle;
};

}  // namespace ringcore
