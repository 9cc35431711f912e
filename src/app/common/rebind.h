#pragma once

#include <QObject>
#include <QPointer>
#include <initializer_list>

namespace wordlark {

// Points a presenter's `source` at `model`: every signal of the model it held stops reaching `receiver`,
// and each of `changes` of the new one calls `update`. False, with nothing done, when `model` is the one
// already held, so the caller refreshes and notifies only after a real change.
template <typename Model, typename Receiver>
bool rebind(QPointer<Model>& source, Model* model, Receiver* receiver, void (Receiver::*update)(),
            std::initializer_list<void (Model::*)()> changes) {
    if (source == model) {
        return false;
    }
    if (source) {
        QObject::disconnect(source, nullptr, receiver, nullptr);
    }
    source = model;
    if (model != nullptr) {
        for (const auto change : changes) {
            QObject::connect(model, change, receiver, update);
        }
    }
    return true;
}

} // namespace wordlark
