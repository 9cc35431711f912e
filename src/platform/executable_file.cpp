/*
 * Tells runnable files from folders, whose execute bit only means they may be entered.
 */
#include "platform/executable_file.h"

#include <QFileInfo>
#include <QString>

namespace wordlark {

bool isExecutableFile(const std::string& path) {
    const QFileInfo info(QString::fromStdString(path));
    return info.isFile() && info.isExecutable();
}

} // namespace wordlark
