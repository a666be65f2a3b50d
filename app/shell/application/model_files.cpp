#include "application/model_files.h"

#include <QCoreApplication>
#include <QCursor>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QThread>

#include "controls/read_progress.h"
#include "controls/wait_cursor.h"
#include "host/modal_runner.h"
#include "nbx/model.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "settings/settings_store.h"

namespace qm::shell {
namespace {

// The model of an existing file, read with the wait cursor and, for a large
// file, its progress in the status bar; null after telling the user why (a
// folder or a missing file here, the library's reason otherwise).
opf::model* loadExistingFile(const QString& path) {
    if (QFileInfo(path).isDir()) {
        showMessage(QMessageBox::Warning, folderText(path));
        return nullptr;
    }
    if (!QFileInfo(path).isFile()) {
        showMessage(QMessageBox::Warning, "Unable to open file " + path);
        return nullptr;
    }
    WaitCursor wait;
    const ReadProgress progress(path);
    return nbx::NBXModel::load(QFile::encodeName(path).constData());
}

void discardModel(opf::model* m) {
    if (m != nullptr && !opf::framework::instance().delete_object(m->as_object())) {
        // A model's root cannot refuse its own deletion; nothing else to do.
    }
}

}  // namespace

bool hasModelFileExtension(const QString& path) {
    const QString suffix = QFileInfo(path).suffix();
    return suffix.compare("nbx", Qt::CaseInsensitive) == 0 || suffix.compare("xml", Qt::CaseInsensitive) == 0;
}

QString folderText(const QString& path) {
    return path + " is a folder, not a model file: open a model file (.nbx or .xml) inside it.";
}

opf::model* openModelFile(const QString& path) {
    if (path.isEmpty()) return nullptr;
    // A folder is not a file of an unsupported kind, nor a missing file.
    if (QFileInfo(path).isDir()) {
        showMessage(QMessageBox::Warning, folderText(path));
        return nullptr;
    }
    if (!hasModelFileExtension(path)) {
        showMessage(QMessageBox::Warning, "Attempting to use an unsupported file type:\n\n" + applicationCaption() +
                                              " only reads files with a .nbx extension.");
        return nullptr;
    }
    opf::model* m = loadExistingFile(path);
    if (m == nullptr) return nullptr;
    const QString backup = path + "1";
    QFile::remove(backup);
    if (!QFile::copy(path, backup)) {
        // The backup is a convenience; the model is open either way.
    }
    return m;
}

opf::model* loadDerivedModel(const QString& path, std::uint32_t databaseType) {
    opf::model* loaded = loadExistingFile(path);
    if (loaded == nullptr) return nullptr;
    opf::model* derived = nullptr;
    {
        WaitCursor wait;
        derived = nbx::NBXModel::deriveModel(loaded, false, databaseType, QFile::encodeName(path).constData());
    }
    discardModel(loaded);
    if (derived == nullptr) showMessage(QMessageBox::Warning, "Unable to make a new model from " + path);
    return derived;
}

QString fileTitleOf(const QString& path) { return path.isEmpty() ? QString() : QFileInfo(path).completeBaseName(); }

QString changeFileExtension(const QString& path, const QString& extension) {
    const QFileInfo info(path);
    const QString folder = info.path();
    const QString base = info.completeBaseName();
    return (folder == "." && !path.startsWith("./") ? QString() : folder + '/') + base + extension;
}

QStringList newInstanceArguments(const QString& path, const QStringList& arguments) {
    QStringList all;
    if (!path.isEmpty()) all << path;
    all << arguments;
    return all;
}

namespace {

// The time the new process has to start without "Auto Load".
constexpr int kAutoLoadOffMs = 5000;

InstanceStarter& instanceStarter() {
    static InstanceStarter starter;
    return starter;
}

}  // namespace

void useInstanceStarter(InstanceStarter starter) { instanceStarter() = std::move(starter); }

bool startNewInstance(const QString& path, const QStringList& arguments) {
    SettingsStore& store = settings();
    const bool autoLoad = store.readInt("Settings", "Auto Load") > 0;
    if (autoLoad) {
        store.writeInt("Settings", "Auto Load", 0);
        store.sync();
    }
    const InstanceStarter& starter = instanceStarter();
    const QString program = QCoreApplication::applicationFilePath();
    const QStringList all = newInstanceArguments(path, arguments);
    const bool started = starter.start ? starter.start(program, all) : QProcess::startDetached(program, all);
    if (autoLoad) {
        if (started) {
            if (starter.wait) {
                starter.wait(kAutoLoadOffMs);
            } else {
                QThread::msleep(kAutoLoadOffMs);
            }
        }
        store.writeInt("Settings", "Auto Load", 1);
        store.sync();
    }
    return started;
}

}  // namespace qm::shell
