#pragma once

#include <exception>
#include <optional>
#include <qcoro/qcorotask.h>
#include <utility>

namespace wordlark::fakes {

namespace detail {

template <typename T>
struct Settled {
    std::optional<T> value;
    std::exception_ptr error;
};

template <typename T>
QCoro::Task<Settled<T>> settle(QCoro::Task<T> task) {
    // The await stays a statement of its own: GCC 12 miscompiles an await inside a braced initialiser.
    std::optional<T> value;
    try {
        value = co_await std::move(task);
    } catch (...) {
        co_return Settled<T>{std::nullopt, std::current_exception()};
    }
    co_return Settled<T>{std::move(value), nullptr};
}

// QCoro cannot carry a bare exception_ptr as a task result, so the void case settles to a flag.
inline QCoro::Task<Settled<bool>> settle(QCoro::Task<void> task) {
    try {
        co_await std::move(task);
    } catch (...) {
        co_return Settled<bool>{std::nullopt, std::current_exception()};
    }
    co_return Settled<bool>{true, nullptr};
}

} // namespace detail

// Runs the event loop until the task ends and gives its result, rethrowing what it threw. QCoro::waitFor
// alone never returns when the task throws.
template <typename T>
T waitFor(QCoro::Task<T> task) {
    detail::Settled<T> settled = QCoro::waitFor(detail::settle(std::move(task)));
    if (settled.error) {
        std::rethrow_exception(settled.error);
    }
    return std::move(*settled.value);
}

inline void waitFor(QCoro::Task<void> task) {
    const detail::Settled<bool> settled = QCoro::waitFor(detail::settle(std::move(task)));
    if (settled.error) {
        std::rethrow_exception(settled.error);
    }
}

} // namespace wordlark::fakes
