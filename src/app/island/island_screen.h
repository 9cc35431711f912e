#pragma once

#include "app/dictation/recording_model.h"
#include "app/island/island_layout.h"
#include "app/island/island_model.h"
#include "app/island/island_texts.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace wordlark {

// What the island view shows, from the dictation's phase and the island's card: the stage, the shape and
// sizes for it, the recording bar's time and levels, and the card's lines. Made by the island view.
class IslandScreen : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(wordlark::RecordingModel* recording READ recording WRITE setRecording NOTIFY changed)
    Q_PROPERTY(wordlark::IslandModel* model READ model WRITE setModel NOTIFY changed)
    Q_PROPERTY(qreal notchWidth READ notchWidth WRITE setNotchWidth NOTIFY changed)
    Q_PROPERTY(qreal notchHeight READ notchHeight WRITE setNotchHeight NOTIFY changed)
    // While true the island is drawn as hidden whatever happens: a view made in a new window starts so, and
    // grows into its stage when this turns false.
    Q_PROPERTY(bool appearing READ appearing WRITE setAppearing NOTIFY changed)

    // "hidden", "recording", "finishing" or "result".
    Q_PROPERTY(QString stage READ stageName NOTIFY changed)
    // The island's width in the bar stages; the card is `cardWidth` wide and as high as its content.
    Q_PROPERTY(qreal barWidth READ barWidth NOTIFY changed)
    Q_PROPERTY(qreal barHeight READ barHeight NOTIFY changed)
    Q_PROPERTY(qreal cardWidth READ cardWidth CONSTANT)
    Q_PROPERTY(qreal slotWidth READ slotWidth CONSTANT)
    Q_PROPERTY(qreal gap READ gap NOTIFY changed)
    Q_PROPERTY(qreal ear READ ear NOTIFY changed)
    Q_PROPERTY(qreal radius READ radius NOTIFY changed)
    Q_PROPERTY(qreal topRadius READ topRadius NOTIFY changed)
    Q_PROPERTY(qreal opacity READ opacity NOTIFY changed)
    Q_PROPERTY(qreal scale READ scale NOTIFY changed)
    Q_PROPERTY(qreal topInset READ topInset NOTIFY changed)

    Q_PROPERTY(QString elapsed READ elapsed NOTIFY changed)
    Q_PROPERTY(QList<qreal> levels READ levels NOTIFY changed)
    // The bar's name for screen readers, empty without a bar.
    Q_PROPERTY(QString accessibleName READ accessibleName NOTIFY changed)

    // The card's lines; they stay after the card is dismissed, so that it fades out as it was.
    Q_PROPERTY(QString cardText READ cardText NOTIFY changed)
    Q_PROPERTY(bool delivered READ delivered NOTIFY changed)
    Q_PROPERTY(bool checkMark READ checkMark NOTIFY changed)
    Q_PROPERTY(QString caption READ caption NOTIFY changed)
    Q_PROPERTY(QString noteLine READ noteLine NOTIFY changed)
    Q_PROPERTY(QString closeLabel READ closeLabel CONSTANT)

public:
    explicit IslandScreen(QObject* parent = nullptr);

    RecordingModel* recording() const { return recording_; }
    void setRecording(RecordingModel* recording);
    IslandModel* model() const { return model_; }
    void setModel(IslandModel* model);
    qreal notchWidth() const { return notch_.width; }
    void setNotchWidth(qreal width);
    qreal notchHeight() const { return notch_.height; }
    void setNotchHeight(qreal height);
    bool appearing() const { return appearing_; }
    void setAppearing(bool appearing);

    IslandStage stage() const;
    QString stageName() const;
    qreal barWidth() const;
    qreal barHeight() const { return IslandLayout::barHeight(notch_); }
    static qreal cardWidth() { return IslandLayout::resultWidth; }
    static qreal slotWidth() { return IslandLayout::slotWidth; }
    qreal gap() const { return IslandLayout::gap(notch_); }
    qreal ear() const { return IslandLayout::shape(stage(), notch_).ear; }
    qreal radius() const { return IslandLayout::shape(stage(), notch_).radius; }
    qreal topRadius() const { return IslandLayout::shape(stage(), notch_).topRadius; }
    qreal opacity() const { return IslandLayout::opacity(stage()); }
    qreal scale() const { return IslandLayout::scale(stage()); }
    qreal topInset() const { return IslandLayout::resultTopInset(notch_); }

    QString elapsed() const;
    QList<qreal> levels() const;
    QString accessibleName() const;

    QString cardText() const { return QString::fromStdString(card_.text); }
    bool delivered() const { return card_.delivered; }
    bool checkMark() const { return card_.checkMark; }
    QString caption() const { return QString::fromStdString(card_.caption); }
    QString noteLine() const { return QString::fromStdString(card_.noteLine); }
    static QString closeLabel() { return QString::fromUtf8(IslandTexts::closeLabel); }

    // The pointer entered (true) or left (false) the island.
    Q_INVOKABLE void setHovering(bool hovering);
    // The card's close button.
    Q_INVOKABLE void close();

signals:
    void changed();

private:
    void refresh();

    QPointer<RecordingModel> recording_;
    QPointer<IslandModel> model_;
    IslandLayout::Size notch_;
    bool appearing_ = false;
    IslandTexts::Card card_;
};

} // namespace wordlark
