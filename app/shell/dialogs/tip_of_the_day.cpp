#include "dialogs/tip_of_the_day.h"

#include <QCheckBox>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextStream>
#include <QVBoxLayout>

#include "dialogs/install_folder.h"
#include "host/modal_runner.h"
#include "settings/settings_store.h"

namespace qm::shell {
namespace {

constexpr qsizetype kLongestTip = 5000;

QPushButton* makeTipButton(const QString& text, const QString& name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

}  // namespace

int countTipLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return -1;
    int lines = 0;
    QTextStream in(&file);
    while (!in.atEnd()) {
        in.readLine();
        ++lines;
    }
    return lines;
}

QString tipLine(const QString& path, int n) {
    QFile file(path);
    if (n < 1 || !file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    QTextStream in(&file);
    for (int line = 1; !in.atEnd(); ++line) {
        const QString text = in.readLine();
        if (line == n) return text.left(kLongestTip);
    }
    return {};
}

std::pair<QString, QString> splitTip(const QString& line) {
    const qsizetype tab = line.indexOf('\t');
    if (tab < 0) return {line, {}};
    return {line.left(tab), line.mid(tab + 1)};
}

ToolTipsDialog::ToolTipsDialog(QWidget* parent) : QDialog(parent) {
    setObjectName("tipOfTheDay");
    setWindowTitle("Quillmarsh Message Center");
    SettingsStore& store = settings();
    tipIndex_ = store.readInt("SampleTip", "CurrentTip") + 1;

    detailed_ = new QTextBrowser(this);
    detailed_->setObjectName("detailedTip");
    detailed_->setOpenLinks(false);  // a tip's text is shown, never followed
    quick_ = new QLabel(this);
    quick_->setObjectName("quickTip");
    quick_->setWordWrap(true);
    quick_->setTextFormat(Qt::RichText);
    showAtStartup_ = new QCheckBox("Show tips at start-up", this);
    showAtStartup_->setObjectName("show_at_startup");
    showAtStartup_->setChecked(store.readInt("SampleTip", "ShowAtStartup") != 0);
    QPushButton* previous = makeTipButton("< &Previous", "prevtip", this);
    QPushButton* next = makeTipButton("&Next >", "nexttip", this);
    QPushButton* close = makeTipButton("&Close", "cancel_btn", this);
    connect(previous, &QPushButton::clicked, this, [this] { showTip(tipIndex_ - 1); });
    connect(next, &QPushButton::clicked, this, [this] { showTip(tipIndex_ + 1); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(showAtStartup_);
    buttons->addStretch();
    buttons->addWidget(previous);
    buttons->addWidget(next);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(detailed_, 1);
    layout->addWidget(quick_);
    layout->addLayout(buttons);
    resize(480, 300);

    tipFile_ = installFolder() + "/quillmarsh.tip";
    tipCount_ = countTipLines(tipFile_);
    showTip(tipIndex_);
}

ToolTipsDialog::~ToolTipsDialog() { remember(); }

void ToolTipsDialog::showTip(int n) {
    if (tipCount_ == -1) return;  // no tip file: the texts stay empty
    if (tipCount_ == 0) {
        tipIndex_ = 1;
        detailedText_ = "There are no tips.";
        quickText_.clear();
    } else {
        if (n <= 0) n = tipCount_;
        if (n > tipCount_) n = 1;
        tipIndex_ = n;
        std::tie(detailedText_, quickText_) = splitTip(tipLine(tipFile_, n));
    }
    detailed_->setHtml(detailedText_);
    quick_->setText(quickText_);
}

void ToolTipsDialog::remember() {
    SettingsStore& store = settings();
    store.writeInt("SampleTip", "CurrentTip", tipIndex_);
    store.writeInt("SampleTip", "ShowAtStartup", showAtStartup_->isChecked() ? 1 : 0);
}

void ToolTipsDialog::showModal() {
    ToolTipsDialog dialog(dialogParent());
    runModal(dialog);
}

}  // namespace qm::shell
