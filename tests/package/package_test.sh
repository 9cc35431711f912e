#!/usr/bin/env bash
# Checks of what the Debian package puts on a user's machine:
#   unpack <build dir> <root>               builds the Debian package from the build and unpacks it under <root>,
#                                           after checking its control fields
#   layout <root>                           the desktop entry, icons and metainfo are where the desktop
#                                           looks, and the desktop's own validators accept them; the udev
#                                           rule for the virtual keyboard is where udev reads it
#   starts <root> <program built: yes|no> <version>
#                                           the installed program starts from <root>, logs its start and
#                                           stays up
#   depends <CPackConfig.cmake> <Qt QML dir> <view sources>...
#                                           every Qt QML module the views load, and the modules those load,
#                                           comes from a package the .deb depends on
set -euo pipefail

app_id=app.wordlark.Wordlark
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# The width and height a PNG file declares in its header, as "WxH".
png_size() {
    local signature
    signature="$(od -An -tx1 -N8 "$1" | tr -d ' \n')"
    [ "$signature" = 89504e470d0a1a0a ] || return 1
    local width height
    width="$(od -An -tu4 --endian=big -j16 -N4 "$1" | tr -d ' ')"
    height="$(od -An -tu4 --endian=big -j20 -N4 "$1" | tr -d ' ')"
    echo "${width}x${height}"
}

# The value of a key of the [Desktop Entry] group.
desktop_value() {
    sed -n '/^\[Desktop Entry\]/,/^\[/{s/^'"$2"'=//p}' "$1" | head -n1
}

unpack_package() {
    local build="$1" root="$2"
    local out
    out="$(mktemp -d)"
    cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 || {
        cat "$out/cpack.log" >&2
        rm -rf "$out"
        fail "cpack could not build the package"
        return
    }
    local deb
    deb="$(find "$out" -maxdepth 1 -name 'wordlark_*.deb' | head -n1)"
    if [ -z "$deb" ]; then
        fail "cpack made no wordlark_*.deb"
    else
        echo "$(basename "$deb"): $(stat -c %s "$deb") bytes"
        [ "$(dpkg-deb -f "$deb" Package)" = wordlark ] || fail "the package is not named wordlark"
        # The shared libraries' packages come from dpkg-shlibdeps; tmux is what terminal delivery runs.
        dpkg-deb -f "$deb" Depends | grep -q 'libqt6core6' || fail "the package does not depend on Qt's core"
        [ "$(dpkg-deb -f "$deb" Recommends)" = tmux ] || fail "the package does not recommend tmux"
        # Stock GNOME has no tray: the extension that gives it one is suggested.
        dpkg-deb -f "$deb" Suggests | grep -qw gnome-shell-extension-appindicator ||
            fail "the package does not suggest GNOME's tray extension"
        rm -rf "$root"
        mkdir -p "$root"
        dpkg-deb -x "$deb" "$root" || fail "dpkg-deb cannot unpack $deb"
    fi
    rm -rf "$out"
}

check_layout() {
    local root="$1"
    local share="$root/usr/share"
    local desktop="$share/applications/$app_id.desktop"
    local metainfo="$share/metainfo/$app_id.metainfo.xml"

    if [ -f "$desktop" ]; then
        desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $desktop"
        [ "$(desktop_value "$desktop" Icon)" = "$app_id" ] || fail "the desktop entry's Icon is not $app_id"
        [ "$(desktop_value "$desktop" Exec)" = wordlark ] || fail "the desktop entry does not start wordlark"
    else
        fail "no desktop entry at ${desktop#"$root"}"
    fi

    local svg="$share/icons/hicolor/scalable/apps/$app_id.svg"
    if [ -f "$svg" ]; then
        grep -q '<svg' "$svg" || fail "${svg#"$root"} is not an SVG image"
    else
        fail "no scalable icon at ${svg#"$root"}"
    fi
    local size png
    for size in 48 128 256; do
        png="$share/icons/hicolor/${size}x${size}/apps/$app_id.png"
        if [ ! -f "$png" ]; then
            fail "no ${size}px icon at ${png#"$root"}"
        elif [ "$(png_size "$png" || echo 'not a PNG')" != "${size}x${size}" ]; then
            fail "${png#"$root"} is $(png_size "$png" || echo 'not a PNG'), not ${size}x${size}"
        fi
    done

    # The virtual keyboard that types into Wayland windows is made through /dev/uinput by the "input" group.
    local rule="$root/usr/lib/udev/rules.d/60-wordlark-uinput.rules"
    if [ -f "$rule" ]; then
        grep -Eq '^KERNEL=="uinput",.*GROUP="input", MODE="0660"' "$rule" ||
            fail "${rule#"$root"} does not give the input group /dev/uinput"
    else
        fail "no udev rule for /dev/uinput at ${rule#"$root"}"
    fi

    if [ -f "$metainfo" ]; then
        appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects ${metainfo#"$root"}"
        # The whole tree: the metainfo's launchable names the installed desktop entry, whose icon is found.
        appstreamcli validate-tree --no-net "$root" || fail "appstreamcli rejects the installed tree"
    else
        fail "no metainfo at ${metainfo#"$root"}"
    fi
}

check_starts() {
    local root="$1" built="$2" version="$3"
    local program="$root/usr/bin/wordlark"
    if [ "$built" != yes ]; then
        echo "SKIP: this build has no wordlark program target yet, so there is no installed program to start"
        exit 77
    fi
    if [ ! -x "$program" ]; then
        fail "no executable program at /usr/bin/wordlark"
        return
    fi

    # A first launch of a user of its own: a fresh home and runtime folder, no keyboard to read, no display.
    local home
    home="$(mktemp -d)"
    mkdir -m 0700 "$home/run"
    : >"$home/no-keyboard"
    local log="$home/stderr.log"
    env -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_CACHE_HOME -u XDG_STATE_HOME -u DISPLAY -u WAYLAND_DISPLAY \
        HOME="$home" XDG_RUNTIME_DIR="$home/run" QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software \
        WORDLARK_KEYBOARD_DEVICES="$home/no-keyboard" \
        "$program" 2>"$log" >/dev/null &
    local pid=$!
    local start_line="[launch] Wordlark $version 시작"
    local deadline=$((SECONDS + 20))
    while ! grep -qF "$start_line" "$log" && kill -0 "$pid" 2>/dev/null && [ "$SECONDS" -lt "$deadline" ]; do
        sleep 0.1
    done
    grep -qF "$start_line" "$log" || fail "the installed program did not log \"$start_line\""
    sleep 1
    if kill -0 "$pid" 2>/dev/null; then
        kill -TERM "$pid" 2>/dev/null || true
        deadline=$((SECONDS + 5))
        while kill -0 "$pid" 2>/dev/null && [ "$SECONDS" -lt "$deadline" ]; do
            sleep 0.1
        done
        kill -KILL "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    else
        local status=0
        wait "$pid" || status=$?
        fail "the installed program ended by itself (status $status)"
    fi
    # What the program needs from the system but could not find: a QML module, a plugin, a library.
    if grep -E 'is not installed|plugin .*not found|Cannot load library|Could not load the Qt platform plugin|[Ff]ailed to load component' "$log"; then
        fail "the installed program misses a part it loads at run time (above)"
    fi
    echo "--- standard error of the installed program:"
    cat "$log"
    rm -rf "$home"
}

check_depends() {
    local cpack_config="$1" qml_dir="$2"
    shift 2
    local depends
    depends="$(sed -n 's/^set(CPACK_DEBIAN_PACKAGE_DEPENDS "\(.*\)")$/\1/p' "$cpack_config")"
    [ -n "$depends" ] || fail "no Depends in $cpack_config"
    # Package names alone, one a line: alternatives split, version constraints dropped.
    local named
    named="$(echo "$depends" | sed 's/[,|]/\n/g' | sed 's/(.*)//; s/^ *//; s/ *$//')"

    # The views' imports, and the Controls style the program picks in C++.
    local -a queue
    mapfile -t queue < <(sed -n -e 's/^import \([A-Za-z][A-Za-z0-9.]*\).*/\1/p' \
        -e 's/.*QQuickStyle::setStyle(QStringLiteral("\([A-Za-z]*\)")).*/QtQuick.Controls.\1/p' "$@" | sort -u)
    local -A qmldirs=()
    local module qmldir
    while [ ${#queue[@]} -gt 0 ]; do
        module="${queue[0]}"
        queue=("${queue[@]:1}")
        [ -z "${qmldirs[$module]:-}" ] || continue
        qmldir="$qml_dir/${module//.//}/qmldir"
        # The program's own modules are built into it; a module this system lacks is not one it loads.
        [ -f "$qmldir" ] || continue
        qmldirs[$module]="$qmldir"
        mapfile -t -O "${#queue[@]}" queue < <(sed -n 's/^\(import\|depends\) \([A-Za-z][A-Za-z0-9.]*\).*/\2/p' "$qmldir")
    done
    [ ${#qmldirs[@]} -gt 0 ] || fail "the views load no Qt QML module from $qml_dir"

    # One query for all: dpkg answers "package: path" for each file it knows.
    local -A owners=()
    local owner path line
    while IFS= read -r line; do
        owner="${line%%: *}"
        path="${line#*: }"
        owners[$path]="${owner%%:*}"
    done < <(dpkg-query -S "${qmldirs[@]}" 2>/dev/null || true)
    for module in "${!qmldirs[@]}"; do
        owner="${owners[${qmldirs[$module]}]:-}"
        if [ -z "$owner" ]; then
            fail "no package owns ${qmldirs[$module]}"
        elif ! grep -qx "$owner" <<<"$named"; then
            fail "the views load $module from $owner, which is not among the package's Depends"
        fi
    done
}

case "${1:-}" in
unpack) unpack_package "$2" "$3" ;;
layout) check_layout "$2" ;;
starts) check_starts "$2" "$3" "$4" ;;
depends) check_depends "${@:2}" ;;
*)
    echo "usage: $0 unpack <build> <root> | layout <root> | starts <root> <yes|no> <version> | depends <CPackConfig.cmake> <qml dir> <view sources>" >&2
    exit 2
    ;;
esac

[ "$failures" -eq 0 ]
