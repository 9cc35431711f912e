#pragma once

#include "platform/log.h"

#include <QString>
#include <QVariant>
#include <memory>

namespace wordlark {

// The user's settings: plain keys whose values keep the type they were stored with (bool, qint64, double,
// QString, QVariantList of values), so that readers can tell a stored Boolean from the text "true".
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // An invalid QVariant when the key was never stored.
    virtual QVariant value(const QString& key) const = 0;
    virtual bool contains(const QString& key) const = 0;
    // Both write to disk before returning. A failed write is logged; the value stays in effect for this run.
    virtual void setValue(const QString& key, const QVariant& value) = 0;
    virtual void remove(const QString& key) = 0;
};

// Settings kept as a JSON object in `filePath`. A file that is not a JSON object is renamed aside
// ("<name>-unreadable-<seconds since 1970>.json") before anything is written, so it is never overwritten.
// Failed writes are logged with the category "setup"; `log` must outlive the store.
std::unique_ptr<SettingsStore> makeSettingsStore(const QString& filePath, Log& log);

} // namespace wordlark
