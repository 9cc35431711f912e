pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Wordlark
import Wordlark.Models

// A modal list of the installed applications; "고르기" adds the chosen one to those that get Enter after a
// paste, "취소" changes nothing. Read the applications before opening it.
Dialog {
    id: chooser

    required property SetupModel setup
    // The identifier of the application picked in the list; empty until one is.
    property string chosen

    modal: true
    anchors.centerIn: Overlay.overlay
    width: Math.min(400, (parent ? parent.width : 400) - 40)
    height: Math.min(460, (parent ? parent.height : 460) - 40)
    padding: 20
    onAboutToShow: {
        chosen = "";
        list.currentIndex = -1;
    }

    function choose() {
        if (chosen === "")
            return;
        setup.addSubmitAppId(chosen);
        close();
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 10

        Text {
            Layout.fillWidth: true
            text: Texts.chooserTitle
            textFormat: Text.PlainText
            font.pixelSize: Theme.bodySize
            font.bold: true
            color: Theme.label
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.fillHeight: true
            radius: 6
            color: Theme.controlBackground
            border.color: Theme.separator

            ListView {
                id: list

                objectName: "applicationList"
                anchors.fill: parent
                anchors.margins: 1
                clip: true
                currentIndex: -1
                model: chooser.setup.applications
                ScrollBar.vertical: ScrollBar {
                    policy: ScrollBar.AsNeeded
                }

                delegate: PickerRow {
                    id: application

                    required property int index
                    required property string identifier
                    required property string name
                    required property string iconFile

                    objectName: "application:" + identifier
                    width: list.width
                    text: name
                    highlighted: ListView.isCurrentItem
                    contentItem: RowLayout {
                        spacing: 10

                        Image {
                            Layout.preferredWidth: 24
                            Layout.preferredHeight: 24
                            source: application.iconFile
                            sourceSize.width: 48
                            sourceSize.height: 48
                            fillMode: Image.PreserveAspectFit
                            asynchronous: true
                        }
                        Text {
                            Layout.fillWidth: true
                            text: application.name
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.pixelSize: Theme.bodySize
                            color: Theme.label
                        }
                    }
                    onClicked: {
                        list.currentIndex = index;
                        chooser.chosen = identifier;
                    }
                    onDoubleClicked: {
                        chooser.chosen = identifier;
                        chooser.choose();
                    }
                }
            }
            Text {
                objectName: "noApplications"
                anchors.centerIn: parent
                visible: list.count === 0
                text: Texts.chooserEmpty
                textFormat: Text.PlainText
                font.pixelSize: Theme.calloutSize
                color: Theme.secondaryLabel
            }
        }
        RowLayout {
            spacing: 8

            Item {
                Layout.fillWidth: true
            }
            PushButton {
                objectName: "chooserCancel"
                text: Texts.cancel
                onClicked: chooser.reject()
            }
            ProminentButton {
                objectName: "chooserConfirm"
                text: Texts.choose
                enabled: chooser.chosen !== ""
                onClicked: chooser.choose()
            }
        }
    }
}
