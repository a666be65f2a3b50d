#pragma once
// The small dialogs in which the user edits the command lines a compare
// runs: "Compare Report Options" (the XSL file the report names and the
// lines that process it) and "Compare Difference Explorer" (the lines of a
// file-compare program). Both can be hidden for good ("Do Not Show This
// Dialog Again") and are shown again when Shift is held as the command is
// given; their size is remembered when they are closed with a button.

#include <QDialog>
#include <QString>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace qm::wizards {

class CommandLinesDialog : public QDialog {
    Q_OBJECT
public:
    // What "&Run" ends the dialog with; "Close" gives Accepted, which
    // counts as not running.
    static constexpr int runResult = 1137;

    // Whether the command goes ahead: without the dialog when it is hidden
    // and Shift is not held, else when the user chose "&Run".
    bool confirm();

    QPlainTextEdit* commandEdit() const { return commands_; }
    QCheckBox* hideBox() const { return hide_; }
    QPushButton* runButton() const { return run_; }
    QPushButton* closeButton() const { return close_; }

protected:
    struct Form {
        const char* objectName;
        QString title;
        QString commandsSetting;  // in "Reporting"
        QString hideSetting;      // in "Reporting"
        QString sizeSetting;      // in "Dialogs", before "DlgSizeX" and "DlgSizeY"
        QString help;
        QString example;
        QString runText;
    };
    CommandLinesDialog(const Form& form, QWidget* parent);
    // Where subclasses add their own rows, above the help text.
    QVBoxLayout* extraRows() const { return extra_; }

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void storeCommands();
    void saveSize();

    Form form_;
    QVBoxLayout* extra_ = nullptr;
    QPlainTextEdit* commands_ = nullptr;
    QCheckBox* hide_ = nullptr;
    QPushButton* run_ = nullptr;
    QPushButton* close_ = nullptr;
    QSize startSize_;
    bool commandsChanged_ = false;
};

// "Compare Report Options": the XSL file of the compare report and its
// command lines ("Compare XSLT Shell").
class ModelCompareReportBuilder : public CommandLinesDialog {
    Q_OBJECT
public:
    explicit ModelCompareReportBuilder(QWidget* parent = nullptr);
    // "Compare Report Files", else ModelCompare.xsl in the install folder.
    static QString compareReportXslFile();
    QLabel* xslFileLabel() const { return xsl_; }

private:
    void browse();
    QLabel* xsl_ = nullptr;
};

// "Compare Difference Explorer": the command lines ("Compare Diff Cmd") that
// compare two rows' files.
class CompareDiffExplorer : public CommandLinesDialog {
    Q_OBJECT
public:
    explicit CompareDiffExplorer(QWidget* parent = nullptr);
};

}  // namespace qm::wizards
