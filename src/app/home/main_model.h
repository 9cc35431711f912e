#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace wordlark {

// Which section the main window shows; it outlives the window being closed and reopened.
class MainModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")
    Q_PROPERTY(Section section READ section WRITE setSection NOTIFY sectionChanged)

public:
    enum class Section { home, history, vocabulary, settings };
    Q_ENUM(Section)

    using QObject::QObject;

    Section section() const { return section_; }
    void setSection(Section section);
    // The home's link to the whole history.
    Q_INVOKABLE void openHistory() { setSection(Section::history); }

signals:
    void sectionChanged();

private:
    Section section_ = Section::home;
};

} // namespace wordlark
