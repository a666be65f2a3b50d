#include "autosave/recovery_handler.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <sstream>

#include "application/model_files.h"
#include "application/nubix_singleton.h"
#include "autosave/autosave_timer.h"
#include "host/modal_runner.h"
#include "nbx/model.h"
#include "opf/model.h"
#include "settings/settings_store.h"

namespace qm::shell {
namespace {

constexpr int kMostPrograms = 100;
const char* const kSlotPrefix = "Quillmarsh";

// The path of the model's own file, kept beside the recovery file.
QString sourceNoteOf(const QString& recoveryFile) { return changeFileExtension(recoveryFile, ".source"); }
QString lockOf(const QString& recoveryFile) { return changeFileExtension(recoveryFile, ".lock"); }

bool writeWholeFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

// A file's time as the recovery question shows it.
QString shownTime(const QDateTime& at) { return at.toString("yyyy-MM-dd hh:mm:ss"); }

QString readSourceNote(const QString& recoveryFile) {
    QFile note(sourceNoteOf(recoveryFile));
    if (!note.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(note.readAll());
}

}  // namespace

DataRecoveryHandler::DataRecoveryHandler(AutoSaveTimer& autoSave, QObject* parent)
    : QObject(parent), autoSave_(autoSave) {
    beat_.setObjectName("dataRecoveryBeat");
    connect(&beat_, &QTimer::timeout, this, [this] {
        if (!autosave()) {
            // Nothing was due, or the copy failed; the next beat tries again.
        }
    });
    beat_.start(kIntervalMs);
    // The tick that finds a change copies it at once: a change is in the
    // recovery file within the autosave interval, not a beat after it.
    connect(&autoSave, &AutoSaveTimer::changeFoundAtTick, this, [this] {
        if (!autosave()) {
            // Off, inside an open change, or the copy failed: the next beat tries again.
        }
    });
}

DataRecoveryHandler::~DataRecoveryHandler() { removeRecoveryFile(); }

QString DataRecoveryHandler::recoveryFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/Recovery";
}

bool DataRecoveryHandler::lockSlot(const QString& base) {
    auto lock = std::make_unique<QLockFile>(lockOf(base));
    lock->setStaleLockTime(0);  // a running program's lock never grows stale; a dead one's is stale at once
    if (!lock->tryLock(0)) return false;
    lock_ = std::move(lock);
    recoveryFile_ = base;
    return true;
}

bool DataRecoveryHandler::claimSlot() {
    if (lock_ != nullptr) return true;
    const QString folder = recoveryFolder();
    if (!QDir().mkpath(folder)) return false;
    for (int n = 1; n <= kMostPrograms; ++n) {
        const QString base = QString("%1/%2%3.nbx").arg(folder, kSlotPrefix).arg(n);
        if (!lockSlot(base)) continue;  // a running program's
        if (QFile::exists(base)) {
            // Its program ended unexpectedly and no start offered the file yet: it stays for the next start.
            lock_.reset();
            recoveryFile_.clear();
            continue;
        }
        return true;
    }
    return false;
}

bool DataRecoveryHandler::autosave() {
    if (settings().readInt("Settings", "AutoSave") == 0) return false;
    opf::model* model = nubixSingleton::instance().currentModel();
    // The change mark is cleared only by a copy written: a change the handler
    // looked at before an autosave was due is copied once one is.
    if (!autoSave_.changedSinceAutosave() || !autoSave_.autosaveDue() || model == nullptr) return false;
    // A change still open (a question of the change is being asked) is
    // copied once it ended, without bothering the user now.
    if (model->in_transaction()) return false;
    if (!claimSlot()) return false;
    std::stringstream stream;
    if (!nbx::NBXModel::save(model, false, false, stream, false)) return false;
    const std::string bytes = stream.str();
    if (!writeWholeFile(recoveryFile_, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())))) return false;
    if (!writeWholeFile(sourceNoteOf(recoveryFile_), nubixSingleton::instance().currentPath().toUtf8())) return false;
    autoSave_.clearChanged();
    return true;
}

bool DataRecoveryHandler::offerRecoveredModel() {
    const QDir folder(recoveryFolder());
    const QStringList files = folder.entryList({QString(kSlotPrefix) + "*.nbx"}, QDir::Files, QDir::Name);
    for (const QString& name : files) {
        const QString base = folder.filePath(name);
        if (lock_ != nullptr) break;
        if (!lockSlot(base)) continue;  // a running program's
        const QString source = readSourceNote(base);
        const QFileInfo copy(base);
        const QFileInfo file(source);
        // The model was saved after the copy was made (by this program before
        // it died, or by another one): the file holds the newer work, and the
        // copy would bring back what the save left behind.
        if (!source.isEmpty() && file.exists() && file.lastModified() >= copy.lastModified()) {
            removeRecoveryFile();
            continue;
        }
        const QString shownName = source.isEmpty() ? QString("a new model") : file.fileName();
        const QString fileState = source.isEmpty() ? QString("the model was never saved to a file")
                                  : file.exists()  ? "its file was last saved at " + shownTime(file.lastModified())
                                                   : "its file " + source + " is no longer there";
        const QMessageBox::StandardButton answer = showMessage(
            QMessageBox::Question,
            "The program ended unexpectedly while " + shownName +
                " was open. A recovered copy of the model, saved at " + shownTime(copy.lastModified()) +
                ", was found; " + fileState + ".\n\nOpen the recovered model? (No deletes the recovered copy.)",
            QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
        if (answer != QMessageBox::Yes) {
            removeRecoveryFile();
            continue;
        }
        // The library tells the user why a file cannot be read.
        opf::model* model = nbx::NBXModel::load(QFile::encodeName(base).constData());
        if (model == nullptr) {
            // The file stays for a later try; this program takes another slot.
            lock_.reset();
            recoveryFile_.clear();
            return false;
        }
        recovered_ = model;
        nubixSingleton& state = nubixSingleton::instance();
        state.setCurrentModel(model, source);
        state.setUnsavedMark(true);
        return true;
    }
    return false;
}

void DataRecoveryHandler::modelSaved() {
    // Nothing of the model is left to recover: the copy goes (the slot stays
    // this program's), and the next change is copied anew.
    autoSave_.clearChanged();
    recovered_ = nullptr;
    removeRecoveryCopy();
}

void DataRecoveryHandler::onCurrentModelChanged(opf::model* model) {
    autoSave_.clearChanged();
    // The recovered model keeps its copy until the next one is written over it.
    if (model != nullptr && model == recovered_) return;
    recovered_ = nullptr;
    removeRecoveryCopy();
}

void DataRecoveryHandler::removeRecoveryCopy() {
    if (recoveryFile_.isEmpty()) return;
    // A copy that cannot be removed keeps its note: with the path of the
    // model's file beside it, it is never offered once that file is newer.
    if (QFile::exists(recoveryFile_) && !QFile::remove(recoveryFile_)) return;
    QFile::remove(sourceNoteOf(recoveryFile_));
}

void DataRecoveryHandler::removeRecoveryFile() {
    if (recoveryFile_.isEmpty()) return;
    removeRecoveryCopy();
    lock_.reset();  // removes the lock file
    recoveryFile_.clear();
}

}  // namespace qm::shell
