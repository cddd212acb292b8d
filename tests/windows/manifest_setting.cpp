// SPDX-License-Identifier: GPL-2.0-or-later
// Prints one application setting of a program's manifest as Windows's
// loader reads it (its activation context): manifest_setting PROGRAM
// NAMESPACE NAME. Exit status 1 when the program has no such setting.
#include <windows.h>

#include <cstdio>

int wmain(int argc, wchar_t** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: manifest_setting PROGRAM NAMESPACE NAME\n");
        return 2;
    }
    ACTCTXW context{};
    context.cbSize = sizeof(context);
    context.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    context.lpSource = argv[1];
    context.lpResourceName = MAKEINTRESOURCEW(1);
    HANDLE handle = CreateActCtxW(&context);
    if (handle == INVALID_HANDLE_VALUE) {
        std::fprintf(stderr, "manifest_setting: no manifest in %ls (error %lu)\n", argv[1], GetLastError());
        return 1;
    }
    wchar_t value[256] = {};
    SIZE_T length = 0;
    const BOOL found = QueryActCtxSettingsW(0, handle, argv[2], argv[3], value, 256, &length);
    ReleaseActCtx(handle);
    if (found == FALSE) {
        return 1;
    }
    std::printf("%ls\n", value);
    return 0;
}
