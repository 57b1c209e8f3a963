#include "platform/core/StandardPaths.h"

#include <QCoreApplication>
#include <QStandardPaths>

namespace platform {

// The generic data folder joined with the application's name: Qt's own application folder would
// also add the organisation's name.
std::filesystem::path StandardPaths::applicationSupportFolder() {
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString name = QCoreApplication::applicationName();
    if (data.isEmpty() || name.isEmpty()) return {};
    return std::filesystem::path(data.toStdString()) / name.toStdString();
}

} // namespace platform
