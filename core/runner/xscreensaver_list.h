// SPDX-License-Identifier: GPL-2.0-or-later
// A program's entry in XScreenSaver's list of savers, the programs: resource
// of ~/.xscreensaver (and, as *programs:, of the system's app-defaults file):
// one entry a line, each ending in \n, every line but the last continued
// with a backslash.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ringcore {

// The entry, labelled with the name the list shows, ending in \n\ as an
// entry within the list: `  "Ring Drift"  ringdrift --root  \n\`.
std::string xscreensaverEntry(std::string_view label, std::string_view programName);

enum class ListChange : std::uint8_t { Added, AlreadyListed, NoList };

// Adds the entry after the last one of the programs: resource in `text`, the
// content of ~/.xscreensaver, so that the others keep their places (and
// `selected:` its saver). Changes nothing if an entry with this label is
// there already, enabled or not, or if the text has no programs: resource.
ListChange addEntry(std::string& text, std::string_view label, std::string_view programName);

// The programs: resource of the system's defaults (an app-defaults file) as
// the text of a ~/.xscreensaver that keeps every saver listed there; empty
// if the defaults list none.
std::string listFromDefaults(std::string_view appDefaults);

}  // namespace ringcore
