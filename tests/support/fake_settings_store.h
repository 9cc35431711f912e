#pragma once

#include "platform/settings_store.h"

#include <QVariantMap>

namespace wordlark::fakes {

// Settings in memory; `values` may be filled with any types to play a hand-edited or older store.
class FakeSettingsStore final : public SettingsStore {
public:
    QVariant value(const QString& key) const override { return values.value(key); }
    bool contains(const QString& key) const override { return values.contains(key); }
    void setValue(const QString& key, const QVariant& value) override {
        ++writes;
        values.insert(key, value);
    }
    void remove(const QString& key) override {
        ++writes;
        values.remove(key);
    }

    QVariantMap values;
    int writes = 0;
};

} // namespace wordlark::fakes
