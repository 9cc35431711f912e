import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Wordlark

// A warning row on the system orange: the warning symbol, the text and, when `actionTitle` is set, a button
// that runs `perform`.
Control {
    id: callout

    property string text
    property string actionTitle

    signal perform

    padding: 14

    background: Rectangle {
        radius: 14
        color: Theme.faded(Theme.systemOrange, 0.14)
    }
    contentItem: RowLayout {
        spacing: 10

        Symbol {
            name: "exclamationmark.triangle.fill"
            color: Theme.systemOrange
            size: Theme.bodySize + 2
        }
        Text {
            objectName: "calloutText"
            Layout.fillWidth: true
            text: callout.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: Theme.bodySize
            color: Theme.label
        }
        PushButton {
            objectName: "calloutAction"
            visible: callout.actionTitle !== ""
            text: callout.actionTitle
            onClicked: callout.perform()
        }
    }
}
