// SPDX-License-Identifier: GPL-2.0-or-later
#include "script_text.h"

#include <cstdint>

#include "check.h"

namespace ringfuzz {
namespace {

using ringcore::KeyCode;
using ringcore::ScriptStep;

// Turns parsed key-script steps back into text and compares step lists. scriptText appends the
// steps in order, so a wait of 3 becomes {wait:3}, and keyText calls fail for a key that has no
// written form.
std::string keyText(const KeyCode& key) {
    std::string text = ringcore::keyScriptText(key);
    if (text.empty()) {
        fail("a key step is a printable character or a named key");
    }
    return text;
}

}  // namespace

std::string scriptText(const std::vector<ScriptStep>& steps) {
    std::string text;
    for (const ScriptStep& step : steps) {
        switch (step.kind) {
        case ScriptStep::Kind::Wait:
            text += "{wait:" + std::to_string(step.waits) + "}";
            break;
        case ScriptStep::Kind::Shot:
            text += "{shot:" + step.path + "}";
            break;
        case ScriptStep::Kind::Key:
            text += keyText(step.key);
            break;
        }
    }
    return text;
}

// The size test comes first, so the loop can index both lists. All four fields are compared
// whatever the kind, so a field its kind does not use must match too.
bool sameSteps(const std::vector<ScriptStep>& a, const std::vector<ScriptStep>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].kind != b[i].kind || a[i].key != b[i].key || a[i].waits != b[i].waits || a[i].path != b[i].path) {
            return false;
        }
    }
    return true;
}

}  // namespace ringfuzz
