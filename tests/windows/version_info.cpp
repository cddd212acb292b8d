// SPDX-License-Identifier: GPL-2.0-or-later
// Prints the version information of a program as Explorer's Details tab
// reads it: one line NAME=VALUE for each of the strings it names, US English
// in UTF-16, and the fixed file version; status 1 if there is none.
#include <windows.h>
// After windows.h, which it needs.
#include <winver.h>

#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: version_info FILE\n", stderr);
        return 2;
    }
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeA(argv[1], &ignored);
    std::vector<char> data(size);
    if (size == 0 || GetFileVersionInfoA(argv[1], 0, size, data.data()) == 0) {
        std::fputs("no version information\n", stderr);
        return 1;
    }
    for (const char* name : {"ProductName", "FileDescription", "FileVersion", "ProductVersion", "CompanyName",
                             "LegalCopyright", "OriginalFilename"}) {
        char query[80];
        std::snprintf(query, sizeof query, "\\StringFileInfo\\040904B0\\%s", name);
        char* value = nullptr;
        UINT length = 0;
        if (VerQueryValueA(data.data(), query, reinterpret_cast<void**>(&value), &length) != 0 && length > 0) {
            std::printf("%s=%s\n", name, value);
        }
    }
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    if (VerQueryValueA(data.data(), "\\", reinterpret_cast<void**>(&fixed), &length) != 0) {
        std::printf("Fixed=%u.%u.%u.%u\n", unsigned{HIWORD(fixed->dwFileVersionMS)},
                    unsigned{LOWORD(fixed->dwFileVersionMS)}, unsigned{HIWORD(fixed->dwFileVersionLS)},
                    unsigned{LOWORD(fixed->dwFileVersionLS)});
    }
    return 0;
}
