// SPDX-License-Identifier: GPL-2.0-or-later
// Key scripts written out from their steps, for reading them back.
#pragma once

#include <string>
#include <vector>

#include "key_script.h"

namespace ringfuzz {

// The script text of the steps; every key step must have a way to be written.
std::string scriptText(const std::vector<ringcore::ScriptStep>& steps);

bool sameSteps(const std::vector<ringcore::ScriptStep>& a, const std::vector<ringcore::ScriptStep>& b);

}  // namespace ringfuzz
