#pragma once
// The options sheet: the model explorer's display and sort options, the
// relation rules of modelling, the tooltips, the confirmation prompts and
// the workspace (transaction history, rollover, auto backup, and the change
// history and user-defined-property options of the current model). Every
// page fills itself from the settings (and the model) when the sheet opens
// and writes back what changed when OK or Apply is pressed.

#include <QDialog>
#include <vector>

class QAbstractButton;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QTabWidget;

namespace qm::shell {

class OptionsDialog : public QDialog {
    Q_OBJECT
public:
    enum Page : int { ModelExplorerPage = 0, ModelingPage = 1, TooltipsPage = 2, PromptsPage = 3, WorkspacePage = 4 };

    explicit OptionsDialog(Page start = ModelExplorerPage, QWidget* parent = nullptr);

    int currentPage() const;
    // OK and Apply.
    void apply();

private:
    struct SettingBox {
        QCheckBox* box;
        const char* section;
        const char* name;
    };
    QWidget* makeExplorerPage();
    QWidget* makeModelingPage();
    QWidget* makeTooltipsPage();
    QWidget* makePromptsPage();
    QWidget* makeWorkspacePage();
    void applyExplorer();
    void applyModeling();
    void applyPrompts();
    void applyWorkspace();
    void applyModelOptions();
    void updateWorkspaceStates();
    QCheckBox* settingBox(QWidget* page, const char* text, const char* section, const char* name, int checkedValue);
    void enableApply();

    QTabWidget* tabs_ = nullptr;
    QAbstractButton* applyButton_ = nullptr;
    std::vector<SettingBox> boxes_;  // check boxes written as 1 or 0 when they differ
    std::vector<QRadioButton*> objectSort_;
    std::vector<QRadioButton*> columnSort_;
    QCheckBox* autoDeleteFKs_ = nullptr;
    QCheckBox* removeFKsFromPK_ = nullptr;
    QCheckBox* setFKsToNull_ = nullptr;
    QListWidget* prompts_ = nullptr;
    QLineEdit* transactionsShown_ = nullptr;
    QCheckBox* autoBackup_ = nullptr;
    QLineEdit* backupInterval_ = nullptr;
    bool workspaceEdited_ = false;
    QCheckBox* saveHistory_ = nullptr;
    QRadioButton* allTransactions_ = nullptr;
    QRadioButton* someTransactions_ = nullptr;
    QLineEdit* transactionCount_ = nullptr;
    QRadioButton* udpsAlphabetical_ = nullptr;
    QRadioButton* udpsAsCreated_ = nullptr;
    QCheckBox* udpsWithValueOnly_ = nullptr;
};

}  // namespace qm::shell
