// SPDX-License-Identifier: GPL-2.0-or-later
// Stands in for the Screen Saver Settings dialog in the Windows tests: a
// window at (100, 100) of 400x300 with a magenta child window of 200x150 at
// (50, 50) in it, the preview pane, whose handle it prints in decimal.
// Each line read from stdin is a command: "children" prints how many windows
// of other processes fill the pane, "destroy" destroys the pane, "quit" ends
// the program.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <thread>

namespace {

constexpr UINT destroyPane = WM_APP + 1;

LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == destroyPane) {
        DestroyWindow(reinterpret_cast<HWND>(lParam));
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND makeWindow(const wchar_t* name, COLORREF colour, DWORD style, RECT place, HWND parent) {
    WNDCLASSW type{};
    type.lpfnWndProc = procedure;
    type.hInstance = GetModuleHandleW(nullptr);
    type.hbrBackground = CreateSolidBrush(colour);
    type.lpszClassName = name;
    RegisterClassW(&type);
    return CreateWindowExW(0, name, name, style | WS_VISIBLE, place.left, place.top, place.right - place.left,
                           place.bottom - place.top, parent, nullptr, type.hInstance, nullptr);
}

// The pane's child windows of other processes that fill it.
int foreignChildren(HWND pane) {
    struct Count {
        RECT pane;
        int count;
    } count{{}, 0};
    GetClientRect(pane, &count.pane);
    EnumChildWindows(
        pane,
        [](HWND child, LPARAM data) -> BOOL {
            auto& c = *reinterpret_cast<Count*>(data);
            DWORD process = 0;
            GetWindowThreadProcessId(child, &process);
            RECT area{};
            GetClientRect(child, &area);
            if (process != GetCurrentProcessId() && EqualRect(&area, &c.pane) != FALSE) {
                ++c.count;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    return count.count;
}

}  // namespace

int main() {
    HWND dialog = makeWindow(L"preview dialog", RGB(128, 128, 128), WS_POPUP, {100, 100, 500, 400}, nullptr);
    HWND pane = makeWindow(L"preview pane", RGB(255, 0, 255), WS_CHILD, {50, 50, 250, 200}, dialog);
    if (dialog == nullptr || pane == nullptr) {
        return 1;
    }
    std::printf("%llu\n", static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(pane)));
    std::fflush(stdout);
    const DWORD mainThread = GetCurrentThreadId();
    std::thread commands([dialog, pane, mainThread] {
        char line[64];
        while (std::fgets(line, sizeof line, stdin) != nullptr) {
            if (std::strncmp(line, "children", 8) == 0) {
                std::printf("children %d\n", foreignChildren(pane));
                std::fflush(stdout);
            } else if (std::strncmp(line, "destroy", 7) == 0) {
                PostMessageW(dialog, destroyPane, 0, reinterpret_cast<LPARAM>(pane));
            } else if (std::strncmp(line, "quit", 4) == 0) {
                break;
            }
        }
        PostThreadMessageW(mainThread, WM_QUIT, 0, 0);
    });
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    commands.join();
    return 0;
}
