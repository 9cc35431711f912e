import QtQuick
import QtQuick.Layouts
import Wordlark
import Wordlark.Models

// A provider's API key in the settings: a saved key shows its check mark and "지우기" (which asks first,
// through `removeAsked`); otherwise a password field and "넣기" (Return saves too). A row of the setup
// screen's key rows; rows after the first have a divider above.
ColumnLayout {
    id: key

    required property SetupModel setup
    required property int index
    required property int provider
    required property string title
    required property string detail
    required property bool saved
    required property string draft
    required property string placeholder
    required property string removeQuestion

    signal removeAsked(int provider, string question)

    spacing: 0

    RowDivider {
        visible: key.index > 0
    }
    SetupRow {
        objectName: "keyRow:" + key.provider
        Layout.fillWidth: true
        marked: true
        done: key.saved
        title: key.title
        detail: key.detail

        PushButton {
            objectName: "removeKey:" + key.provider
            visible: key.saved
            text: Texts.remove
            onClicked: key.removeAsked(key.provider, key.removeQuestion)
        }
        InputField {
            objectName: "keyField:" + key.provider
            visible: !key.saved
            Layout.preferredWidth: 130
            echoMode: TextInput.Password
            placeholderText: key.placeholder
            text: key.draft
            onTextEdited: key.setup.setKeyDraftOf(key.provider, text)
            onAccepted: key.setup.saveKeyOf(key.provider)
            Accessible.name: key.title
        }
        PushButton {
            objectName: "saveKey:" + key.provider
            visible: !key.saved
            text: Texts.saveKey
            onClicked: key.setup.saveKeyOf(key.provider)
        }
    }
}
