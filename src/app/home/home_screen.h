#pragma once

#include "app/dictation/recording_model.h"
#include "app/home/home_texts.h"
#include "app/home/main_model.h"
#include "app/setup/dictation_key_model.h"
#include "app/setup/setup_model.h"
#include "app/setup/speech_model_model.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <string>
#include <vector>

namespace wordlark {

// What the home screen shows, derived from the dictation and the settings: the hero card's texts and wave,
// the callout, and the model line with its menu. Made by the home view over the models it is given. Each
// group has its own signal, emitted only when its values change, so that the twenty level updates a second
// do not rebuild the menu.
class HomeScreen : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(wordlark::MainModel* main READ main WRITE setMain NOTIFY sourcesChanged)
    Q_PROPERTY(wordlark::RecordingModel* recording READ recording WRITE setRecording NOTIFY sourcesChanged)
    Q_PROPERTY(wordlark::SetupModel* setup READ setup WRITE setSetup NOTIFY sourcesChanged)
    Q_PROPERTY(wordlark::SpeechModelModel* speech READ speech WRITE setSpeech NOTIFY sourcesChanged)
    // The dictation key the texts and the key cap name; fn while none is given.
    Q_PROPERTY(wordlark::DictationKeyModel* dictationKey READ dictationKey WRITE setDictationKey NOTIFY
                   sourcesChanged)
    Q_PROPERTY(QString keyCapLabel READ keyCapLabel NOTIFY textsChanged)
    Q_PROPERTY(QString title READ title NOTIFY textsChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY textsChanged)
    Q_PROPERTY(bool hasCallout READ hasCallout NOTIFY textsChanged)
    Q_PROPERTY(QString calloutText READ calloutText NOTIFY textsChanged)
    // Empty when the callout has no action.
    Q_PROPERTY(QString calloutAction READ calloutAction NOTIFY textsChanged)
    Q_PROPERTY(QList<qreal> waveLevels READ waveLevels NOTIFY waveChanged)
    Q_PROPERTY(QString modelLine READ modelLine NOTIFY menuChanged)
    // One map per provider: "title" and "items", a list of maps with "title", "model" (the index to give
    // chooseModel) and "checked".
    Q_PROPERTY(QVariantList modelSections READ modelSections NOTIFY menuChanged)
    Q_PROPERTY(bool offChecked READ offChecked NOTIFY menuChanged)
    Q_PROPERTY(QString offTitle READ offTitle CONSTANT)

public:
    explicit HomeScreen(QObject* parent = nullptr);

    MainModel* main() const { return main_; }
    RecordingModel* recording() const { return recording_; }
    SetupModel* setup() const { return setup_; }
    SpeechModelModel* speech() const { return speech_; }
    void setMain(MainModel* model);
    void setRecording(RecordingModel* model);
    void setSetup(SetupModel* model);
    void setSpeech(SpeechModelModel* model);
    DictationKeyModel* dictationKey() const { return dictationKey_; }
    void setDictationKey(DictationKeyModel* model);
    QString keyCapLabel() const { return QString::fromStdString(DictationKey::displayName(key_)); }

    QString title() const { return QString::fromStdString(title_); }
    QString subtitle() const { return QString::fromStdString(subtitle_); }
    bool hasCallout() const { return callout_.has_value(); }
    QString calloutText() const;
    QString calloutAction() const;
    QList<qreal> waveLevels() const { return {wave_.begin(), wave_.end()}; }
    QString modelLine() const { return QString::fromStdString(modelLine_); }
    QVariantList modelSections() const;
    bool offChecked() const { return menu_.offChecked; }
    static QString offTitle();

    // Makes `model` (an index of SummaryModel) the polishing model and turns polishing on.
    Q_INVOKABLE void chooseModel(int model);
    Q_INVOKABLE void turnPolishingOff();
    // The callout's action: the settings section.
    Q_INVOKABLE void performCallout();

signals:
    void sourcesChanged();
    void textsChanged();
    void waveChanged();
    void menuChanged();

private:
    void refresh();

    QPointer<MainModel> main_;
    QPointer<RecordingModel> recording_;
    QPointer<SetupModel> setup_;
    QPointer<SpeechModelModel> speech_;
    QPointer<DictationKeyModel> dictationKey_;
    std::string key_{DictationKey::defaultKey};

    std::string title_;
    std::string subtitle_;
    std::optional<HomeTexts::Callout> callout_;
    std::vector<float> wave_;
    std::string modelLine_;
    HomeTexts::ModelMenu menu_;
};

} // namespace wordlark
