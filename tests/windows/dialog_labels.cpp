// SPDX-License-Identifier: GPL-2.0-or-later
// Shows the screen saver's settings dialog, as ringdrift.scr /c does, and
// looks at what its controls show: it prints the dialog's dpi, then each
// control whose text does not fit inside it with the font it is drawn in, or
// that reaches beyond the dialog, and closes the dialog. Its exit status is 0
// when everything fits.
#include <windows.h>

#include <cstdio>
#include <string>

#include "saver_dialog.h"

namespace {

int clipped = 0;
bool inspected = false;

std::wstring textOf(HWND control) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return text;
}

// The width and height of `text` in the control's own font.
SIZE extentOf(HWND control, const std::wstring& text) {
    HDC dc = GetDC(control);
    HGDIOBJ before = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    RECT area{};
    DrawTextW(dc, text.c_str(), -1, &area, DT_CALCRECT | DT_SINGLELINE);
    SelectObject(dc, before);
    ReleaseDC(control, dc);
    return {area.right - area.left, area.bottom - area.top};
}

// The pixels a control needs besides its text: a radio button's or check
// box's mark and its gap, a group box's corners, an edit field's border.
int besidesText(HWND control, UINT dpi, int textHeight) {
    wchar_t type[32] = {};
    GetClassNameW(control, type, 32);
    const LONG style = GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK;
    if (lstrcmpiW(type, L"EDIT") == 0) {
        return 2 * GetSystemMetricsForDpi(SM_CXEDGE, dpi);
    }
    if (lstrcmpiW(type, L"BUTTON") != 0) {
        return 0;
    }
    if (style == BS_GROUPBOX) {
        return textHeight;
    }
    if (style == BS_AUTORADIOBUTTON || style == BS_AUTOCHECKBOX) {
        return GetSystemMetricsForDpi(SM_CXMENUCHECK, dpi) + MulDiv(4, static_cast<int>(dpi), 96);
    }
    return 0;
}

BOOL CALLBACK inspect(HWND control, LPARAM dialogHandle) {
    const auto dialog = reinterpret_cast<HWND>(dialogHandle);
    const UINT dpi = GetDpiForWindow(dialog);
    std::wstring text = textOf(control);
    RECT place{};
    GetWindowRect(control, &place);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&place), 2);
    RECT inside{};
    GetClientRect(dialog, &inside);
    const SIZE extent = extentOf(control, text);
    const int width = place.right - place.left;
    const int height = place.bottom - place.top;
    const int needed = extent.cx + besidesText(control, dpi, extent.cy);
    const bool groupBox = (GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
    if (needed > width || (!groupBox && extent.cy > height)) {
        std::printf("clipped: \"%ls\" needs %ldx%ld pixels, has %dx%d\n", text.c_str(), static_cast<long>(needed),
                    static_cast<long>(extent.cy), width, height);
        ++clipped;
    }
    if (place.left < 0 || place.top < 0 || place.right > inside.right || place.bottom > inside.bottom) {
        std::printf("beyond the dialog: \"%ls\" at %ld,%ld-%ld,%ld in %ldx%ld\n", text.c_str(), place.left, place.top,
                    place.right, place.bottom, inside.right, inside.bottom);
        ++clipped;
    }
    return TRUE;
}

// Once the dialog stands, looks at it and closes it.
void CALLBACK look(HWND /*window*/, UINT /*message*/, UINT_PTR /*timer*/, DWORD /*time*/) {
    HWND dialog = FindWindowW(L"RingDriftSettings", nullptr);
    if (inspected || dialog == nullptr || IsWindowVisible(dialog) == FALSE) {
        return;
    }
    inspected = true;
    std::printf("dpi %u\n", GetDpiForWindow(dialog));
    EnumChildWindows(dialog, inspect, reinterpret_cast<LPARAM>(dialog));
    PostMessageW(dialog, WM_CLOSE, 0, 0);
}

}  // namespace

int main() {
    SetTimer(nullptr, 0, 100, look);
    ringcore::askSaverSettings(ringcore::SaverSettings{}, std::nullopt);
    std::fflush(stdout);
    return inspected && clipped == 0 ? 0 : 1;
}
