/*
 * Keeps the resources folder in a function-local string that setMapResourcesFolder replaces; while
 * that string is empty, mapResourcesFolder falls back to the path beside the executable.
 */
#include "map/map_resources.h"

#include <QCoreApplication>

namespace {
QString &injectedFolder() {
    static QString folder;
    return folder;
}
} // namespace

QString mapResourcesFolder() {
    if (!injectedFolder().isEmpty())
        return injectedFolder();
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../Resources");
}

void setMapResourcesFolder(const QString &folder) {
    injectedFolder() = folder;
}
