#pragma once

#include "app/common/row_list_model.h"
#include "app/setup/login_item_model.h"
#include "app/setup/setup_model.h"
#include "app/setup/setup_texts.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <string>
#include <vector>

namespace wordlark {

// One key row of the settings screen; "provider" is the index the setup model's key operations take.
struct KeyRow {
    SummaryProvider provider;
    std::string title;
    std::string detail;
    bool saved = false;
    std::string draft;
    std::string placeholder;
    std::string removeQuestion;

    bool operator==(const KeyRow&) const = default;
};

// The key rows, in provider order: "provider", "title", "detail", "saved", "draft", "placeholder" and
// "removeQuestion".
class SetupKeyRowList : public wordlark::RowList<KeyRow, &KeyRow::provider> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the settings screen")

public:
    enum Role {
        providerRole = Qt::UserRole + 1,
        titleRole,
        detailRole,
        savedRole,
        draftRole,
        placeholderRole,
        removeQuestionRole
    };

    using RowList::RowList;

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
};

// The model picker's items: "name", its provider's heading "group", and "opensGroup" on the first item
// under each heading.
class ModelChoiceList : public wordlark::RowList<SetupTexts::ModelChoice, &SetupTexts::ModelChoice::model> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the settings screen")

public:
    enum Role { nameRole = Qt::UserRole + 1, groupRole, opensGroupRole };

    explicit ModelChoiceList(QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
};

// What the settings screen shows of the setup and launch-at-login models, and the actions of its buttons.
// Made by the screen, which sets both models.
class SetupScreen : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(wordlark::SetupModel* setup READ setup WRITE setSetup NOTIFY changed)
    Q_PROPERTY(wordlark::LoginItemModel* loginItem READ loginItem WRITE setLoginItem NOTIFY changed)

    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    // The microphone row's mark; the microphone check shows only while it is set.
    Q_PROPERTY(bool microphoneGranted READ microphoneGranted NOTIFY changed)
    // Each permission row ends in a status text, or in a button with that title when it `needsFix`.
    Q_PROPERTY(QString microphoneTrailing READ microphoneTrailing NOTIFY changed)
    Q_PROPERTY(bool microphoneNeedsFix READ microphoneNeedsFix NOTIFY changed)
    Q_PROPERTY(QString fnDetectionTrailing READ fnDetectionTrailing NOTIFY changed)
    Q_PROPERTY(bool fnDetectionNeedsFix READ fnDetectionNeedsFix NOTIFY changed)
    // The row about freeing fn shows only where the system has such a setting.
    Q_PROPERTY(bool showsFnKeyRow READ showsFnKeyRow CONSTANT)
    Q_PROPERTY(QString fnKeyTrailing READ fnKeyTrailing NOTIFY changed)
    Q_PROPERTY(bool fnKeyNeedsFix READ fnKeyNeedsFix NOTIFY changed)

    Q_PROPERTY(wordlark::SetupKeyRowList* keyRows READ keyRows CONSTANT)
    Q_PROPERTY(QString removeKeyMessage READ removeKeyMessage CONSTANT)

    Q_PROPERTY(wordlark::ModelChoiceList* modelChoices READ modelChoices CONSTANT)
    // The row of the chosen model in modelChoices; setting it chooses that model.
    Q_PROPERTY(int modelIndex READ modelIndex WRITE setModelIndex NOTIFY changed)
    Q_PROPERTY(QStringList billingChoices READ billingChoices CONSTANT)
    // The row of the chosen billing in billingChoices; setting it chooses that billing.
    Q_PROPERTY(int billingIndex READ billingIndex WRITE setBillingIndex NOTIFY changed)
    Q_PROPERTY(QString billingDescription READ billingDescription NOTIFY changed)

    Q_PROPERTY(QString pasteDetail READ pasteDetail NOTIFY changed)
    Q_PROPERTY(bool pasteNeedsAccessibility READ pasteNeedsAccessibility NOTIFY changed)
    Q_PROPERTY(QString loginDetail READ loginDetail NOTIFY changed)

public:
    explicit SetupScreen(QObject* parent = nullptr);

    SetupModel* setup() const { return setup_; }
    void setSetup(SetupModel* setup);
    LoginItemModel* loginItem() const { return loginItem_; }
    void setLoginItem(LoginItemModel* loginItem);

    QString subtitle() const { return shown_.subtitle; }
    bool microphoneGranted() const { return shown_.microphoneGranted; }
    QString microphoneTrailing() const { return QString::fromStdString(shown_.microphone.text); }
    bool microphoneNeedsFix() const { return shown_.microphone.fix != SetupTexts::Fix::none; }
    QString fnDetectionTrailing() const { return QString::fromStdString(shown_.fnDetection.text); }
    bool fnDetectionNeedsFix() const { return shown_.fnDetection.fix != SetupTexts::Fix::none; }
    static bool showsFnKeyRow() { return SetupTexts::showsFnKeyRow(thisSystem); }
    QString fnKeyTrailing() const { return QString::fromStdString(shown_.fnKey.text); }
    bool fnKeyNeedsFix() const { return shown_.fnKey.fix != SetupTexts::Fix::none; }

    SetupKeyRowList* keyRows() { return &keyRows_; }
    static QString removeKeyMessage();

    ModelChoiceList* modelChoices() { return &modelChoices_; }
    int modelIndex() const { return shown_.modelIndex; }
    void setModelIndex(int index);
    static QStringList billingChoices();
    int billingIndex() const { return shown_.billingIndex; }
    void setBillingIndex(int index);
    QString billingDescription() const { return shown_.billingDescription; }

    QString pasteDetail() const { return shown_.pasteDetail; }
    bool pasteNeedsAccessibility() const { return shown_.pasteNeedsAccessibility; }
    QString loginDetail() const { return shown_.loginDetail; }

    // The buttons of the permission rows: each runs its row's fix (none while the permission is in place).
    Q_INVOKABLE void fixMicrophone();
    Q_INVOKABLE void fixFnDetection();
    Q_INVOKABLE void fixFnKey();

signals:
    void changed();

private:
    struct Shown {
        QString subtitle;
        bool microphoneGranted = false;
        SetupTexts::Trailing microphone;
        SetupTexts::Trailing fnDetection;
        SetupTexts::Trailing fnKey;
        int modelIndex = -1;
        int billingIndex = -1;
        QString billingDescription;
        QString pasteDetail;
        bool pasteNeedsAccessibility = false;
        QString loginDetail;

        bool operator==(const Shown&) const = default;
    };

    // Notifies when something shown changed; recompute only reads the sources, telling whether it did.
    void update();
    bool recompute();
    void perform(SetupTexts::Fix fix);

    QPointer<SetupModel> setup_;
    QPointer<LoginItemModel> loginItem_;
    SetupKeyRowList keyRows_;
    ModelChoiceList modelChoices_;
    Shown shown_;
};

} // namespace wordlark
