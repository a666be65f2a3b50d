#pragma once
// "Refresh Model Source ...": brings a model (the home model) and the files
// of its Model Sources in step by replaying the changes made since their
// last synchronisation. Refresh replays each source file's changes into the
// home model; update replays the home model's changes into each source
// file's model and writes that file.
//
// What a run did stays undecided until the dialog closes: OK keeps it, Cancel
// takes it back. A refresh runs in one transaction of the home model that OK
// commits and Cancel rolls back; an update keeps each source file's changed
// model in memory, and only OK writes the files. A source is recorded as in
// step (its last transactions, id maps and snapshots) only on OK, after the
// refresh was committed or the update's file written.

#include <QDialog>
#include <QString>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model_sources/auto_refresh.h"
#include "model_sources/model_event_relay.h"
#include "nbx/compare.h"

class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace opf {
class compare;
class model;
class object;
class tran_begin_message;
}  // namespace opf

namespace qm::wizards {

class RefreshModelSourceProgressPage : public QDialog {
    Q_OBJECT
public:
    // The sources all belong to `home`.
    RefreshModelSourceProgressPage(opf::model* home, const std::vector<opf::object*>& sources,
                                   shell::ModelSourceDirection direction, QWidget* parent = nullptr);
    ~RefreshModelSourceProgressPage() override;

    // "Update from  Model Source A" / "Update from  Model Sources A, B".
    static QString updateTransactionName(const std::vector<const opf::object*>& sources);

    bool finished() const { return finished_; }
    int refreshedCount() const { return refreshed_; }
    QPlainTextEdit* logBox() const { return log_; }
    QProgressBar* progressBar() const { return bar_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

public slots:
    void accept() override;
    void reject() override;

private:
    // One source file's model, read for the run, with the compare that pairs
    // it with the home model (the maps outlive the compare).
    struct Loaded;

    void run();
    void runSource(std::uint32_t sourceId);
    void appendLine(const QString& text);
    // The first transaction to replay, the first begun after the recorded
    // one ended: false when none was recorded or nothing came after it.
    // Sets the progress bar's range.
    bool validateSourceInfo(const opf::object& source, opf::model& changed);
    // OK: records each source whose changes are kept as in step (an
    // update's only once its file was written), then closes its model.
    void keepPendingSources(bool refreshCommitted);
    void release(Loaded& loaded);

    opf::model* home_;
    std::vector<std::uint32_t> sourceIds_;
    shell::ModelSourceDirection direction_;
    bool cancelRequested_ = false;
    bool running_ = false;
    bool finished_ = false;
    int refreshed_ = 0;
    std::uint32_t replayFrom_ = 0;
    // The transaction an update makes in each source file's model.
    std::string updateName_;
    // The refresh's own transaction of the home model.
    const opf::tran_begin_message* refreshTransaction_ = nullptr;
    // The sources replayed, kept until the dialog closes.
    std::vector<std::unique_ptr<Loaded>> pending_;
    QProgressBar* bar_ = nullptr;
    QPlainTextEdit* log_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

// Registers the dialog as the application's refresher of Model Sources.
void installModelSourceRefresh();

}  // namespace qm::wizards
