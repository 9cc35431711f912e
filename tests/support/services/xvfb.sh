# A virtual X display for the tests that need one (the XTest extension); its name goes to
# WORDLARK_TEST_DISPLAY, while DISPLAY stays as it was so that other tests keep their own platform.
# -noreset: by default the server resets whenever its last client leaves, and a test connecting meanwhile
# is refused.
xvfb_display_file="$(mktemp)"
Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 1280x800x24 3>"$xvfb_display_file" >/dev/null 2>&1 &
service_pids+=("$!")
for _ in $(seq 200); do
    [ -s "$xvfb_display_file" ] && break
    sleep 0.05
done
WORDLARK_TEST_DISPLAY=":$(tr -d '\n' <"$xvfb_display_file")"
export WORDLARK_TEST_DISPLAY
rm -f "$xvfb_display_file"
