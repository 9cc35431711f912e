/*
 * Keeps the last update check together with the two lines written from it, and acts on the
 * window's buttons. Each new check comes in through present(), which rebuilds both lines and then
 * signals the change. Leaving the window is only signalled by dismissed(); closing it is up to
 * whoever listens.
 */
#include "app/update/update_model.h"

#include "app/update/update_texts.h"

#include <QUrl>

namespace wordlark {

UpdateModel::UpdateModel(Workspace& workspace, std::string currentVersion, QObject* parent)
    : QObject(parent), workspace_(workspace), currentVersion_(std::move(currentVersion)) {
    // Fills both lines from the default check, so they match check_ before the first real one
    // arrives. currentVersion_ must already be set, because the detail line uses it.
    present(check_);
}

void UpdateModel::present(const UpdateCheck& check) {
    check_ = check;
    message_ = QString::fromStdString(UpdateTexts::message(check.result, check.version));
    detail_ = QString::fromStdString(UpdateTexts::detail(check.result, currentVersion_));
    emit changed();
}

void UpdateModel::openDownload() {
    // The call can come from QML at any time, so the result is tested again here and not left to
    // the button's visibility.
    if (!offersDownload()) {
        return;
    }
    if (workspace_.openAddress(QUrl(QString::fromStdString(check_.download), QUrl::StrictMode))) {
        emit dismissed();
        return;
    }
    // Only the detail line is replaced; the message still names the new version. The next
    // present() overwrites the address.
    detail_ = QString::fromStdString(UpdateTexts::openFailed(check_.download));
    emit changed();
}

QString UpdateModel::title() {
    return QString::fromUtf8(UpdateTexts::title.data(), static_cast<qsizetype>(UpdateTexts::title.size()));
}

QString UpdateModel::openDownloadTitle() {
    return QString::fromUtf8(UpdateTexts::openDownloadTitle.data(),
                             static_cast<qsizetype>(UpdateTexts::openDownloadTitle.size()));
}

QString UpdateModel::closeTitle() {
    return QString::fromUtf8(UpdateTexts::closeTitle.data(),
                             static_cast<qsizetype>(UpdateTexts::closeTitle.size()));
}

void UpdateModel::dismiss() {
    emit dismissed();
}

} // namespace wordlark
