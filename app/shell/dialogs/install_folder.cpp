#include "dialogs/install_folder.h"

#include <QCoreApplication>
#include <QDir>

#include "settings/settings_store.h"

namespace qm::shell {

QString installFolder() {
    QString configured = settings().readString({}, "InstallDir");
    // An installer that quoted the folder may leave the closing quote behind.
    if (configured.endsWith('"')) configured.chop(1);
    return QDir::cleanPath(configured.isEmpty() ? QCoreApplication::applicationDirPath() : configured);
}

}  // namespace qm::shell
