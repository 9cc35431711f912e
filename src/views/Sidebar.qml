pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Wordlark
import Wordlark.Models

// The main window's sidebar: the program's name (with the program's menu beside it while no tray icon shows
// it), one row per section and, at the foot, whether dictation is ready or running.
Rectangle {
    id: sidebar

    required property MainModel model
    required property RecordingModel recording
    required property SetupModel setup
    required property MenuModel menu

    function openMenu() {
        windowMenu.open();
    }

    implicitWidth: 184
    color: Theme.faded(Theme.label, 0.045)

    // While the window carries the menu, its quit key ends the program from the window, and F10 opens the
    // menu as it opens a window's main menu on Linux desktops.
    Shortcut {
        sequence: sidebar.menu.quitShortcut
        enabled: sidebar.menu.inWindow
        onActivated: sidebar.menu.quit()
    }
    Shortcut {
        sequence: "F10"
        enabled: sidebar.menu.inWindow
        onActivated: sidebar.openMenu()
    }

    SidebarScreen {
        id: sidebarScreen

        main: sidebar.model
        recording: sidebar.recording
        setup: sidebar.setup
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.topMargin: 24
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        anchors.bottomMargin: 14
        spacing: 2

        RowLayout {
            Layout.leftMargin: 4
            Layout.bottomMargin: 14
            spacing: 8

            Rectangle {
                implicitWidth: 28
                implicitHeight: 28
                radius: 8
                color: Theme.navy

                Image {
                    objectName: "appIcon"
                    anchors.centerIn: parent
                    source: "icons/MenuBarIcon.svg"
                    sourceSize.width: 18
                    sourceSize.height: 18
                    Accessible.ignored: true
                }
            }
            Text {
                Layout.fillWidth: true
                text: "Wordlark"
                textFormat: Text.PlainText
                font.pixelSize: Theme.bodySize
                font.bold: true
                color: Theme.label
            }
            IconButton {
                id: menuButton

                objectName: "windowMenuButton"
                visible: sidebar.menu.inWindow
                symbol: "line.3.horizontal"
                text: sidebar.menu.buttonTitle
                size: Theme.bodySize + 5
                onClicked: sidebar.openMenu()
                Accessible.role: Accessible.ButtonMenu
                ToolTip.visible: hovered
                ToolTip.delay: 500
                ToolTip.text: sidebar.menu.buttonHint

                WindowMenu {
                    id: windowMenu

                    objectName: "windowMenu"
                    model: sidebar.menu
                    y: menuButton.height + 4
                }
            }
        }

        // In the order of the sections, so that a row's index is its section.
        Repeater {
            model: [
                {name: "home", symbol: "house", title: Texts.homeSection},
                {name: "history", symbol: "clock", title: Texts.historySection},
                {name: "vocabulary", symbol: "character.book.closed", title: Texts.vocabularySection},
                {name: "settings", symbol: "gearshape", title: Texts.settingsSection}
            ]

            delegate: AbstractButton {
                id: row

                required property int index
                required property var modelData
                readonly property bool selected: sidebarScreen.section === index

                objectName: "sidebar:" + modelData.name
                Layout.fillWidth: true
                text: modelData.title
                leftPadding: 8
                rightPadding: 8
                topPadding: 6
                bottomPadding: 6
                onClicked: sidebarScreen.select(index)

                Accessible.name: text
                Accessible.selectable: true
                Accessible.selected: selected

                background: Item {
                    visible: row.selected

                    Rectangle {
                        anchors.fill: parent
                        anchors.topMargin: 1
                        anchors.bottomMargin: -1
                        radius: 9
                        color: Qt.rgba(0, 0, 0, 0.07)
                    }
                    Rectangle {
                        anchors.fill: parent
                        radius: 9
                        color: Theme.controlBackground
                    }
                }
                contentItem: RowLayout {
                    spacing: 8

                    Item {
                        implicitWidth: 18
                        implicitHeight: 18

                        Symbol {
                            anchors.centerIn: parent
                            name: row.modelData.symbol
                            size: Theme.bodySize + 3
                            color: row.selected ? Theme.label : Theme.secondaryLabel
                        }
                    }
                    Text {
                        Layout.fillWidth: true
                        text: row.text
                        textFormat: Text.PlainText
                        font.pixelSize: Theme.bodySize
                        font.weight: row.selected ? Font.DemiBold : Font.Normal
                        color: Theme.label
                    }
                }
            }
        }

        Item {
            Layout.fillHeight: true
        }

        RowLayout {
            Layout.leftMargin: 4
            spacing: 6

            Rectangle {
                objectName: "footerDot"
                implicitWidth: 7
                implicitHeight: 7
                radius: 3.5
                color: sidebarScreen.footerDot === SidebarScreen.Yellow ? Theme.systemYellow
                     : sidebarScreen.footerDot === SidebarScreen.Orange ? Theme.systemOrange : Theme.systemGreen
                Accessible.ignored: true
            }
            Text {
                objectName: "footerCaption"
                text: sidebarScreen.footerCaption
                textFormat: Text.PlainText
                font.pixelSize: Theme.captionSize
                color: Theme.secondaryLabel
            }
        }
    }
}
