pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Wordlark
import Wordlark.Models

// The program's menu inside the main window, for desktops that show no tray icon: the tray menu's rows, with
// the texts as disabled lines and the separators as thin rules. The arrow keys move between the items.
Menu {
    id: menu

    required property MenuModel model
    // The widest row, so that the previews of the last results fit.
    property real widestRow: 0

    function measure() {
        let widest = 0;
        for (let index = 0; index < count; ++index)
            widest = Math.max(widest, itemAt(index).implicitWidth);
        widestRow = widest;
    }

    width: Math.max(220, widestRow + leftPadding + rightPadding)
    padding: 5
    onAboutToShow: measure()

    background: Rectangle {
        radius: 8
        color: Theme.controlBackground
        border.color: Theme.separator
    }

    Instantiator {
        model: menu.model.rows

        delegate: WindowMenuRow {}
        onObjectAdded: (index, object) => {
            menu.insertItem(index, object);
            menu.measure();
        }
        onObjectRemoved: (index, object) => {
            menu.removeItem(object);
            menu.measure();
        }
    }

    // One row of the menu: an item that carries out its action, a line of text, or a separator.
    component WindowMenuRow: MenuItem {
        id: row

        required property var modelData
        readonly property bool isItem: modelData.kind === "item"
        readonly property bool isSeparator: modelData.kind === "separator"

        objectName: isItem ? "windowMenu:" + modelData.action : "windowMenu:" + modelData.kind
        text: modelData.text
        enabled: isItem
        implicitWidth: isSeparator ? 0 : implicitContentWidth + leftPadding + rightPadding
        implicitHeight: isSeparator ? 9 : implicitContentHeight + topPadding + bottomPadding
        leftPadding: 10
        rightPadding: 10
        topPadding: 5
        bottomPadding: 5
        onTriggered: menu.model.choose(row.modelData.action)
        Accessible.role: isSeparator ? Accessible.Separator : Accessible.MenuItem
        Accessible.name: text

        background: Item {
            Rectangle {
                anchors.fill: parent
                visible: row.isItem && (row.highlighted || row.hovered)
                radius: 4
                color: Theme.faded(Theme.link, 0.18)
            }
            Rectangle {
                visible: row.isSeparator
                anchors.verticalCenter: parent.verticalCenter
                x: row.leftPadding
                width: parent.width - row.leftPadding - row.rightPadding
                height: 1
                color: Theme.separator
            }
        }
        contentItem: RowLayout {
            visible: !row.isSeparator
            spacing: 24

            Text {
                Layout.fillWidth: true
                text: row.text
                textFormat: Text.PlainText
                font.pixelSize: Theme.bodySize
                color: row.isItem ? Theme.label : Theme.secondaryLabel
            }
            Text {
                visible: row.modelData.shortcut !== ""
                text: row.modelData.shortcut
                textFormat: Text.PlainText
                font.pixelSize: Theme.bodySize
                color: Theme.tertiaryLabel
            }
        }
    }
}
