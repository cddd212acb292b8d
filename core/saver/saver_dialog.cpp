// SPDX-License-Identifier: GPL-2.0-or-later
// A plain window with the dialog's controls, laid out in dialog units in the
// message font of its monitor's dpi, run modally with the dialog manager's
// keyboard handling (IsDialogMessage): Tab between the groups, the arrows
// within one, Enter for OK, Escape for Cancel.
#include "saver_dialog.h"

#include <windows.h>

#include <algorithm>

namespace ringcore {
namespace {

enum Control : int {
    Mode320 = 101,
    Mode640,
    Squares,
    Cubes,
    Sum,
    Difference,
    RandomPalette,
    Pace,
    StartGroup,
    PowerGroup,
    FormulaGroup,
    PaceLabel,
};

struct Dialog {
    SaverSettings settings;
    HWND owner = nullptr;
    HFONT font = nullptr;  // the message font at the window's dpi
    bool done = false;
    bool accepted = false;
};

// The layout in dialog units, as Windows's own dialogs are laid out: a unit
// across is a quarter of the font's average character width, a unit down an
// eighth of its height, so that the controls grow with the font at any dpi.
struct UnitRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

constexpr int dialogWidthUnits = 200;
constexpr int dialogHeightUnits = 192;
constexpr int marginUnits = 7;
constexpr int indentUnits = 15;  // the choices inside a group box
constexpr int choiceWidthUnits = dialogWidthUnits - 2 * indentUnits;
constexpr int choiceHeightUnits = 10;
constexpr int groupHeightUnits = 38;  // a title and two choices
constexpr int groupStepUnits = groupHeightUnits + 4;
constexpr int paceTopUnits = 149;  // the pace's row, below the check box
constexpr int paceLabelWidthUnits = 120;
constexpr int editHeightUnits = 14;
constexpr int buttonWidthUnits = 50;
constexpr int buttonHeightUnits = 14;
constexpr int buttonTopUnits = dialogHeightUnits - marginUnits - buttonHeightUnits;

struct ControlSpec {
    int id;
    const wchar_t* type;
    const wchar_t* text;
    DWORD style;
    UnitRect place;
};

constexpr UnitRect group(int index) {
    return {marginUnits, marginUnits + index * groupStepUnits, dialogWidthUnits - 2 * marginUnits, groupHeightUnits};
}

// The first (row 0) or second (row 1) choice of group `index`.
constexpr UnitRect choice(int index, int row) {
    return {indentUnits, group(index).top + 11 + row * 12, choiceWidthUnits, choiceHeightUnits};
}

constexpr DWORD firstChoice = BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP;

// Every control, in the order of the Tab key. A radio button's pair is the
// one after it; the first of a pair stands for its setting false.
constexpr ControlSpec controls[] = {
    {StartGroup, L"BUTTON", L"Start in", BS_GROUPBOX, group(0)},
    {Mode320, L"BUTTON", L"320x200, 256 colours", firstChoice, choice(0, 0)},
    {Mode640, L"BUTTON", L"640x480, 16 colours", BS_AUTORADIOBUTTON, choice(0, 1)},
    {PowerGroup, L"BUTTON", L"Power", BS_GROUPBOX, group(1)},
    {Squares, L"BUTTON", L"Squares of the distances", firstChoice, choice(1, 0)},
    {Cubes, L"BUTTON", L"Cubes of the distances", BS_AUTORADIOBUTTON, choice(1, 1)},
    {FormulaGroup, L"BUTTON", L"Formula", BS_GROUPBOX, group(2)},
    {Sum, L"BUTTON", L"Their sum: rings", firstChoice, choice(2, 0)},
    {Difference, L"BUTTON", L"Their difference: bands", BS_AUTORADIOBUTTON, choice(2, 1)},
    {RandomPalette,
     L"BUTTON",
     L"A random palette at the start",
     BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP,
     {indentUnits, marginUnits + 3 * groupStepUnits, choiceWidthUnits, choiceHeightUnits}},
    {PaceLabel,
     L"STATIC",
     L"Pace (column pairs a second):",
     SS_LEFT,
     {indentUnits, paceTopUnits + 3, paceLabelWidthUnits, 8}},
    {Pace,
     L"EDIT",
     L"",
     WS_BORDER | ES_NUMBER | WS_GROUP | WS_TABSTOP,
     {indentUnits + paceLabelWidthUnits + 4, paceTopUnits, dialogWidthUnits - 2 * indentUnits - paceLabelWidthUnits - 4,
      editHeightUnits}},
    {IDOK,
     L"BUTTON",
     L"OK",
     BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP,
     {dialogWidthUnits - marginUnits - 2 * buttonWidthUnits - 4, buttonTopUnits, buttonWidthUnits, buttonHeightUnits}},
    {IDCANCEL,
     L"BUTTON",
     L"Cancel",
     BS_PUSHBUTTON | WS_TABSTOP,
     {dialogWidthUnits - marginUnits - buttonWidthUnits, buttonTopUnits, buttonWidthUnits, buttonHeightUnits}},
};

// Pixels per dialog unit of a font, as Windows's dialog manager reckons them:
// the average width of the Latin letters, and the font's height.
struct DialogUnits {
    int baseWidth = 0;
    int baseHeight = 0;
    [[nodiscard]] int across(int units) const { return MulDiv(units, baseWidth, 4); }
    [[nodiscard]] int down(int units) const { return MulDiv(units, baseHeight, 8); }
};

DialogUnits unitsOf(HWND window, HFONT font) {
    static constexpr wchar_t letters[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    HDC dc = GetDC(window);
    HGDIOBJ before = SelectObject(dc, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SIZE size{};
    GetTextExtentPoint32W(dc, letters, 52, &size);
    SelectObject(dc, before);
    ReleaseDC(window, dc);
    return {(size.cx / 26 + 1) / 2, metrics.tmHeight};
}

constexpr DWORD dialogStyle = WS_CAPTION | WS_SYSMENU | WS_POPUP;
constexpr DWORD dialogExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;

// Sizes the dialog for its monitor's dpi, in the message font at that dpi,
// with its top left corner at `corner`, or centred on the work area.
void layOut(HWND window, Dialog& dialog, const POINT* corner) {
    const UINT dpi = GetDpiForWindow(window);
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0, dpi);
    HFONT font = CreateFontIndirectW(&metrics.lfMessageFont);
    const DialogUnits units = unitsOf(window, font);
    for (const ControlSpec& control : controls) {
        HWND item = GetDlgItem(window, control.id);
        SendMessageW(item, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        MoveWindow(item, units.across(control.place.left), units.down(control.place.top),
                   units.across(control.place.width), units.down(control.place.height), TRUE);
    }
    if (dialog.font != nullptr) {
        DeleteObject(dialog.font);
    }
    dialog.font = font;
    RECT frame{0, 0, units.across(dialogWidthUnits), units.down(dialogHeightUnits)};
    AdjustWindowRectExForDpi(&frame, dialogStyle, FALSE, dialogExStyle, dpi);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    POINT place{};
    if (corner != nullptr) {
        place = *corner;
    } else {
        RECT area{};
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
        place = {(area.left + area.right - width) / 2, (area.top + area.bottom - height) / 2};
    }
    SetWindowPos(window, nullptr, place.x, place.y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(window, nullptr, TRUE);
}

void addControls(HWND window, const SaverSettings& s) {
    for (const ControlSpec& control : controls) {
        CreateWindowExW(0, control.type, control.text, WS_CHILD | WS_VISIBLE | control.style, 0, 0, 0, 0, window,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(control.id)), nullptr, nullptr);
    }
    CheckRadioButton(window, Mode320, Mode640, s.startIn640x480 ? Mode640 : Mode320);
    CheckRadioButton(window, Squares, Cubes, s.cubes ? Cubes : Squares);
    CheckRadioButton(window, Sum, Difference, s.difference ? Difference : Sum);
    CheckDlgButton(window, RandomPalette, s.randomPalette ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemInt(window, Pace, static_cast<UINT>(s.paceColumnPairsPerSecond), FALSE);
}

SaverSettings readControls(HWND window, SaverSettings s) {
    s.startIn640x480 = IsDlgButtonChecked(window, Mode640) == BST_CHECKED;
    s.difference = IsDlgButtonChecked(window, Difference) == BST_CHECKED;
    s.cubes = IsDlgButtonChecked(window, Cubes) == BST_CHECKED;
    s.randomPalette = IsDlgButtonChecked(window, RandomPalette) == BST_CHECKED;
    BOOL read = FALSE;
    const UINT pace = GetDlgItemInt(window, Pace, &read, FALSE);
    if (read != FALSE) {
        s.paceColumnPairsPerSecond = static_cast<std::int32_t>(std::clamp<UINT>(
            pace, SaverSettings::slowestPaceColumnPairsPerSecond, SaverSettings::fastestPaceColumnPairsPerSecond));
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
    case WM_DPICHANGED: {
        // Moved to a monitor of another dpi: laid out again there.
        const auto* suggested = reinterpret_cast<const RECT*>(lParam);
        const POINT corner{suggested->left, suggested->top};
        layOut(window, *dialog, &corner);
        return 0;
    }
    case WM_DESTROY:
        dialog->done = true;
        return 0;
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
        if (IsWindow(dialog.owner) == FALSE) {
            dialog.owner = nullptr;
        }
    }
    WNDCLASSW type{};
    type.lpfnWndProc = dialogProcedure;
    type.hInstance = GetModuleHandleW(nullptr);
    type.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    type.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    type.lpszClassName = L"RingDriftSettings";
    RegisterClassW(&type);
    HWND window = CreateWindowExW(dialogExStyle, type.lpszClassName, L"Ring Drift Settings", dialogStyle, 0, 0, 0, 0,
                                  dialog.owner, nullptr, type.hInstance, &dialog);
    if (window == nullptr) {
        return std::nullopt;
    }
    addControls(window, settings);
    layOut(window, dialog, nullptr);
    if (dialog.owner != nullptr) {
        EnableWindow(dialog.owner, FALSE);
    }
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    SetFocus(GetDlgItem(window, settings.startIn640x480 ? Mode640 : Mode320));
    MSG message;
    while (!dialog.done && GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (IsDialogMessageW(window, &message) == FALSE) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    DeleteObject(dialog.font);
    return dialog.accepted ? std::optional(dialog.settings) : std::nullopt;
}

}  // namespace ringcore
