#pragma once

#include <X11/Xlib.h>
#include <chrono>
#include <optional>
#include <string>

namespace wordlark::fakes {

// The text of `selection` as UTF-8, as its owner hands it to `requestor` through `property`; none when the
// owner refuses, answers with another type or does not answer within `limit`. Plain Xlib, for the programs
// that read the clipboard on the X test display.
std::optional<std::string> selectionText(Display* display, Window requestor, Atom selection, Atom property,
                                         std::chrono::milliseconds limit);

} // namespace wordlark::fakes
