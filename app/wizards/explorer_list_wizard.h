#pragma once
// "Explorer List Wizard": makes (or reworks) an explorer list of the model
// explorer. The first page chooses the chain of object types the list walks
// (tables, then their columns); the second edits one filter per level, level
// by level. The whole run is one change of the model, "Create Explorer
// List": Finish names the list after its leaf level (and the leaf's filter)
// and commits it, Cancel takes all of it back, a list the wizard made
// included. A leaf filter asking for "Create One for Each Value" makes one
// list per value at Finish in place of the one being built.

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "object_filter/object_filter_editor.h"
#include "wizard_filter_handler.h"
#include "wizard_sheet.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QVBoxLayout;

namespace opf {
class meta_filter;
class model;
class object;
class transaction_object;
}  // namespace opf

namespace qm::wizards {

class ExplorerListWizard;

class ExplorerListWizardListType : public WizardPage {
    Q_OBJECT
public:
    explicit ExplorerListWizardListType(ExplorerListWizard& wizard);
    ~ExplorerListWizardListType() override;
    bool onSetActive() override;
    bool onWizardNext() override;
    bool onCancel() override;

    QComboBox* typeCombo() const { return types_; }
    // Selects the entry of the path ("Table.Column"); false when none reads so.
    bool selectPath(const QString& text);

private:
    void fill();
    void enableNext();

    ExplorerListWizard& wizard_;
    QComboBox* types_ = nullptr;
    std::unique_ptr<opf::meta_filter> typeFilter_;
    std::vector<std::vector<std::uint32_t>> paths_;
};

class ExplorerListWizardFilterPage : public WizardPage, public WizardFilterHandler {
    Q_OBJECT
public:
    explicit ExplorerListWizardFilterPage(ExplorerListWizard& wizard);
    ~ExplorerListWizardFilterPage() override;
    bool onSetActive() override;
    // Next and Back walk the levels on this page; Back from the first
    // level returns to the choice of types.
    bool onWizardNext() override;
    bool onWizardBack() override;
    bool onWizardFinish() override;
    bool onCancel() override;

    object_filter::CObjectFilterEditor& editor() { return *editor_; }
    QCheckBox* runAgainBox() const { return runAgain_; }
    // The labels of the levels, top first; the current one is bold.
    const std::vector<QLabel*>& levelLabels() const { return labels_; }

    opf::object* currentFilter() override;
    opf::model* filterModel() override;
    void filterChanged() override { refresh(); }
    opf::object* createForValue(const opf::abstract_property& value) override;

private:
    void refresh();
    void rebuildLabels();
    void showButtons();
    bool atLeaf() const;

    ExplorerListWizard& wizard_;
    QVBoxLayout* levels_ = nullptr;
    std::vector<QLabel*> labels_;
    std::vector<QWidget*> levelRows_;
    QLabel* filterNote_ = nullptr;
    QWidget* filterBox_ = nullptr;
    QCheckBox* runAgain_ = nullptr;
    std::vector<widgets::FormControl> controls_;
    std::unique_ptr<widgets::DialogForm> form_;
    std::unique_ptr<object_filter::CObjectFilterEditor> editor_;
};

class ExplorerListWizard : public WizardSheet {
    Q_OBJECT
public:
    // The owner of a new list (the model's root or an explorer folder); the
    // list to rework, or null for a new one (made by the first Next).
    ExplorerListWizard(opf::model* model, opf::object* owner, QWidget* parent, opf::object* list);
    ~ExplorerListWizard() override;

    opf::model* model() const { return model_; }
    opf::object* owner() const { return owner_; }
    // The list being built; null after a Finish that made one per value.
    opf::object* list() const { return list_; }
    opf::object* currentLevel() const { return level_; }
    opf::object* currentFilter() const { return filter_; }
    // The level whose filter the second page edits (and its first filter).
    void setCurrentLevel(opf::object* level);
    bool runAgain() const { return runAgain_; }
    void setRunAgain(bool on) { runAgain_ = on; }

    // Builds the list's levels along the path of types (the Model type
    // first), reusing the levels that already have the right type; false
    // when the model refuses a step.
    bool buildLevels(const std::vector<std::uint32_t>& path);
    // Commits the run; false when the model refused.
    bool commitRun();
    // Takes back everything the run did.
    void rollBackRun();
    // After a one-per-value Finish the template list is gone.
    void forgetList() { list_ = nullptr; }

    ExplorerListWizardListType* listTypePage() const { return listTypePage_; }
    ExplorerListWizardFilterPage* filterPage() const { return filterPage_; }

private:
    opf::model* model_;
    opf::object* owner_;
    opf::object* list_;
    opf::object* callerList_;  // the list given to rework; null for a new one
    opf::object* level_ = nullptr;
    opf::object* filter_ = nullptr;
    bool runAgain_ = true;
    std::unique_ptr<opf::transaction_object> transaction_;
    ExplorerListWizardListType* listTypePage_;
    ExplorerListWizardFilterPage* filterPage_;
};

// The frame's run of the wizard for a new list under the owner (list null)
// or for a list to rework: modal, the list selected after Finish, "Do not run
// Explorer List wizard again" kept as the "Dialogs" setting "ExplrListWzrd".
// Returns whether the user finished.
bool runExplorerListWizard(opf::model* model, opf::object* owner, opf::object* list);

}  // namespace qm::wizards
