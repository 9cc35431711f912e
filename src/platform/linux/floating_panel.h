#pragma once

class QWindow;

namespace wordlark {

// Asks the window manager to keep `window`, a panel floating over the desktop, on every workspace and out
// of the taskbar and the pager. Call before the window is first shown; does nothing where the window
// system takes no such request.
void keepOnEveryWorkspace(QWindow& window);

} // namespace wordlark
