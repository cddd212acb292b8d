// The window realisation: SDL2 shows the emulated screen scaled to the shape
// of the period's 4:3 monitors and turns the desktop's keystrokes into the
// adapter's key codes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "display.h"
#include "platform_options.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace ringcore {

class WindowHost final : public Host {
public:
    WindowHost(const PlatformOptions& options, std::string programName);
    ~WindowHost() override;
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    bool canShow(DisplayMode mode) override;
    void modeChanged(const Screen& screen) override;
    void paletteChanged(const Screen& screen) override;
    bool pump(const Screen& screen, bool screenChanged, Activity activity, KeyQueue& keys) override;
    std::int32_t clockHundredths(Activity activity) override;
    void writeTextMode(std::string_view text) override;
    void restoreTextMode() override;

    // Why the window could not be opened; empty while all is well.
    [[nodiscard]] const std::string& failure() const { return failure_; }

private:
    bool open();
    void close();
    void handle(const SDL_Event& event, const Screen& screen, KeyQueue& keys);
    void present(const Screen& screen);

    PlatformOptions options_;
    std::string programName_;
    std::string failure_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    std::array<std::uint32_t, 256> colours_{};  // ARGB of each palette register
    std::vector<std::uint32_t> frame_;
    std::uint64_t lastEventCheck_ = 0;          // milliseconds
    std::uint64_t lastPresent_ = 0;
    bool dirty_ = false;
    bool closed_ = false;
    Activity lastActivity_ = Activity::Idle;
};

}  // namespace ringcore
