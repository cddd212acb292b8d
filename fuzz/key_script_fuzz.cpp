// SPDX-License-Identifier: GPL-2.0-or-later
// The headless key script: any text is either refused with a one-line
// message, or accepted as steps that read back the same once written out again,
// each key also as the session key recorder writes it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "check.h"
#include "key_script.h"
#include "one_line.h"
#include "script_text.h"

using ringcore::ScriptStep;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view script(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto steps = ringcore::parseKeyScript(script, error);
    if (!steps) {
        ringfuzz::require(ringfuzz::isOneLine(error), "a refused script has a one-line message");
        return 0;
    }
    for (const ScriptStep& step : *steps) {
        ringfuzz::require(step.kind != ScriptStep::Kind::Wait || (step.waits >= 0 && step.waits <= 1000000000),
                          "a wait count lies in 0..1000000000");
        ringfuzz::require(
            step.kind != ScriptStep::Kind::Shot || (!step.path.empty() && step.path.find('}') == std::string::npos),
            "a shot has a path without a closing brace");
        if (step.kind == ScriptStep::Kind::Key) {
            const auto alone = ringcore::parseKeyScript(ringcore::keyScriptText(step.key), error);
            ringfuzz::require(alone && alone->size() == 1 && (*alone)[0].key == step.key,
                              "a key as the session recorder writes it reads back as that key");
        }
    }
    std::string again;
    const auto reread = ringcore::parseKeyScript(ringfuzz::scriptText(*steps), again);
    ringfuzz::require(reread.has_value(), "an accepted script written out again is accepted");
    ringfuzz::require(ringfuzz::sameSteps(*steps, *reread),
                      "an accepted script written out again gives the same steps");
    return 0;
}
