# A gnome-keyring Secret Service for the keychain test, in the private D-Bus session, with its keyrings in a
# folder of its own. Unlocking with a password on standard input creates the "login" collection, which
# becomes the default one and stays unlocked. Exports WORDLARK_TEST_KEYRING=1 once the service answers.
keyring_dir="$(mktemp -d)"
service_folders+=("$keyring_dir")
mkdir -m 0700 "$keyring_dir/data" "$keyring_dir/runtime"
printf 'wordlark-test' | XDG_DATA_HOME="$keyring_dir/data" XDG_RUNTIME_DIR="$keyring_dir/runtime" \
    gnome-keyring-daemon --unlock --components=secrets --foreground >"$keyring_dir/daemon.log" 2>&1 &
service_pids+=($!)
# Asks the bus first: a call to the service before ours owns the name would make D-Bus start another
# keyring daemon, one that works on the real home's keyrings.
keyring_ready() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null | grep -q 'boolean true' &&
        dbus-send --session --print-reply --dest=org.freedesktop.secrets /org/freedesktop/secrets \
            org.freedesktop.Secret.Service.ReadAlias string:default 2>/dev/null | grep -q '/collection/login'
}
for _ in $(seq 100); do
    keyring_ready && break
    sleep 0.05
done
keyring_ready || { echo "gnome-keyring did not start; see $keyring_dir/daemon.log" >&2; exit 1; }
export WORDLARK_TEST_KEYRING=1
