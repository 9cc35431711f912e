#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>

namespace wordlark {

// What the system stores about the fn key's own action ("AppleFnUsageType"), typed as stored: nothing
// (monostate) when it is missing.
using FnUsageValue = std::variant<std::monostate, std::int64_t, std::string>;

class FnUsage {
public:
    virtual ~FnUsage() = default;
    virtual FnUsageValue fnUsageType() const = 0;
};

} // namespace wordlark
