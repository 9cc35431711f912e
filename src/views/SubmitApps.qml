pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Wordlark
import Wordlark.Models

// The applications that get Enter after a paste, each with "빼기", and the button that adds one
// (`addAsked`).
ColumnLayout {
    id: apps

    required property SetupModel setup

    signal addAsked

    spacing: 8

    Text {
        Layout.fillWidth: true
        text: Texts.submitAppsNote
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: Theme.captionSize
        color: Theme.secondaryLabel
    }
    Repeater {
        model: apps.setup.submitAppList

        delegate: RowLayout {
            id: app

            required property string identifier
            required property string name

            objectName: "submitApp:" + identifier
            Layout.fillWidth: true
            spacing: 8

            Text {
                objectName: "submitAppName:" + app.identifier
                Layout.fillWidth: true
                text: app.name
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: Theme.bodySize
                color: Theme.label
            }
            LinkButton {
                objectName: "removeSubmitApp:" + app.identifier
                text: Texts.removeSubmitApp
                onClicked: apps.setup.removeSubmitAppId(app.identifier)
            }
        }
    }
    PushButton {
        objectName: "addSubmitApp"
        text: Texts.addSubmitApp
        onClicked: apps.addAsked()
    }
}
