#pragma once

#include "platform/audio_device.h"

#include <QObject>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <vector>

namespace wordlark {

// The capture devices of the system, in the system's order, and the default one.
class AudioInputsPort : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual std::vector<AudioInput> all() const = 0;
    virtual std::optional<AudioInput> defaultInput() const = 0;

signals:
    // The list or the default changed (a device plugged in or out).
    void changed();
};

class MicrophoneAccessPort {
public:
    virtual ~MicrophoneAccessPort() = default;
    virtual MicrophoneAccess current() const = 0;
    // Answers at once when the user decided before; may ask the user otherwise.
    virtual QCoro::Task<MicrophoneAccess> request() = 0;
};

} // namespace wordlark
