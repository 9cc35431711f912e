# What `cmake --install` puts beside the program so that the desktop can show and start it (the menu entry, the
# icon in the hicolor theme, the software-centre metadata), and the Debian package CPack builds from it.
include(GNUInstallDirs)

set(app_id app.wordlark.Wordlark)
set(data_dir ${PROJECT_SOURCE_DIR}/data)

install(FILES ${data_dir}/${app_id}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# Lets the "input" group make the virtual keyboard that types into Wayland windows. udev reads its rules
# from /usr/lib/udev/rules.d whatever the install prefix of the rest.
install(FILES ${data_dir}/60-wordlark-uinput.rules DESTINATION lib/udev/rules.d)

# The metainfo's release entry carries the project's version and this date: change the two together.
set(WORDLARK_RELEASE_DATE 2026-12-16)
configure_file(${data_dir}/${app_id}.metainfo.xml.in ${PROJECT_BINARY_DIR}/data/${app_id}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/data/${app_id}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icon is drawn once as SVG; the PNG sizes are rendered from it for desktops that do not read SVG icons.
set(icon_svg ${data_dir}/icons/${app_id}.svg)
set(icon_themes ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${icon_svg} DESTINATION ${icon_themes}/scalable/apps)
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(icon_pngs)
foreach(size 48 128 256)
    set(png ${PROJECT_BINARY_DIR}/data/icons/${size}x${size}/${app_id}.png)
    add_custom_command(
        OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/data/icons/${size}x${size}
        COMMAND ${RSVG_CONVERT} --width ${size} --height ${size} --output ${png} ${icon_svg}
        DEPENDS ${icon_svg}
        VERBATIM)
    install(FILES ${png} DESTINATION ${icon_themes}/${size}x${size}/apps)
    list(APPEND icon_pngs ${png})
endforeach()
add_custom_target(wordlark_icons ALL DEPENDS ${icon_pngs})

# Everything the install rules take from the build, so that a package build need not build the tests.
add_custom_target(wordlark_installed)
add_dependencies(wordlark_installed wordlark_icons)
if(TARGET wordlark)
    add_dependencies(wordlark_installed wordlark)
endif()

# The Debian package. dpkg-shlibdeps finds the shared libraries the program links (Qt, QtKeychain, FFmpeg, ICU,
# libevdev, X11); the list below adds what the program loads at run time, which no linker records.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME wordlark)
set(CPACK_PACKAGE_VENDOR Wordlark)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Korean dictation that writes what you say")
# Lines of the control file's long description, kept short as Debian asks.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "Press fn, speak, press fn again: Wordlark transcribes the speech in Korean on"
    "this computer, corrects it with your own vocabulary, optionally polishes it"
    "with a language model, and delivers it to the clipboard, at the cursor, or"
    "into the active tmux pane.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Wordlark developers")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The architecture is left to CPack, which asks dpkg for it.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# whisper.cpp's libraries come inside the package.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${WORDLARK_WHISPER_PREFIX}/lib)
set(wordlark_runtime_packages
    # The QML modules the views import, with the modules those import in turn.
    qml6-module-qtqml
    qml6-module-qtqml-models
    qml6-module-qtqml-workerscript
    qml6-module-qtquick
    qml6-module-qtquick-controls
    qml6-module-qtquick-layouts
    qml6-module-qtquick-shapes
    qml6-module-qtquick-templates
    # Qt's own Fusion ComboBox imports it.
    qml6-module-qtquick-window
    # The image plugin for the SVG artwork the views show.
    libqt6svg6
    # Hangul in every window; the symbol font is built into the program.
    fonts-noto-cjk)
list(JOIN wordlark_runtime_packages ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
# tmux delivers into a terminal; a Secret Service keyring keeps the API keys; GNOME shows no tray icon without
# the AppIndicator extension (the main window offers the menu there).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS tmux)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "gnome-keyring, gnome-shell-extension-appindicator")
include(CPack)
