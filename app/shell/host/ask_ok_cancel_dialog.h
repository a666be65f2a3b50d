#pragma once
// The question with a "Don't ask again" box: Yes and No (or one Close
// button), a text, and two "Dialogs" settings: the don't-ask flag, which
// takes the box's state, and the remembered answer (0 after Yes, 1 after No).

#include <QDialog>

class QCheckBox;

namespace opf {
class model;
}

namespace qm::shell {

class AskOkCancelDialog : public QDialog {
    Q_OBJECT
public:
    enum class Buttons { YesNo, Close };

    // An empty text takes the standard text of the don't-ask setting.
    AskOkCancelDialog(QString dontAskSetting, QString answerSetting, QString text, Buttons buttons, opf::model* model,
                      QWidget* parent = nullptr);

    QCheckBox* dontAskBox() const { return dontAsk_; }

    void accept() override;
    void reject() override;

private:
    void storeDontAsk();

    QString dontAskSetting_;
    QString answerSetting_;
    bool rememberedAnswer_ = false;
    bool initiallyChecked_ = false;
    QCheckBox* dontAsk_ = nullptr;
};

// The standard question of a don't-ask setting; empty for one without.
QString questionTextForSetting(const QString& dontAskSetting, opf::model* model);

}  // namespace qm::shell
