/*
 * Connects the menu's data to the running program. The rows are computed from the recording model
 * at each reading and handed out as maps; the action name in a map comes back through choose, is
 * looked up and ends in perform, which calls the recording model, a port or one of the callbacks.
 * In the other direction, the recording model's change signals are gathered into one queued
 * rowsChanged, which tells the view to read the rows again.
 */
#include "app/common/menu_model.h"

#include "app/dictation/delivery.h"

#include <QCoreApplication>
#include <QUrl>
#include <QVariantMap>

namespace wordlark {

namespace {

QString qString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString kindName(MenuContent::Entry::Kind kind) {
    switch (kind) {
    case MenuContent::Entry::Kind::line:
        return QStringLiteral("line");
    case MenuContent::Entry::Kind::item:
        return QStringLiteral("item");
    case MenuContent::Entry::Kind::separator:
        break;
    }
    return QStringLiteral("separator");
}

} // namespace

MenuModel::MenuModel(RecordingModel& recording, Pasteboard& pasteboard, Workspace& workspace,
                     SystemSettings& systemSettings, Actions actions, QObject* parent)
    : QObject(parent), recording_(recording), pasteboard_(pasteboard), workspace_(workspace),
      systemSettings_(systemSettings), actions_(std::move(actions)) {
    // Calling an empty std::function throws, so the gaps are filled once here and perform can call
    // each callback without a check.
    if (!actions_.open) {
        actions_.open = [](MainModel::Section) {
        };
    }
    if (!actions_.checkForUpdates) {
        actions_.checkForUpdates = [] {
        };
    }
    if (!actions_.quit) {
        actions_.quit = [] {
            QCoreApplication::quit();
        };
    }
    // One signal for each value that entries reads; a value added there needs its signal here, or
    // the rows go stale. The loop deduces a single pointer type, so the signals must share one
    // signature.
    for (const auto changed :
         {&RecordingModel::phaseChanged, &RecordingModel::problemChanged, &RecordingModel::lastSummaryChanged,
          &RecordingModel::lastTranscriptChanged, &RecordingModel::lastRecordingChanged}) {
        connect(&recording_, changed, this, &MenuModel::scheduleRowsChanged);
    }
}

std::vector<MenuContent::Entry> MenuModel::entries() const {
    // The values are matched to the fields of State by position, so their order must follow the
    // struct's. The last field, system, is left out and keeps its default, thisSystem.
    return MenuContent::entries({recording_.phase(), recording_.problem(), recording_.lastSummary(),
                                 recording_.lastTranscript(), recording_.lastRecording().has_value()});
}

QVariantList MenuModel::rows() const {
    QVariantList rows;
    for (const MenuContent::Entry& entry : entries()) {
        rows.append(QVariantMap{
            {QStringLiteral("kind"), kindName(entry.kind)},
            {QStringLiteral("text"), QString::fromStdString(entry.text)},
            {QStringLiteral("action"),
             entry.action ? qString(MenuContent::actionName(*entry.action)) : QString()},
            {QStringLiteral("shortcut"), QString::fromStdString(entry.shortcut)},
        });
    }
    return rows;
}

QString MenuModel::buttonTitle() {
    return qString(MenuContent::windowButtonTitle);
}

QString MenuModel::buttonHint() {
    return qString(MenuContent::windowButtonHint);
}

QString MenuModel::quitShortcut() {
    return qString(MenuContent::quitShortcut);
}

void MenuModel::setTrayShown(bool shown) {
    if (trayShown_ == shown) {
        return;
    }
    // Stored before the signal, because a receiver reads inWindow, which is derived from this
    // field. Until the first call with true, the menu counts as being in the window.
    trayShown_ = shown;
    emit inWindowChanged();
}

void MenuModel::choose(const QString& action) {
    if (const std::optional<MenuContent::Action> named = MenuContent::actionNamed(action.toStdString())) {
        perform(*named);
    }
}

void MenuModel::perform(MenuContent::Action action) {
    using Action = MenuContent::Action;
    switch (action) {
    case Action::openHome:
        actions_.open(MainModel::Section::home);
        return;
    case Action::openHistory:
        actions_.open(MainModel::Section::history);
        return;
    case Action::openVocabulary:
        actions_.open(MainModel::Section::vocabulary);
        return;
    case Action::openSettings:
        actions_.open(MainModel::Section::settings);
        return;
    case Action::allowMicrophone:
        systemSettings_.open(QUrl(qString(SystemSettingsAddress::microphone)));
        return;
    case Action::allowHotkey:
        systemSettings_.open(QUrl(qString(SystemSettingsAddress::inputMonitoring)));
        return;
    case Action::retryHotkey:
        recording_.startMonitoring();
        return;
    case Action::copySummary:
        copyAgain(recording_.lastSummary());
        return;
    case Action::copyTranscript:
        copyAgain(recording_.lastTranscript());
        return;
    case Action::playRecording:
        // The recording is looked up when the row is chosen, not when it was drawn; if there is
        // none by then, nothing opens.
        if (const auto& recording = recording_.lastRecording()) {
            workspace_.openAddress(QUrl::fromLocalFile(QString::fromStdString(recording->string())));
        }
        return;
    case Action::checkForUpdates:
        actions_.checkForUpdates();
        return;
    case Action::quit:
        actions_.quit();
        return;
    }
}

void MenuModel::scheduleRowsChanged() {
    // Changes that arrive while a notice is queued are covered by it: if phase, summary and
    // transcript change in one handler, rowsChanged is emitted once, and the rows read then hold
    // all three.
    if (changePending_) {
        return;
    }
    changePending_ = true;
    // Queued, so the signal comes from the event loop and not from inside the code that made the
    // change. With this as the context object, Qt drops the call if the model is destroyed first.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the signal: a change made by one of its receivers then queues another
            // notice, where a flag still set would swallow it.
            changePending_ = false;
            emit rowsChanged();
        },
        Qt::QueuedConnection);
}

void MenuModel::copyAgain(const OptionalText& text) {
    // Without a text there is nothing to copy and no problem to report; only a failed copy is
    // passed on.
    if (text && !copyToClipboard(pasteboard_, *text)) {
        recording_.report(Problem::clipboardFailed);
    }
}

} // namespace wordlark
