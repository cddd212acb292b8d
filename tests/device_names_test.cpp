// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "device_names.h"

namespace {

// Checks that a device name is recognised in the last path component up to its first dot, whatever
// the case or trailing blank.
TEST(WindowsDeviceNames, AreKnownInAnyFolderCaseAndExtension) {
    for (const char* device : {"aux.gif", "CON", "con.png", "Nul", "prn.tar.gz", "COM1.png", "lpt9", "C:aux",
                               "C:\\shots\\AUX.png", "shots/com3.gif", "nul .png", "con."}) {
        EXPECT_TRUE(ringcore::isWindowsDeviceName(device)) << device;
    }
    // Near misses: port numbers 0 and 10, a missing number, and device names used as folder or
    // extension.
    for (const char* file : {"auxiliary.gif", "a.aux", "com10.png", "com0.png", "lpt.png", "conx", "aux\\b.png",
                             "nul/b.png", "xcon.png", "", "-"}) {
        EXPECT_FALSE(ringcore::isWindowsDeviceName(file)) << file;
    }
}

}  // namespace
