// SPDX-License-Identifier: GPL-2.0-or-later
#include "saver_registry.h"

#include <windows.h>

namespace ringcore {
namespace {

// One table ties each value's name to the member it fills, and loading and saving both walk it, so
// a setting is read back under the name it was written with. Loading starts from the defaults and
// replaces only what it can read.
constexpr const wchar_t* keyPath = L"Software\\ringview\\ringdrift";

struct Value {
    const wchar_t* name;
    bool SaverSettings::*flag;  // null for the pace
};

constexpr Value values[] = {
    {L"StartIn640x480", &SaverSettings::startIn640x480},
    {L"Cubes", &SaverSettings::cubes},
    {L"Difference", &SaverSettings::difference},
    {L"RandomPalette", &SaverSettings::randomPalette},
    {L"Pace", nullptr},
};

}  // namespace

SaverSettings loadSaverSettings() {
    SaverSettings settings;
    for (const Value& value : values) {
        DWORD data = 0;
        DWORD size = sizeof data;
        // The type filter makes a value that is no DWORD fail like a missing one, so its default
        // stays.
        if (RegGetValueW(HKEY_CURRENT_USER, keyPath, value.name, RRF_RT_REG_DWORD, nullptr, &data, &size) !=
            ERROR_SUCCESS) {
            continue;
        }
        if (value.flag != nullptr) {
            settings.*value.flag = data != 0;
        } else if (data >= SaverSettings::slowestPaceColumnPairsPerSecond &&
                   data <= SaverSettings::fastestPaceColumnPairsPerSecond) {
            // A pace out of range is dropped, not clamped: a stored 15 leaves the default 10000.
            settings.paceColumnPairsPerSecond = static_cast<std::int32_t>(data);
        }
    }
    return settings;
}

bool saveSaverSettings(const SaverSettings& settings) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, keyPath, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS) {
        return false;
    }
    bool saved = true;
    for (const Value& value : values) {
        const DWORD data = value.flag != nullptr ? (settings.*value.flag ? 1U : 0U)
                                                 : static_cast<DWORD>(settings.paceColumnPairsPerSecond);
        // The first failure skips the remaining writes but undoes none, so false can mean a mix of
        // new and old values.
        saved = saved && RegSetValueExW(key, value.name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data),
                                        sizeof data) == ERROR_SUCCESS;
    }
    RegCloseKey(key);
    return saved;
}

}  // namespace ringcore
