#pragma once
// Crash recovery. While the program runs, the current model is copied, when
// it changed since the last copy and an autosave is due, at the autosave
// timer's tick that finds the change and at every 30-second beat, into a
// recovery file of its own in the user's data folder
// ("Recovery/Quillmarsh1.nbx", a further number for each program running at
// once) beside the path of the model's own file. A lock file held while the
// program runs tells the recovery file of a running program from one whose
// program ended unexpectedly; the next start offers the latter, unless the
// model's file was saved after it. A save of the model and a clean end delete
// the recovery file. The user's own file is never written here.

#include <QLockFile>
#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>

namespace opf {
class model;
}

namespace qm::shell {

class AutoSaveTimer;

class DataRecoveryHandler : public QObject {
    Q_OBJECT
public:
    static constexpr int kIntervalMs = 30000;

    DataRecoveryHandler(AutoSaveTimer& autoSave, QObject* parent = nullptr);
    // A clean end: the recovery file goes.
    ~DataRecoveryHandler() override;

    // The folder of the recovery files.
    static QString recoveryFolder();
    // This program's recovery file (empty until one was claimed).
    const QString& recoveryFile() const { return recoveryFile_; }

    // One beat: writes the current model into the recovery file when
    // "AutoSave" is on, the model changed since the last copy and an
    // autosave is due. True when the file was written.
    bool autosave();

    // At start-up: offers the recovery file a program left when it ended
    // unexpectedly, when it is newer than the model's own file (an older one
    // is deleted unasked); the question gives the time of the copy and of the
    // file. Yes makes the recovered model current, under its own file's path
    // and counted as unsaved; No deletes the recovery file. True when the
    // recovered model is current.
    bool offerRecoveredModel();

    // The current model was written into its file (Save, Save As): its
    // recovery file goes, and its next change is copied anew.
    void modelSaved();

    // The current model changed: a recovery file of the model before is
    // no longer wanted.
    void onCurrentModelChanged(opf::model* model);

private:
    bool claimSlot();
    bool lockSlot(const QString& base);
    // Deletes the recovery file and gives up the slot.
    void removeRecoveryFile();
    // Deletes the recovery file and keeps the slot.
    void removeRecoveryCopy();

    AutoSaveTimer& autoSave_;
    QTimer beat_;
    std::unique_ptr<QLockFile> lock_;
    QString recoveryFile_;
    opf::model* recovered_ = nullptr;
};

}  // namespace qm::shell
