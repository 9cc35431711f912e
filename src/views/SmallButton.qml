import QtQuick
import Wordlark

// A push button of the small control size, for actions inside cards: as wide as its text.
PushButton {
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    font.pixelSize: Theme.captionSize + 1
    topPadding: 3
    bottomPadding: 3
    leftPadding: 9
    rightPadding: 9
}
