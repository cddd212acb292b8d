// SPDX-License-Identifier: GPL-2.0-or-later
#include "device_names.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace ringcore {

// Cuts a path down to its last name without extension or trailing spaces, capitalises that and
// compares it with the fixed names, so dir/aux.tar.gz is tested as AUX.
bool isWindowsDeviceName(std::string_view path) {
    // Without a separator npos + 1 wraps to 0 and keeps the whole path.
    std::string_view name = path.substr(path.find_last_of("/\\:") + 1);
    name = name.substr(0, name.find('.'));
    name = name.substr(0, name.find_last_not_of(' ') + 1);
    std::string upper(name);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); });
    if (upper == "CON" || upper == "PRN" || upper == "AUX" || upper == "NUL") {
        return true;
    }
    return upper.size() == 4 && (upper.starts_with("COM") || upper.starts_with("LPT")) && upper[3] >= '1' &&
           upper[3] <= '9';
}

}  // namespace ringcore
