#pragma once
// A yes/no/cancel question the user may ask not to see again. Yes and No
// store the box's state as the don't-ask value and the answer (1 Yes, 0 No)
// as the answer value, so that a caller can take the answer without asking
// next time; Cancel stores nothing. The dialog's result is the button:
// QMessageBox::Yes, No or Cancel.

#include <QDialog>

class QCheckBox;
class QLabel;

namespace qm::shell {

class AskYesNoCancelDialog : public QDialog {
    Q_OBJECT
public:
    // The two names are values of the "Dialogs" section.
    AskYesNoCancelDialog(QString dontAskSetting, QString answerSetting, const QString& question, const QString& caption,
                         QWidget* parent = nullptr);

    QCheckBox* dontAskBox() const { return dontAsk_; }
    // Whether the question was still to be asked, and the answer kept, when
    // the dialog was made.
    bool asking() const { return asking_; }
    bool rememberedYes() const { return rememberedYes_; }

    // Escape and closing the window are Cancel.
    void reject() override;

private:
    void answer(bool yes);

    QString dontAskSetting_;
    QString answerSetting_;
    bool asking_ = true;
    bool rememberedYes_ = true;
    QCheckBox* dontAsk_ = nullptr;
};

}  // namespace qm::shell
