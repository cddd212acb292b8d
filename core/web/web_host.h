// SPDX-License-Identifier: GPL-2.0-or-later
// The browser's realisation: the emulated screen on the page's canvases,
// keys from the page, the time of day from the browser. A key script from
// the page's link is played first, with the headless host's delivery rule
// and virtual clock, so that the link shows what the headless run shows;
// a key typed or tapped meanwhile ends the playback, and from then on typed
// keys take over and the clock runs in real time.
//
// The page shows the screen twice: canvas#screen holds its exact pixels,
// and the picture the user sees is scaled here, to the room the page gives
// it in device pixels, by the window's own rules (sharp, or whole pixels).
//
// A recording takes what the headless host's takes (every finished picture
// and every change while the program is not drawing), timed as there by the
// virtual clock while the script plays, then by the real one.
//
// The programs poll in loops; the host hands control back to the browser
// (Asyncify) only when a frame is due while drawing, and sleeps until a key
// or the next hundredth while waiting, so an idle page costs nothing.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "adapter_class.h"
#include "display.h"
#include "gif_recorder.h"
#include "key_script.h"
#include "page_session.h"
#include "scripted_input.h"
#include "web_page.h"
#include "window_frame.h"

namespace ringcore {

class WebHost final : public Host {
public:
    WebHost(AdapterClass adapter, std::vector<ScriptStep> script, std::int32_t clockHundredths, PageSession& session);

    bool canShow(DisplayMode mode) override;
    void modeChanged(const Screen& screen) override;
    void paletteChanged(const Screen& screen) override;
    bool pump(const Screen& screen, bool screenChanged, Activity activity, KeyQueue& keys) override;
    std::int32_t clockHundredths(Activity activity) override;
    void writeTextMode(std::string_view text) override;
    void restoreTextMode() override;
    // Shows the end on the page and never returns: the last screen stays
    // and follows the page's room.
    void programEnding(int exitStatus) override;

    // The screen last shown, for saving (nothing before the first mode).
    [[nodiscard]] const Screen* screen() const { return screen_; }

    // Records the screen into `recorder` from now on (null: no longer).
    void record(GifRecorder* recorder);
    // The recording's clock: the virtual clock's waits, then real time.
    [[nodiscard]] std::int64_t recordingHundredths() const;

private:
    // Whether the user has typed a key that the page holds.
    bool pageKeyWaiting();
    void takeTypedKeys(KeyQueue& keys);
    // Shows the picture; with `exactToo`, the exact pixels' canvas too, which
    // no one sees: it is brought up to date only when the drawing stops.
    void present(const Screen& screen, bool exactToo = true);
    void yieldIfFrameDue(const Screen& screen);

    AdapterClass adapter_;
    ScriptedInput input_;
    PageSession& session_;

    GifRecorder* recorder_ = nullptr;
    Activity lastActivity_ = Activity::Idle;  // at the last poll

    const Screen* screen_ = nullptr;
    ScaledFrame::Colours colours_{};  // RGBA of the palette registers
    std::vector<std::uint32_t> frame_;
    page::PictureRoom room_;
    ScaledFrame scaled_;
    std::vector<std::uint32_t> picture_;
    int pictureWidth_ = 0;
    int pictureHeight_ = 0;
    bool dirty_ = false;
    bool frameDirty_ = false;  // the exact pixels' canvas is behind
    double lastYield_ = 0.0;
    // The page's clock as last read, every so many polls and after each
    // yield: while the script plays, the time the scripted input gets, since
    // a reading is a call out of WebAssembly, too dear for every poll. The
    // virtual clock needs none, and the hand-over to typed keys is then
    // placed to within a few column pairs.
    double timeRead_ = 0.0;
    int polls_ = 0;  // since the time was last read
    // The page takes keys only while the browser runs, between the program's
    // yields: once it has none, it is asked again after the next yield.
    bool pageMayHaveKeys_ = true;
    std::string text_;  // written in the start-up text mode
};

}  // namespace ringcore
