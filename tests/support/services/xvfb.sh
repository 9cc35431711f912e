# A virtual X display for the tests that need one (the XTest extension); its name goes to
# WORDLARK_TEST_DISPLAY, while DISPLAY stays as it was so that other tests keep their own platform. Only
# clients holding its cookie, in the authority file XAUTHORITY names, may connect.
# -noreset: by default the server resets whenever its last client leaves, and a test connecting meanwhile
# is refused.
xvfb_dir="$(mktemp -d)"
service_folders+=("$xvfb_dir")
export XAUTHORITY="$xvfb_dir/Xauthority"
: >"$XAUTHORITY"
xvfb_cookie="$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')"
# The server takes every cookie of the file whatever display it names; clients look theirs up by the
# display's number, which is known only once the server has picked it.
xauth -q add :0 MIT-MAGIC-COOKIE-1 "$xvfb_cookie"
Xvfb -displayfd 3 -auth "$XAUTHORITY" -nolisten tcp -noreset -screen 0 1280x800x24 \
    3>"$xvfb_dir/display" >/dev/null 2>&1 &
service_pids+=("$!")
for _ in $(seq 200); do
    [ -s "$xvfb_dir/display" ] && break
    sleep 0.05
done
WORDLARK_TEST_DISPLAY=":$(tr -d '\n' <"$xvfb_dir/display")"
export WORDLARK_TEST_DISPLAY
xauth -q remove :0
xauth -q add "$WORDLARK_TEST_DISPLAY" MIT-MAGIC-COOKIE-1 "$xvfb_cookie"
