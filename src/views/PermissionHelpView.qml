pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Wordlark
import Wordlark.Models

// What to do for a permission that this system has no settings page for: a title, the steps as paragraphs,
// the commands to type in a box whose text can be selected and copied, and a close button.
Item {
    id: view

    required property PermissionHelpModel model

    // The family every other text of the page uses.
    Text {
        id: bodyFont

        visible: false
    }

    ScrollView {
        id: scroll

        anchors.fill: parent
        anchors.bottomMargin: footer.height + 24
        contentWidth: availableWidth

        ColumnLayout {
            x: 24
            width: scroll.availableWidth - 48
            spacing: 10

            Item {
                implicitHeight: 8
            }
            Text {
                objectName: "helpTitle"
                Layout.fillWidth: true
                text: view.model.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: Theme.title2Size
                font.bold: true
                color: Theme.label
            }
            Repeater {
                model: view.model.blocks

                // Every block can be selected and copied; a command sits in a box in a fixed-width font.
                delegate: Rectangle {
                    id: block

                    required property var modelData
                    required property int index
                    readonly property bool command: modelData.kind === "command"

                    Layout.fillWidth: true
                    implicitHeight: text.implicitHeight + (command ? 16 : 0)
                    radius: 6
                    color: command ? Theme.controlBackground : "transparent"
                    border.color: command ? Theme.separator : "transparent"

                    TextEdit {
                        id: text

                        objectName: "helpBlock" + block.index
                        anchors.fill: parent
                        anchors.margins: block.command ? 8 : 0
                        text: block.modelData.text
                        textFormat: TextEdit.PlainText
                        wrapMode: block.command ? TextEdit.WrapAnywhere : TextEdit.Wrap
                        readOnly: true
                        selectByMouse: true
                        font.family: block.command ? "monospace" : bodyFont.font.family
                        font.pixelSize: Theme.bodySize
                        color: Theme.label
                        selectionColor: Theme.link
                    }
                }
            }
            Item {
                implicitHeight: 8
            }
        }
    }
    RowLayout {
        id: footer

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16

        Item {
            Layout.fillWidth: true
        }
        PushButton {
            objectName: "closeButton"
            text: view.model.closeTitle
            onClicked: view.model.dismiss()
        }
    }
}
