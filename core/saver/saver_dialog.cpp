// SPDX-License-Identifier: GPL-2.0-or-later
// A plain window with the dialog's controls, run modally with the dialog
// manager's keyboard handling (IsDialogMessage): Tab between the groups, the
// arrows within one, Enter for OK, Escape for Cancel.
#include "saver_dialog.h"

#include <windows.h>

#include <algorithm>

namespace ringcore {
namespace {

// Shows the settings in a window and blocks in its own message loop until the user accepts or
// dismisses them. The state is one Dialog on the caller's stack: its address travels through
// window creation into the window's user data, where the window procedure finds it again. OK or
// Cancel stores the outcome there and destroys the window, and the destruction sets the flag that
// ends the loop. The controls hold the edited values until OK reads them back.
enum Control : int {
    Mode320 = 101,
    Mode640,
    Squares,
    Cubes,
    Sum,
    Difference,
    RandomPalette,
    Pace,
};

// Lives in askSaverSettings for as long as the window does. `settings` keeps the caller's values
// until OK replaces them, and `owner` is null when there is no window to disable and enable again.
struct Dialog {
    SaverSettings settings;
    HWND owner = nullptr;
    bool done = false;
    bool accepted = false;
};

constexpr int clientWidth = 340;
constexpr int clientHeight = 312;

// `place` holds edges in client coordinates, not a size. For a child window the menu parameter
// carries the control's id; -1 marks the controls that are not looked up later.
void add(HWND window, const wchar_t* type, const wchar_t* text, DWORD style, int id, RECT place) {
    HWND control = CreateWindowExW(0, type, text, WS_CHILD | WS_VISIBLE | style, place.left, place.top,
                                   place.right - place.left, place.bottom - place.top, window,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), TRUE);
}

// A group box with two choices, the first standing for `second` false.
void addChoice(HWND window, int top, const wchar_t* title, int firstId, const wchar_t* first, const wchar_t* second,
               bool secondChosen) {
    add(window, L"BUTTON", title, BS_GROUPBOX, -1, {10, top, clientWidth - 10, top + 62});
    // WS_GROUP on the first button only: the arrow keys and the automatic unchecking then stay
    // within this pair, up to the next control with WS_GROUP.
    add(window, L"BUTTON", first, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, firstId,
        {22, top + 18, clientWidth - 22, top + 38});
    add(window, L"BUTTON", second, BS_AUTORADIOBUTTON, firstId + 1, {22, top + 38, clientWidth - 22, top + 58});
    // The second choice's id is taken as firstId + 1, so each pair must stay adjacent in Control,
    // with the choice for false first.
    CheckRadioButton(window, firstId, firstId + 1, secondChosen ? firstId + 1 : firstId);
}

void addControls(HWND window, const SaverSettings& s) {
    // The boxes are 62 high and start 68 apart (8, 76, 144), which leaves a gap of 6; the last
    // ends at 206, just above the check box at 212.
    addChoice(window, 8, L"Start in", Mode320, L"320x200, 256 colours", L"640x480, 16 colours", s.startIn640x480);
    addChoice(window, 76, L"Power", Squares, L"Squares of the distances", L"Cubes of the distances", s.cubes);
    addChoice(window, 144, L"Formula", Sum, L"Their sum: rings", L"Their difference: bands", s.difference);
    add(window, L"BUTTON", L"A random palette at the start", BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP, RandomPalette,
        {22, 212, clientWidth - 22, 232});
    CheckDlgButton(window, RandomPalette, s.randomPalette ? BST_CHECKED : BST_UNCHECKED);
    add(window, L"STATIC", L"Pace (column pairs a second):", SS_LEFT, -1, {22, 245, 240, 263});
    add(window, L"EDIT", L"", WS_BORDER | ES_NUMBER | WS_GROUP | WS_TABSTOP, Pace, {250, 242, clientWidth - 22, 264});
    SetDlgItemInt(window, Pace, static_cast<UINT>(s.pace), FALSE);
    add(window, L"BUTTON", L"OK", BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP, IDOK, {150, 276, 236, 302});
    add(window, L"BUTTON", L"Cancel", BS_PUSHBUTTON | WS_TABSTOP, IDCANCEL, {246, 276, 332, 302});
}

// `s` comes in with the previous settings, so a pace that cannot be read keeps its old value.
SaverSettings readControls(HWND window, SaverSettings s) {
    s.startIn640x480 = IsDlgButtonChecked(window, Mode640) == BST_CHECKED;
    s.difference = IsDlgButtonChecked(window, Difference) == BST_CHECKED;
    s.cubes = IsDlgButtonChecked(window, Cubes) == BST_CHECKED;
    s.randomPalette = IsDlgButtonChecked(window, RandomPalette) == BST_CHECKED;
    BOOL read = FALSE;
    const UINT pace = GetDlgItemInt(window, Pace, &read, FALSE);
    // `read` is FALSE for an empty field or a number too large for the type. A number that was
    // read is clamped: 5 gives 20, 50000 gives 10000.
    if (read != FALSE) {
        s.pace =
            static_cast<std::int32_t>(std::clamp<UINT>(pace, SaverSettings::slowestPace, SaverSettings::fastestPace));
    }
    return s;
}

// The controls are read first, since DestroyWindow takes them away with the window. It also sends
// WM_DESTROY before it returns, so `done` is already set when this ends.
void finish(HWND window, Dialog& dialog, bool accepted) {
    if (accepted) {
        dialog.settings = readControls(window, dialog.settings);
    }
    dialog.accepted = accepted;
    if (dialog.owner != nullptr) {
        EnableWindow(dialog.owner, TRUE);  // before the end, so that the owner comes back to the front
    }
    DestroyWindow(window);
}

LRESULT CALLBACK dialogProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The pointer given to CreateWindowExW arrives here and is kept for later messages. The
    // message still goes on to DefWindowProcW, whose result lets the creation continue.
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* dialog = reinterpret_cast<Dialog*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    switch (message) {
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            finish(window, *dialog, LOWORD(wParam) == IDOK);
            return 0;
        }
        break;
    case WM_CLOSE:
        finish(window, *dialog, false);
        return 0;
    case WM_DESTROY:
        // A flag rather than PostQuitMessage, so that only this loop ends and no WM_QUIT is left
        // for the thread's other loops.
        dialog->done = true;
        return 0;
    // IsDialogMessage asks for the default button with this message when Enter is pressed; a plain
    // window has to answer it itself.
    case DM_GETDEFID:
        return MAKELRESULT(IDOK, DC_HASDEFID);
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

std::optional<SaverSettings> askSaverSettings(const SaverSettings& settings, std::optional<std::uint32_t> owner) {
    Dialog dialog{settings};
    if (owner) {
        dialog.owner =
            reinterpret_cast<HWND>(static_cast<std::uintptr_t>(*owner));  // NOLINT(performance-no-int-to-ptr)
        // A handle that names no window is dropped, and the dialog then opens without an owner.
        if (IsWindow(dialog.owner) == FALSE) {
            dialog.owner = nullptr;
        }
    }
    WNDCLASSW type{};
    type.lpfnWndProc = dialogProcedure;
    type.hInstance = GetModuleHandleW(nullptr);
    type.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    // A class background takes a system colour as its index plus one.
    type.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    type.lpszClassName = L"RingDriftSettings";
    RegisterClassW(&type);
    constexpr DWORD style = WS_CAPTION | WS_SYSMENU | WS_POPUP;
    RECT frame{0, 0, clientWidth, clientHeight};
    // The frame grows outwards from the client area, so left and top may turn negative; the size
    // is therefore taken as a difference of edges.
    AdjustWindowRectEx(&frame, style, FALSE, WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    RECT area{};
    // The work area leaves out the taskbar. Both edges count in the centring, as the area need not
    // begin at 0.
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    HWND window = CreateWindowExW(WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT, type.lpszClassName, L"Ring Drift Settings",
                                  style, (area.left + area.right - width) / 2, (area.top + area.bottom - height) / 2,
                                  width, height, dialog.owner, nullptr, type.hInstance, &dialog);
    if (window == nullptr) {
        return std::nullopt;
    }
    addControls(window, settings);
    // Disabling the owner makes the dialog modal. It comes after the creation check, so that a
    // failed creation cannot leave the owner disabled.
    if (dialog.owner != nullptr) {
        EnableWindow(dialog.owner, FALSE);
    }
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    SetFocus(GetDlgItem(window, settings.startIn640x480 ? Mode640 : Mode320));
    MSG message;
    // GetMessageW gives 0 for WM_QUIT and -1 for an error; either ends the loop with `accepted`
    // still false, the same result as Cancel. Messages that IsDialogMessageW has handled must not
    // be dispatched again.
    while (!dialog.done && GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (IsDialogMessageW(window, &message) == FALSE) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return dialog.accepted ? std::optional(dialog.settings) : std::nullopt;
}

}  // namespace ringcore
