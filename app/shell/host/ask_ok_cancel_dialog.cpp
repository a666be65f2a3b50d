#include "host/ask_ok_cancel_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "settings/settings_store.h"

namespace qm::shell {

QString questionTextForSetting(const QString& dontAskSetting, opf::model* model) {
    if (dontAskSetting == "HideAutoLayoutAfterRE") return "Would you like to open and auto-layout the diagram?";
    if (dontAskSetting == "DontAskAboutDeleteFKs") {
        const QString column =
            model != nullptr ? QString::fromStdString(nbx::NBXModel::metaNameObj(model, nbx::meta_type::column, 0))
                             : QStringLiteral("Column");
        return "Would you like to delete the Relation's migrated " + column + "s?";
    }
    if (dontAskSetting == "DontWarnUsedByItems") {
        return "Not all items are displayed since the maximum number of items to display was exceeeded.  To see "
               "all items either increase the Max Items Displayed at the bottom of the page or select Show Only "
               "Selected.";
    }
    return {};
}

AskOkCancelDialog::AskOkCancelDialog(QString dontAskSetting, QString answerSetting, QString text, Buttons buttons,
                                     opf::model* model, QWidget* parent)
    : QDialog(parent), dontAskSetting_(std::move(dontAskSetting)), answerSetting_(std::move(answerSetting)) {
    setWindowTitle("Quillmarsh Preference");
    SettingsStore& store = settings();
    const bool ask = store.readInt("Dialogs", dontAskSetting_, 0) == 0;
    // The foreign-key answer is kept the other way round from the others.
    rememberedAnswer_ = answerSetting_ == "DontAskAboutDeleteFKs" ? store.readInt("Dialogs", answerSetting_, 0) > 0
                                                                  : store.readInt("Dialogs", answerSetting_, 0) == 0;
    if (text.isEmpty()) text = questionTextForSetting(dontAskSetting_, model);

    auto* icon = new QLabel(this);
    const QStyle::StandardPixmap picture =
        buttons == Buttons::Close ? QStyle::SP_MessageBoxInformation : QStyle::SP_MessageBoxQuestion;
    icon->setPixmap(style()->standardIcon(picture).pixmap(32, 32));
    auto* message = new QLabel(text, this);
    message->setObjectName("text");
    message->setWordWrap(true);
    dontAsk_ = new QCheckBox("Do&n't ask again", this);
    dontAsk_->setObjectName("dontAsk");
    initiallyChecked_ = !ask;
    dontAsk_->setChecked(initiallyChecked_);

    auto* box = new QDialogButtonBox(this);
    if (buttons == Buttons::Close) {
        box->addButton(QDialogButtonBox::Close)->setObjectName("yes");
        connect(box, &QDialogButtonBox::rejected, this, &AskOkCancelDialog::accept);
    } else {
        box->addButton(QDialogButtonBox::Yes)->setObjectName("yes");
        box->addButton(QDialogButtonBox::No)->setObjectName("no");
        connect(box, &QDialogButtonBox::accepted, this, &AskOkCancelDialog::accept);
        connect(box, &QDialogButtonBox::rejected, this, &AskOkCancelDialog::reject);
    }
    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addWidget(message, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(dontAsk_);
    layout->addWidget(box);
}

void AskOkCancelDialog::storeDontAsk() {
    if (dontAsk_->isChecked() != initiallyChecked_)
        settings().writeInt("Dialogs", dontAskSetting_, dontAsk_->isChecked() ? 1 : 0);
}

void AskOkCancelDialog::accept() {
    storeDontAsk();
    if (!rememberedAnswer_ && !answerSetting_.isEmpty()) settings().writeInt("Dialogs", answerSetting_, 0);
    QDialog::accept();
}

void AskOkCancelDialog::reject() {
    storeDontAsk();
    if (rememberedAnswer_ && !answerSetting_.isEmpty()) settings().writeInt("Dialogs", answerSetting_, 1);
    QDialog::reject();
}

}  // namespace qm::shell
