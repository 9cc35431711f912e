#pragma once

#include "app/common/row_list_model.h"
#include "app/common/user_settings.h"
#include "app/setup/speech_model_texts.h"
#include "platform/settings_store.h"
#include "transcription/speech_model_catalogue.h"
#include "transcription/speech_model_downloads.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <map>
#include <string>

namespace wordlark {

// The catalogue's models for the speech model picker: "name", "detail" (size, default, installed or the
// download's percent) and "installed".
class SpeechModelChoiceList
    : public wordlark::RowList<SpeechModelTexts::Choice, &SpeechModelTexts::Choice::name> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the speech model model")

public:
    enum Role { nameRole = Qt::UserRole + 1, detailRole, installedRole };

    using RowList::RowList;

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
};

// The speech model the user chose ("speechModel"), whether it is installed or on its way, and the
// operations on it, over the downloads of the models folder. Main thread only.
class SpeechModelModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")
    Q_PROPERTY(QString chosen READ chosen NOTIFY changed)
    // The row of the chosen model in `choices`; setting it chooses that model.
    Q_PROPERTY(int chosenIndex READ chosenIndex WRITE setChosenIndex NOTIFY changed)
    Q_PROPERTY(wordlark::SpeechModelChoiceList* choices READ choices CONSTANT)
    Q_PROPERTY(bool installed READ installed NOTIFY changed)
    Q_PROPERTY(bool downloading READ downloading NOTIFY changed)
    // The chosen model's download: how much has arrived (0 to 1), and the line with the sizes.
    Q_PROPERTY(qreal progress READ progress NOTIFY changed)
    Q_PROPERTY(QString progressText READ progressText NOTIFY changed)
    // The line about the chosen model under its row.
    Q_PROPERTY(QString statusLine READ statusLine NOTIFY changed)
    // Why the last download or removal of the chosen model failed; empty when it did not.
    Q_PROPERTY(QString failure READ failure NOTIFY changed)
    Q_PROPERTY(QString downloadTitle READ downloadTitle NOTIFY changed)
    Q_PROPERTY(QString cancelTitle READ cancelTitle CONSTANT)
    Q_PROPERTY(QString removeTitle READ removeTitle CONSTANT)
    Q_PROPERTY(QString removeQuestion READ removeQuestion NOTIFY changed)
    Q_PROPERTY(QString removeMessage READ removeMessage NOTIFY changed)

public:
    SpeechModelModel(SpeechModelDownloads& downloads, SettingsStore& settings, QObject* parent = nullptr);

    // The chosen model; the default one when the setting names none of the catalogue.
    const SpeechModelInfo& chosenModel() const;
    // Whether a dictation can be heard, for the home screen and the onboarding. A user's own whisper-cli
    // needs no model, so it is always ready.
    SpeechModelTexts::Status status() const { return shown_.status; }

    QString chosen() const { return shown_.chosen; }
    int chosenIndex() const { return shown_.chosenIndex; }
    void setChosenIndex(int index);
    SpeechModelChoiceList* choices() { return &choices_; }
    bool installed() const { return shown_.installed; }
    bool downloading() const { return shown_.downloading; }
    qreal progress() const { return shown_.progress; }
    QString progressText() const { return shown_.progressText; }
    QString statusLine() const { return shown_.statusLine; }
    QString failure() const { return shown_.failure; }
    QString downloadTitle() const { return shown_.downloadTitle; }
    static QString cancelTitle();
    static QString removeTitle();
    QString removeQuestion() const { return shown_.removeQuestion; }
    QString removeMessage() const { return shown_.removeMessage; }

    // Makes the model of that catalogue name the chosen one and stores it; other names are ignored. A
    // download of the model chosen before goes on.
    Q_INVOKABLE void choose(const QString& name);
    // Starts the chosen model's download, forgetting its last failure.
    Q_INVOKABLE void download();
    Q_INVOKABLE void cancel();
    // Deletes the chosen model's file.
    Q_INVOKABLE void remove();
    // The first run's early start: downloads the chosen model when no model is installed or on its way.
    void downloadIfNoneInstalled();
    // Looks at the models folder and the settings again, for a model file put there by other means.
    void refresh();

signals:
    void changed();

private:
    struct Shown {
        QString chosen;
        int chosenIndex = -1;
        bool installed = false;
        bool downloading = false;
        qreal progress = 0;
        QString progressText;
        QString statusLine;
        QString failure;
        QString downloadTitle;
        QString removeQuestion;
        QString removeMessage;
        SpeechModelTexts::Status status;

        bool operator==(const Shown&) const = default;
    };

    void update();
    void keepFailure(const QString& name, const QString& message);
    void forgetFailure(const QString& name);

    SpeechModelDownloads& downloads_;
    UserSettings settings_;
    // The last failure of each model's download or removal, by catalogue name.
    std::map<std::string, std::string, std::less<>> failures_;
    SpeechModelChoiceList choices_;
    Shown shown_;
};

} // namespace wordlark
