#include "dialogs/install_folder.h"

#include <QCoreApplication>
#include <QDir>

#include "settings/settings_store.h"

namespace qm::shell {

QString installFolder() {
    const QString configured = settings().readString({}, "InstallDir");
    return QDir::cleanPath(configured.isEmpty() ? QCoreApplication::applicationDirPath() : configured);
}

}  // namespace qm::shell
