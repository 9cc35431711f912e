/*
 * Fetches the clipboard text by the selection protocol of X11. An unmapped window made for the
 * call stands as requestor, the clipboard's owner is asked to store its text as UTF-8 in a
 * property of that window, and the property is read once the owner reports it done. The connection
 * lives for one call, and closing it on return also removes the window. The deadline is taken
 * before connecting, so time spent on setup shortens the wait for the owner.
 */
#include "platform/linux/x11_clipboard.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <poll.h>
#include <string_view>
#include <xcb/xcb.h>

namespace wordlark::X11 {

namespace {

// xcb rather than Xlib: its errors come back as replies, not through Xlib's one handler for the whole
// process, which the main thread's own connections set.
struct Disconnect {
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};
using ConnectionPointer = std::unique_ptr<xcb_connection_t, Disconnect>;

// Replies and events from xcb are malloc'ed blocks owned by the caller, so they go back through
// free, not delete.
struct Free {
    void operator()(void* pointer) const { std::free(pointer); }
};
template <typename T>
using Reply = std::unique_ptr<T, Free>;

// Creates the atom when the server does not know the name yet, so XCB_ATOM_NONE here means that
// the request itself failed.
xcb_atom_t atom(xcb_connection_t* connection, std::string_view name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data());
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection, cookie, nullptr));
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// Waits for the owner's answer to our request; false when it refused or did not answer in time.
bool answered(xcb_connection_t* connection, xcb_window_t requestor,
              std::chrono::steady_clock::time_point deadline) {
    for (;;) {
        // The queue is emptied before sleeping: xcb may have read the event from the socket
        // already, and poll would not wake for it.
        while (const Reply<xcb_generic_event_t> event{xcb_poll_for_event(connection)}) {
            // The top bit marks events sent by another client, as the owner's answer is: it
            // arrives as 159, and 159 & 0x7f gives 31, XCB_SELECTION_NOTIFY.
            if ((event->response_type & 0x7f) == XCB_SELECTION_NOTIFY) {
                const auto* notify = reinterpret_cast<const xcb_selection_notify_event_t*>(event.get());
                if (notify->requestor == requestor) {
                    return notify->property != XCB_ATOM_NONE;
                }
            }
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // Checked after the queue, so an answer already there still counts when time has run out.
        // Less than one millisecond left rounds down to zero and ends the wait.
        if (xcb_connection_has_error(connection) != 0 || left.count() <= 0) {
            return false;
        }
        pollfd readable{xcb_get_file_descriptor(connection), POLLIN, 0};
        ::poll(&readable, 1, static_cast<int>(left.count()));
    }
}

} // namespace

std::optional<std::string> clipboardText(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // xcb_connect gives an object even on failure, which must be disconnected too; the error state
    // tells whether it worked.
    const ConnectionPointer connection(xcb_connect(nullptr, nullptr));
    if (xcb_connection_has_error(connection.get()) != 0) {
        return std::nullopt;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection.get())).data;
    if (screen == nullptr) {
        return std::nullopt;
    }
    const xcb_window_t requestor = xcb_generate_id(connection.get());
    xcb_create_window(connection.get(), XCB_COPY_FROM_PARENT, requestor, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, screen->root_visual, 0, nullptr);
    const xcb_atom_t clipboard = atom(connection.get(), "CLIPBOARD");
    const xcb_atom_t utf8 = atom(connection.get(), "UTF8_STRING");
    const xcb_atom_t property = atom(connection.get(), "WORDLARK_CLIPBOARD");
    if (clipboard == XCB_ATOM_NONE || utf8 == XCB_ATOM_NONE || property == XCB_ATOM_NONE) {
        return std::nullopt;
    }
    xcb_convert_selection(connection.get(), requestor, clipboard, utf8, property, XCB_CURRENT_TIME);
    // Requests wait in xcb's buffer, and the poll that follows does not send them.
    xcb_flush(connection.get());
    if (!answered(connection.get(), requestor, deadline)) {
        return std::nullopt;
    }
    // Texts too long for one property come in parts (INCR); a dictated text never is.
    const xcb_get_property_cookie_t cookie = xcb_get_property(connection.get(), 1, requestor, property,
                                                              XCB_GET_PROPERTY_TYPE_ANY, 0, UINT32_MAX / 4);
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(connection.get(), cookie, nullptr));
    // An INCR answer carries another type than UTF8_STRING and so ends here as none.
    if (!reply || reply->type != utf8 || reply->format != 8) {
        return std::nullopt;
    }
    const auto* text = static_cast<const char*>(xcb_get_property_value(reply.get()));
    // The value has no terminating zero, so its length is passed; an empty property gives an empty
    // string, not none.
    return std::string(text, static_cast<std::size_t>(xcb_get_property_value_length(reply.get())));
}

} // namespace wordlark::X11
