// SPDX-License-Identifier: GPL-2.0-or-later
// The test process's own folder for the files its tests write, so that test
// runs side by side (two build trees at once) never meet.
#pragma once

#include <string>

namespace ringtest {

// A folder made fresh (mkdtemp) under GoogleTest's temporary folder at the
// first call, and removed with what is left in it when the process ends.
// Each CTest test is a process of its own, so it is the test's own folder.
const std::string& scratchDir();

}  // namespace ringtest
