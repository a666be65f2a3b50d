#include "host/ask_yes_no_cancel_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "settings/settings_store.h"

namespace qm::shell {

AskYesNoCancelDialog::AskYesNoCancelDialog(QString dontAskSetting, QString answerSetting, const QString& question,
                                           const QString& caption, QWidget* parent)
    : QDialog(parent), dontAskSetting_(std::move(dontAskSetting)), answerSetting_(std::move(answerSetting)) {
    setWindowTitle(caption);
    SettingsStore& store = settings();
    asking_ = store.readInt("Dialogs", dontAskSetting_, 0) == 0;
    rememberedYes_ = store.readInt("Dialogs", answerSetting_, 0) == 1;

    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    auto* text = new QLabel(question, this);
    text->setObjectName("text");
    text->setWordWrap(true);
    dontAsk_ = new QCheckBox("Do&n't ask again", this);
    dontAsk_->setObjectName("dontAsk");
    dontAsk_->setChecked(!asking_);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* yes = buttons->addButton(QDialogButtonBox::Yes);
    yes->setObjectName("yes");
    QPushButton* no = buttons->addButton(QDialogButtonBox::No);
    no->setObjectName("no");
    buttons->addButton(QDialogButtonBox::Cancel)->setObjectName("cancel");
    connect(yes, &QPushButton::clicked, this, [this] { answer(true); });
    connect(no, &QPushButton::clicked, this, [this] { answer(false); });
    connect(buttons, &QDialogButtonBox::rejected, this, &AskYesNoCancelDialog::reject);

    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addWidget(text, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(dontAsk_);
    layout->addWidget(buttons);
}

void AskYesNoCancelDialog::reject() { done(QMessageBox::Cancel); }

void AskYesNoCancelDialog::answer(bool yes) {
    SettingsStore& store = settings();
    // The flag is written only when the user changed the box.
    if (dontAsk_->isChecked() == asking_) store.writeInt("Dialogs", dontAskSetting_, dontAsk_->isChecked() ? 1 : 0);
    if (yes && !rememberedYes_) store.writeInt("Dialogs", answerSetting_, 1);
    if (!yes && rememberedYes_) store.writeInt("Dialogs", answerSetting_, 0);
    done(yes ? QMessageBox::Yes : QMessageBox::No);
}

}  // namespace qm::shell
