pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Wordlark
import Wordlark.Models

// The hero card's last line: which model polishes, as a menu that chooses the model or turns polishing off.
RowLayout {
    id: line

    required property HomeScreen screen

    spacing: 8

    Text {
        text: Texts.summaryModelTitle
        textFormat: Text.PlainText
        font.pixelSize: Theme.captionSize
        color: Theme.faded("white", 0.55)
    }

    AbstractButton {
        id: menuButton

        objectName: "modelMenuButton"
        text: line.screen.modelLine
        padding: 0
        background: null
        onClicked: menu.open()
        Accessible.role: Accessible.ButtonMenu
        Accessible.name: text

        contentItem: Row {
            spacing: 2

            Text {
                objectName: "modelLine"
                anchors.verticalCenter: parent.verticalCenter
                text: menuButton.text
                textFormat: Text.PlainText
                font.pixelSize: Theme.captionSize
                font.weight: Font.DemiBold
                color: "white"
                opacity: menuButton.down ? 0.6 : 1
            }
            Symbol {
                anchors.verticalCenter: parent.verticalCenter
                name: "chevron.down"
                size: Theme.captionSize + 2
                color: Theme.faded("white", 0.7)
            }
        }

        HoverHandler {
            cursorShape: Qt.PointingHandCursor
        }
    }

    Item {
        Layout.fillWidth: true
    }

    Popup {
        id: menu

        objectName: "modelMenu"
        x: menuButton.x
        y: menuButton.y + menuButton.height + 6
        padding: 5

        background: Rectangle {
            radius: 8
            color: Theme.controlBackground
            border.color: Theme.separator
        }

        contentItem: ColumnLayout {
            spacing: 0

            Repeater {
                model: line.screen.modelSections

                delegate: MenuSection {}
            }
            Rectangle {
                Layout.fillWidth: true
                Layout.topMargin: 4
                Layout.bottomMargin: 4
                implicitHeight: 1
                color: Theme.separator
            }
            MenuRow {
                objectName: "polishOffItem"
                text: line.screen.offTitle
                checked: line.screen.offChecked
                onClicked: {
                    menu.close();
                    line.screen.turnPolishingOff();
                }
            }
        }
    }

    // A provider's models under its name.
    component MenuSection: ColumnLayout {
        id: section

        required property var modelData

        Layout.fillWidth: true
        spacing: 0

        Text {
            Layout.leftMargin: 8
            Layout.topMargin: 4
            Layout.bottomMargin: 2
            text: section.modelData.title
            textFormat: Text.PlainText
            font.pixelSize: Theme.captionSize
            font.weight: Font.DemiBold
            color: Theme.secondaryLabel
        }
        Repeater {
            model: section.modelData.items

            delegate: MenuRow {
                required property var modelData

                objectName: "modelItem:" + modelData.title
                text: modelData.title
                checked: modelData.checked
                onClicked: {
                    menu.close();
                    line.screen.chooseModel(modelData.model);
                }
            }
        }
    }

    // A button of the menu, with a check mark before the current choice.
    component MenuRow: AbstractButton {
        id: item

        Layout.fillWidth: true
        checkable: false
        leftPadding: 6
        rightPadding: 12
        topPadding: 4
        bottomPadding: 4
        Accessible.role: Accessible.MenuItem
        Accessible.name: text
        Accessible.checkable: true
        Accessible.checked: checked

        background: Rectangle {
            radius: 4
            color: item.hovered ? Theme.faded(Theme.link, 0.18) : "transparent"
        }
        contentItem: RowLayout {
            spacing: 4

            Item {
                implicitWidth: 16
                implicitHeight: 16

                Symbol {
                    objectName: "check:" + item.text
                    anchors.centerIn: parent
                    visible: item.checked
                    name: "checkmark"
                    size: Theme.bodySize
                }
            }
            Text {
                Layout.fillWidth: true
                text: item.text
                textFormat: Text.PlainText
                font.pixelSize: Theme.bodySize
                color: Theme.label
            }
        }
    }
}
