#pragma once
// The customise sheet ("Customize"): four pages over the window's command
// bars, each change made at once. "Toolbars" shows or hides a tool bar and
// gives it back its commands; "Commands" lists the commands of each menu and
// puts them on a tool bar or takes them off; "Keyboard" gives a command
// keys or takes them away; "Options" holds the bars' options. While the
// sheet is open the window is in customise mode.

#include <QDialog>

class QCheckBox;
class QComboBox;
class QKeySequenceEdit;
class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace qm::shell {

class BarCustomization;

class CustomizeSheet : public QDialog {
    Q_OBJECT
public:
    enum Page { toolBarsPage = 0, commandsPage = 1, keyboardPage = 2, optionsPage = 3 };

    CustomizeSheet(BarCustomization& bars, QWidget* parent = nullptr);
    void setPage(Page page);

private:
    QWidget* makeToolBarsPage();
    QWidget* makeCommandsPage();
    QWidget* makeKeyboardPage();
    QWidget* makeOptionsPage();
    void fillCommands(QListWidget& list, int category) const;
    void fillBarCommands();
    void fillCurrentKeys();
    int chosenKeyboardCommand() const;

    BarCustomization& bars_;
    QTabWidget* pages_ = nullptr;
    QListWidget* barList_ = nullptr;
    QListWidget* categories_ = nullptr;
    QListWidget* commands_ = nullptr;
    QComboBox* targetBar_ = nullptr;
    QListWidget* barCommands_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* remove_ = nullptr;
    QComboBox* keyCategory_ = nullptr;
    QListWidget* keyCommands_ = nullptr;
    QListWidget* currentKeys_ = nullptr;
    QKeySequenceEdit* newKey_ = nullptr;
    QLabel* assignedTo_ = nullptr;
};

}  // namespace qm::shell
