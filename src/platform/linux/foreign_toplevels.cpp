/*
 * Finds the app id of the window a Wayland compositor reports as activated, over a connection
 * opened and closed within each call. The registry listener binds the toplevel manager, the
 * manager's listener adds one Toplevel to the Session for each window, and that window's own
 * listener fills the entry in. These callbacks run only while roundtrip dispatches events, on the
 * calling thread. Two roundtrips are needed, in order, and they share one deadline.
 */
#include "platform/linux/foreign_toplevels.h"

#include "wlr-foreign-toplevel-management-unstable-v1-client-protocol.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <list>
#include <poll.h>
#include <string>
#include <wayland-client.h>

namespace wordlark {

namespace {

// Versions 1 to 3 announce toplevels and their states alike; nothing newer is asked for.
constexpr std::uint32_t managerVersion = 3;

struct Toplevel {
    zwlr_foreign_toplevel_handle_v1* handle = nullptr;
    std::string appId;
    bool activated = false;
    bool closed = false;
};

struct Session {
    zwlr_foreign_toplevel_manager_v1* manager = nullptr;
    // A list, because each element's address is handed to its listener and must stay put while
    // later toplevels are added; a vector would move them.
    std::list<Toplevel> toplevels;
};

void onTitle(void*, zwlr_foreign_toplevel_handle_v1*, const char*) {}

void onAppId(void* data, zwlr_foreign_toplevel_handle_v1*, const char* appId) {
    static_cast<Toplevel*>(data)->appId = appId;
}

void onOutput(void*, zwlr_foreign_toplevel_handle_v1*, wl_output*) {}

void onState(void* data, zwlr_foreign_toplevel_handle_v1*, wl_array* states) {
    // Each state event carries the whole set as 32-bit values, 8 bytes being two states, so a set
    // without the activated state clears the flag.
    const auto* first = static_cast<const std::uint32_t*>(states->data);
    const auto* last = first + states->size / sizeof(std::uint32_t);
    static_cast<Toplevel*>(data)->activated =
        std::find(first, last, std::uint32_t{ZWLR_FOREIGN_TOPLEVEL_HANDLE_V1_STATE_ACTIVATED}) != last;
}

void onDone(void*, zwlr_foreign_toplevel_handle_v1*) {}

void onClosed(void* data, zwlr_foreign_toplevel_handle_v1*) {
    // Only marked: the entry and its handle stay until the cleanup at the end, which destroys each
    // handle once.
    static_cast<Toplevel*>(data)->closed = true;
}

void onParent(void*, zwlr_foreign_toplevel_handle_v1*, zwlr_foreign_toplevel_handle_v1*) {}

// The order is the protocol's event order; onOutput stands twice, for entering and for leaving an
// output.
const zwlr_foreign_toplevel_handle_v1_listener toplevelListener = {
    onTitle, onAppId, onOutput, onOutput, onState, onDone, onClosed, onParent,
};

void onToplevel(void* data, zwlr_foreign_toplevel_manager_v1*, zwlr_foreign_toplevel_handle_v1* handle) {
    Toplevel& toplevel = static_cast<Session*>(data)->toplevels.emplace_back();
    toplevel.handle = handle;
    zwlr_foreign_toplevel_handle_v1_add_listener(handle, &toplevelListener, &toplevel);
}

void onFinished(void*, zwlr_foreign_toplevel_manager_v1*) {}

const zwlr_foreign_toplevel_manager_v1_listener managerListener = {onToplevel, onFinished};

void onGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
              std::uint32_t version) {
    auto* session = static_cast<Session*>(data);
    if (session->manager == nullptr &&
        std::strcmp(interface, zwlr_foreign_toplevel_manager_v1_interface.name) == 0) {
        // The lower version wins: a compositor offering 2 is bound at 2, one offering 5 at 3, for
        // which the listener has all its callbacks.
        session->manager = static_cast<zwlr_foreign_toplevel_manager_v1*>(wl_registry_bind(
            registry, name, &zwlr_foreign_toplevel_manager_v1_interface, std::min(version, managerVersion)));
        zwlr_foreign_toplevel_manager_v1_add_listener(session->manager, &managerListener, session);
    }
}

void onGlobalRemoved(void*, wl_registry*, std::uint32_t) {}

const wl_registry_listener registryListener = {onGlobal, onGlobalRemoved};

void onSyncDone(void* data, wl_callback*, std::uint32_t) {
    *static_cast<bool*>(data) = true;
}

const wl_callback_listener syncListener = {onSyncDone};

// wl_display_roundtrip without its wait for ever: a compositor that stops answering must not freeze the
// window that asked.
bool roundtrip(wl_display* display, std::chrono::steady_clock::time_point deadline) {
    bool done = false;
    // The compositor handles requests in order, so this answer comes after the events caused by
    // the requests before it.
    wl_callback* callback = wl_display_sync(display);
    wl_callback_add_listener(callback, &syncListener, &done);
    while (!done) {
        // Non-zero means events are already queued; they must be dispatched before a read can be
        // prepared, and may include the awaited answer.
        if (wl_display_prepare_read(display) != 0) {
            if (wl_display_dispatch_pending(display) < 0) {
                break;
            }
            continue;
        }
        // Without the flush the sync request could sit in the client's buffer while poll waits for
        // its answer.
        wl_display_flush(display);
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd descriptor{wl_display_get_fd(display), POLLIN, 0};
        if (left.count() <= 0 || ::poll(&descriptor, 1, static_cast<int>(left.count())) <= 0) {
            // A prepared read must be either carried out or cancelled; a time-out or a failed poll
            // leaves it pending.
            wl_display_cancel_read(display);
            break;
        }
        if (wl_display_read_events(display) < 0 || wl_display_dispatch_pending(display) < 0) {
            break;
        }
    }
    // The callback holds the address of the local flag, so it must not outlive this call, even
    // when unanswered.
    wl_callback_destroy(callback);
    return done;
}

} // namespace

std::optional<FrontmostApplication> activeForeignToplevel(std::chrono::milliseconds timeLimit) {
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr) {
        return std::nullopt;
    }
    // Both roundtrips draw on this one limit: of 500 ms, a first answer after 200 leaves 300 for
    // the second.
    const auto deadline = std::chrono::steady_clock::now() + timeLimit;
    Session session;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registryListener, &session);
    // The first answer lists the globals; the second, the toplevels the bound manager announced with their
    // app ids and states.
    const bool answered =
        roundtrip(display, deadline) && session.manager != nullptr && roundtrip(display, deadline);

    std::optional<FrontmostApplication> front;
    if (answered) {
        const auto active = std::find_if(session.toplevels.begin(), session.toplevels.end(),
                                         [](const Toplevel& each) { return each.activated && !each.closed; });
        if (active != session.toplevels.end()) {
            // An active window without an app id still gives a value, with both fields empty; no
            // active window gives none.
            front = FrontmostApplication{std::nullopt,
                                         active->appId.empty() ? std::nullopt : std::optional(active->appId)};
        }
    }
    // Handles, manager and registry belong to the connection, so they're destroyed before it is
    // closed, also after a time-out.
    for (const Toplevel& toplevel : session.toplevels) {
        zwlr_foreign_toplevel_handle_v1_destroy(toplevel.handle);
    }
    if (session.manager != nullptr) {
        zwlr_foreign_toplevel_manager_v1_destroy(session.manager);
    }
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return front;
}

} // namespace wordlark
