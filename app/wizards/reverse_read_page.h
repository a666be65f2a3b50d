#pragma once
// "Reverse Engineering ..." of "&Reverse Engineer...": the database read
// into a new model of its kind on a worker thread, the window answering
// meanwhile. The reader's messages go to the message log, its warnings and
// errors below "Reverse Engineer Warnings/Errors:"; Cancel stops the read at
// its next step, drops the model read so far and keeps the page with Back.
// A read that ended well waits for Finish, or finishes at once when "&Auto
// Advance" is checked ("Dialogs": "AutoProgPage").

#include <QString>

#include "wizard_sheet.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;

namespace opf {
class model;
}

namespace qm::wizards {

class ReverseEngineerSheet;
class ReverseReadWorker;

class ReverseReadPage : public WizardPage {
    Q_OBJECT
public:
    explicit ReverseReadPage(ReverseEngineerSheet& sheet);
    ~ReverseReadPage() override;

    bool onSetActive() override;
    bool onWizardBack() override;
    bool onWizardFinish() override;
    bool onCancel() override;
    bool isFinishPage() const override { return true; }

    QProgressBar* progressBar() const { return progress_; }
    QPlainTextEdit* messageLog() const { return messages_; }
    QPlainTextEdit* errorLog() const { return errors_; }
    QLabel* errorLabel() const { return errorLabel_; }
    QCheckBox* autoAdvanceCheck() const { return autoAdvance_; }
    bool running() const { return running_; }
    // The model read, once a read ended well; null before, during and after a cancelled one.
    opf::model* readModel() const { return read_; }
    // Hands the model read over to the caller, who closes it from now on.
    opf::model* takeReadModel();
    // Stops a read that still runs and waits for its end; whatever was read is dropped.
    void stopRead();

private:
    void start();
    void ended(bool read);
    void appendError(const QString& line);
    void dropReadModel();
    void updateButtons();

    ReverseEngineerSheet& owner_;
    ReverseReadWorker* worker_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QPlainTextEdit* messages_ = nullptr;
    QLabel* errorLabel_ = nullptr;
    QPlainTextEdit* errors_ = nullptr;
    QCheckBox* autoAdvance_ = nullptr;
    opf::model* filling_ = nullptr;  // the model the worker fills
    opf::model* read_ = nullptr;
    bool running_ = false;
    bool cancelRequested_ = false;
};

}  // namespace qm::wizards
