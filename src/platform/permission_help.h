#pragma once

namespace wordlark {

// The permissions that have no settings page on some systems; the program explains them on a page of its own.
enum class PermissionHelp { inputMonitoring, accessibility };

} // namespace wordlark
