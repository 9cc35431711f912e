/*
 * Answers every query for the fn key's usage with the integer 0, without consulting the desktop.
 */
#include "platform/fn_usage.h"

#include "platform/linux/system.h"

namespace wordlark {

namespace {

class DesktopFnUsage final : public FnUsage {
public:
    FnUsageValue fnUsageType() const override { return std::int64_t{0}; }
};

} // namespace

std::unique_ptr<FnUsage> makeSystemFnUsage() {
    return std::make_unique<DesktopFnUsage>();
}

} // namespace wordlark
