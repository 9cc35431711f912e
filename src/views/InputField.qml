import QtQuick
import QtQuick.Controls
import Wordlark

// A text field drawn from the theme: the text on a soft fill with a hairline border, which turns to the
// accent colour with a focus ring while the field has the keyboard's focus.
TextField {
    id: field

    leftPadding: 8
    rightPadding: 8
    topPadding: 5
    bottomPadding: 5
    font.pixelSize: Theme.bodySize
    color: Theme.label
    placeholderTextColor: Theme.tertiaryLabel
    selectionColor: Theme.faded(Theme.link, 0.35)
    selectedTextColor: Theme.label

    background: Rectangle {
        implicitWidth: 120
        implicitHeight: 26
        radius: 6
        color: Theme.faded(Theme.label, 0.04)
        border.width: 1
        border.color: field.activeFocus ? Theme.accent : Theme.separator

        FocusRing {
            targetRadius: 6
            visible: field.activeFocus
        }
    }
}
