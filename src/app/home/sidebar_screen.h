#pragma once

#include "app/dictation/recording_model.h"
#include "app/home/home_texts.h"
#include "app/home/main_model.h"
#include "app/setup/setup_model.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace wordlark {

// What the main window's sidebar shows: the selected section and the readiness line at its foot. Made by
// the sidebar over the models it is given.
class SidebarScreen : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(wordlark::MainModel* main READ main WRITE setMain NOTIFY sourcesChanged)
    Q_PROPERTY(wordlark::RecordingModel* recording READ recording WRITE setRecording NOTIFY sourcesChanged)
    Q_PROPERTY(wordlark::SetupModel* setup READ setup WRITE setSetup NOTIFY sourcesChanged)
    // The selected row: the index of MainModel::Section.
    Q_PROPERTY(int section READ section NOTIFY changed)
    Q_PROPERTY(Dot footerDot READ footerDot NOTIFY changed)
    Q_PROPERTY(QString footerCaption READ footerCaption NOTIFY changed)

public:
    // QML reads only capitalised enum values.
    enum class Dot { Yellow, Orange, Green };
    Q_ENUM(Dot)

    explicit SidebarScreen(QObject* parent = nullptr);

    MainModel* main() const { return main_; }
    RecordingModel* recording() const { return recording_; }
    SetupModel* setup() const { return setup_; }
    void setMain(MainModel* model);
    void setRecording(RecordingModel* model);
    void setSetup(SetupModel* model);

    int section() const;
    Dot footerDot() const;
    QString footerCaption() const { return QString::fromStdString(footer_.caption); }

    // Shows the section of that row; any other number is ignored.
    Q_INVOKABLE void select(int section);

signals:
    void sourcesChanged();
    void changed();

private:
    void refresh();

    QPointer<MainModel> main_;
    QPointer<RecordingModel> recording_;
    QPointer<SetupModel> setup_;
    HomeTexts::Footer footer_;
};

} // namespace wordlark
