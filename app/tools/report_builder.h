#pragma once
// "Reports": the dialog in which the user prepares a report of the model. An
// XSL file is picked from the folder of report files; the object types and
// properties the report writes are checked in the type tree, narrowed by the
// data filters (scripts, graphics, templates); three options narrow it
// further (local values only, the current model subset's tables and views,
// the selected tables). The choices belong to the XSL file: they are kept in
// its option block and shown again whenever it is picked. "Run..." writes
// the report and runs the command lines typed below ("XSLT Shell").

#include <QDialog>
#include <QSize>
#include <QString>

#include "opf/meta_types_filter.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace opf {
class model;
}
namespace qm::shell {
class CMainFrame;
}

namespace qm::wizards {
class CnubixDBTypesTree;
}

namespace qm::tools {


class ReportBuilder : public QDialog {
    Q_OBJECT
public:
    ReportBuilder(shell::CMainFrame& frame, opf::model* model, QWidget* parent = nullptr);
    ~ReportBuilder() override;

    QTreeWidget* filesTree() const { return files_; }
    wizards::CnubixDBTypesTree* typesTree() const { return types_; }
    QTreeWidget* filtersTree() const { return filters_; }
    QTreeWidget* optionsTree() const { return options_; }
    QLabel* folderLabel() const { return folder_; }
    QPushButton* browseButton() const { return browse_; }
    QPushButton* runButton() const { return run_; }
    QPushButton* closeButton() const { return close_; }
    QCheckBox* showOnlySelectedBox() const { return showOnlySelected_; }
    QPlainTextEdit* commandEdit() const { return commands_; }
    const QString& currentXslFile() const { return currentXslFile_; }

    // The item of the files tree of that path, null when it lists none.
    QTreeWidgetItem* fileItem(const QString& path) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void refreshReportFiles();
    void addReportFiles(QTreeWidgetItem* parent, const QString& folder);
    void onReportFileSelected(QTreeWidgetItem* item);
    void showSelection(const opf::meta_types_filter::filter_item& selection);
    void applyFiltersToTypeTree();
    void savePendingOptions();
    void onFilterToggled(QTreeWidgetItem* item);
    void onShowOnlySelected(bool on);
    void rebuildTypesOneLevel();
    void runReport();
    void browseFolder();
    void closeDialog();
    void storeCommands();

    shell::CMainFrame& frame_;
    opf::model* model_;
    QTreeWidget* files_ = nullptr;
    wizards::CnubixDBTypesTree* types_ = nullptr;
    QTreeWidget* filters_ = nullptr;
    QTreeWidget* options_ = nullptr;
    QLabel* folder_ = nullptr;
    QPushButton* browse_ = nullptr;
    QPushButton* run_ = nullptr;
    QPushButton* close_ = nullptr;
    QCheckBox* showOnlySelected_ = nullptr;
    QPlainTextEdit* commands_ = nullptr;
    bool optionsModified_ = false;
    bool commandsChanged_ = false;
    QString reportFilesFolder_;
    QString currentXslFile_;
    QSize savedSize_;
    int quiet_ = 0;
};

}  // namespace qm::tools
