#pragma once
// The Find Results and Validation Results panes of the main window with the
// Find and Validate dialogs that fill them, and the commands that show
// them. The panes stay hidden until a search or a validation lists
// something, or the user shows them; their lists empty when the current
// model changes, and the Validate dialog, which belongs to one model, closes.

#include <QObject>
#include <QPointer>

class QComboBox;
class QDockWidget;

namespace qm::shell {

class CMainFrame;
class FindOutput;
class ModelValidation;
class ObjectFind;

class ResultPanes : public QObject {
    Q_OBJECT
public:
    explicit ResultPanes(CMainFrame& frame);

    QDockWidget* findPane() const { return findPane_; }
    QDockWidget* validationPane() const { return validationPane_; }
    FindOutput* findResults() const { return findResults_; }
    FindOutput* validationResults() const { return validationResults_; }
    // The open dialogs, or null.
    ObjectFind* findDialog() const;
    ModelValidation* validationDialog() const;

    // Find and Validate: the dialog, made when none is open, shown and raised.
    void showFind();
    void showValidation();
    // The quick-find box's search: the history entry at `index` with its
    // own options, or (-1, or an index past the history) the text with the
    // last search's options. The Find Results pane lists what it finds; the
    // box then offers the history again, newest first.
    void quickFind(int index, const QString& text);
    // Fills the quick-find box with the find history, the newest text shown.
    void FillFindCombo();
    // Another model (or none) became current.
    void modelChanged();
    // Stops telling the frame anything (it is being destroyed).
    void detachFromFrame();

private:
    // `command` opens the dialog that fills the pane (Find, Validate).
    QDockWidget* makePane(const QString& title, const QString& name, FindOutput* list, int command,
                          const QString& commandTip);

    CMainFrame& frame_;
    FindOutput* findResults_ = nullptr;
    FindOutput* validationResults_ = nullptr;
    QDockWidget* findPane_ = nullptr;
    QDockWidget* validationPane_ = nullptr;
    QComboBox* findCombo_ = nullptr;
    QPointer<ObjectFind> find_;
    QPointer<ModelValidation> validation_;
};

}  // namespace qm::shell
