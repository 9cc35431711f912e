import QtQuick
import QtQuick.Layouts
import Wordlark

// A permission's state: a check mark and what is allowed once done, otherwise an empty circle, what to do
// and a button that does it. Items declared inside show under the row.
Card {
    id: card

    property bool done
    // The done label once done, the instruction until then.
    property string text
    // The status symbol's accessibility label.
    property string status
    // Empty when there is no button.
    property string actionTitle
    default property alias extra: column.data

    signal action

    padding: 16

    contentItem: column

    ColumnLayout {
        id: column

        spacing: 14

        RowLayout {
            Layout.fillWidth: true
            spacing: 12

            Symbol {
                objectName: "cardStatus"
                name: card.done ? "checkmark.circle.fill" : "circle"
                size: Theme.title2Size
                color: card.done ? Theme.systemGreen : Theme.faded(Theme.secondaryLabel, 0.5)
                Accessible.ignored: false
                Accessible.role: Accessible.Graphic
                Accessible.name: card.status
            }
            Text {
                objectName: "cardText"
                Layout.fillWidth: true
                text: card.text
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: Theme.bodySize
                font.weight: card.done ? Font.DemiBold : Font.Normal
                color: Theme.label
            }
            Item {
                Layout.minimumWidth: 8
            }
            OnboardingButton {
                objectName: "cardAction"
                visible: card.actionTitle !== ""
                text: card.actionTitle
                onClicked: card.action()
            }
        }
    }
}
