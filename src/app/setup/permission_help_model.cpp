/*
 * Turns the current help topic into a title and a list of blocks that QML can read. Nothing is
 * cached: both are built from topic_ at each read, so topicChanged() is what makes bindings fetch
 * them again.
 */
#include "app/setup/permission_help_model.h"

#include "app/setup/permission_help_texts.h"

#include <QVariantMap>

namespace wordlark {

PermissionHelpModel::PermissionHelpModel(QObject* parent) : QObject(parent) {}

void PermissionHelpModel::setTopic(PermissionHelp topic) {
    // Setting the same topic again emits nothing, so bindings are not rebuilt.
    if (topic == topic_) {
        return;
    }
    topic_ = topic;
    emit topicChanged();
}

QString PermissionHelpModel::title() const {
    return QString::fromStdString(PermissionHelpTexts::title(topic_));
}

QVariantList PermissionHelpModel::blocks() const {
    QVariantList list;
    for (const auto& block : PermissionHelpTexts::blocks(topic_)) {
        const bool command = block.kind == PermissionHelpTexts::Block::Kind::command;
        list.append(QVariantMap{
            {QStringLiteral("kind"), command ? QStringLiteral("command") : QStringLiteral("paragraph")},
            {QStringLiteral("text"), QString::fromStdString(block.text)}});
    }
    return list;
}

QString PermissionHelpModel::closeTitle() {
    return QString::fromStdString(std::string(PermissionHelpTexts::closeTitle));
}

// Only announces the wish to close; topic_ keeps its value.
void PermissionHelpModel::dismiss() {
    emit dismissed();
}

} // namespace wordlark
