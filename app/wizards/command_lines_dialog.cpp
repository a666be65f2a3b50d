#include "command_lines_dialog.h"

#include <QCheckBox>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/file_prompt.h"
#include "dialogs/install_folder.h"
#include "host/modal_runner.h"
#include "settings/settings_store.h"

namespace qm::wizards {
namespace {

const QString kReporting = QStringLiteral("Reporting");
const QString kDialogs = QStringLiteral("Dialogs");
constexpr int kDefaultWidth = 532;
constexpr int kDefaultHeight = 278;

}  // namespace

CommandLinesDialog::CommandLinesDialog(const Form& form, QWidget* parent) : QDialog(parent), form_(form) {
    setObjectName(form.objectName);
    setWindowTitle(form.title);
    setSizeGripEnabled(true);
    shell::SettingsStore& settings = shell::settings();
    auto* layout = new QVBoxLayout(this);
    extra_ = new QVBoxLayout;
    layout->addLayout(extra_);
    auto* help = new QLabel(form.help, this);
    help->setWordWrap(true);
    layout->addWidget(help);
    commands_ = new QPlainTextEdit(this);
    commands_->setObjectName("commandLines");
    commands_->setPlainText(settings.readString(kReporting, form.commandsSetting));
    commands_->installEventFilter(this);
    connect(commands_, &QPlainTextEdit::textChanged, this, [this] { commandsChanged_ = true; });
    layout->addWidget(commands_, 1);
    auto* example = new QLabel(form.example, this);
    example->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(example);
    auto* bottom = new QHBoxLayout;
    hide_ = new QCheckBox("Do Not Show This Dialog Again", this);
    hide_->setObjectName("hideDialog");
    hide_->setChecked(settings.readInt(kReporting, form.hideSetting) > 0);
    connect(hide_, &QCheckBox::clicked, this,
            [this](bool on) { shell::settings().writeInt(kReporting, form_.hideSetting, on ? 1 : 0); });
    run_ = new QPushButton(form.runText, this);
    run_->setObjectName("runCommands");
    close_ = new QPushButton("Close", this);
    close_->setObjectName("closeDialog");
    bottom->addWidget(hide_);
    bottom->addStretch(1);
    bottom->addWidget(run_);
    bottom->addWidget(close_);
    layout->addLayout(bottom);
    connect(run_, &QPushButton::clicked, this, [this] {
        storeCommands();
        saveSize();
        done(runResult);
    });
    connect(close_, &QPushButton::clicked, this, [this] {
        storeCommands();
        saveSize();
        accept();
    });
    const int width = settings.readInt(kDialogs, form.sizeSetting + "DlgSizeX");
    const int height = settings.readInt(kDialogs, form.sizeSetting + "DlgSizeY");
    startSize_ = QSize(width > 0 ? width : kDefaultWidth, height > 0 ? height : kDefaultHeight);
    resize(startSize_);
}

bool CommandLinesDialog::confirm() {
    const bool shift = QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier);
    if (!shift && shell::settings().readInt(kReporting, form_.hideSetting) > 0) return true;
    return shell::runModal(*this) == runResult;
}

bool CommandLinesDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == commands_ && event->type() == QEvent::FocusOut) storeCommands();
    return QDialog::eventFilter(watched, event);
}

void CommandLinesDialog::storeCommands() {
    if (!commandsChanged_) return;
    commandsChanged_ = false;
    (void)shell::settings().writeString(kReporting, form_.commandsSetting, commands_->toPlainText());
}

void CommandLinesDialog::saveSize() {
    if (size() == startSize_) return;
    shell::settings().writeInt(kDialogs, form_.sizeSetting + "DlgSizeX", width());
    shell::settings().writeInt(kDialogs, form_.sizeSetting + "DlgSizeY", height());
}

ModelCompareReportBuilder::ModelCompareReportBuilder(QWidget* parent)
    : CommandLinesDialog(
          {"compareReportOptions", "Compare Report Options", "Compare XSLT Shell", "Hide Compare Report Dlg",
           "CompareReport",
           "Optionally enter an XSL application's command line to process the XML file. Quote the command and "
           "args if they contain spaces. Specify multiple commands on separate lines.  Use %XmlFile %XslFile "
           "%FileName %InstallDir to refer to those items in the command:",
           "Example using xsltproc:\n    \"/usr/bin/xsltproc\" -o \"%FileName.htm\" \"%XslFile\" \"%XmlFile\"\n"
           "    \"%FileName.htm\"",
           "&Run..."},
          parent) {
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel("&XSL File:", this));
    xsl_ = new QLabel(compareReportXslFile(), this);
    xsl_->setObjectName("xslFile");
    row->addWidget(xsl_, 1);
    auto* browse = new QPushButton("Browse...", this);
    browse->setObjectName("browseXsl");
    row->addWidget(browse);
    extraRows()->addLayout(row);
    connect(browse, &QPushButton::clicked, this, [this] { this->browse(); });
}

QString ModelCompareReportBuilder::compareReportXslFile() {
    const QString chosen = shell::settings().readString(kReporting, "Compare Report Files");
    return chosen.isEmpty() ? shell::installFolder() + "/ModelCompare.xsl" : chosen;
}

void ModelCompareReportBuilder::browse() {
    const QString chosen = shell::promptForFile(this, {"compareReportXsl",
                                                       "Use XSL Compare Report Formatting File",
                                                       {"XSL Files (*.xsl)", "All Files (*)"},
                                                       "xsl",
                                                       false,
                                                       xsl_->text()});
    if (chosen.isEmpty()) return;
    (void)shell::settings().writeString(kReporting, "Compare Report Files", chosen);
    xsl_->setText(chosen);
}

CompareDiffExplorer::CompareDiffExplorer(QWidget* parent)
    : CommandLinesDialog({"compareDiffExplorer", "Compare Difference Explorer", "Compare Diff Cmd",
                          "Hide Compare Diff Dlg", "CompareDiff",
                          "Enter a compare application's command line to compare two files. Quote the command "
                          "and/or arguments if they contain spaces. Specify multiple commands on separate lines.  "
                          "Use %File1 %File2 %InstallDir to refer to those items in the command:",
                          "Example using diff:\n    \"/usr/bin/diff\" \"%File1\" \"%File2\"", "&Run"},
                         parent) {}

}  // namespace qm::wizards
