#pragma once
// "Model Subset Wizard": fills a model subset one object type at a time. The
// user picks a type, says whether its members are picked by hand or defined
// by a filter, picks them or edits the filter, and loops back for the next
// type. The whole run is one change of the model, "Create Model Subset":
// Finish commits it (opening the subset's diagram and laying it out), Cancel
// takes all of it back, a subset the wizard made included. A filter asking
// for "Create One for Each Value" makes one subset per value at Finish in
// place of the one being built.

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "object_filter/object_filter_editor.h"
#include "wizard_filter_handler.h"
#include "wizard_sheet.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QTreeWidget;
class QGroupBox;

namespace opf {
class meta_filter;
class model;
class object;
class transaction_object;
}  // namespace opf

namespace qm::wizards {

// Opens the subset's diagram when no window shows it and, when `layOut`,
// lays it out; the program's diagram windows do both.
using SubsetDiagramOpener = std::function<void(opf::object* diagram, bool layOut)>;

class ModelSubsetWizard;

// What every page of the wizard shares: "Do not run Model Subset Wizard
// again", and Cancel taking the run back.
class ModelSubsetPage : public WizardPage {
    Q_OBJECT
public:
    ModelSubsetPage(ModelSubsetWizard& wizard, const QString& caption, const QString& runAgainText);
    bool onCancel() override;
    bool onWizardFinish() override;
    QCheckBox* runAgainBox() const { return runAgain_; }

protected:
    // The page's own part of Finish, before the run is committed.
    virtual bool finishPage() { return true; }
    // Shows Back (not on the first page), Next and Finish.
    void showButtons(bool back, bool nextAndBackEnabled = true);
    ModelSubsetWizard& wizard_;

private:
    QCheckBox* runAgain_ = nullptr;
};

class ModelSubsetObjectTypeWizardPage : public ModelSubsetPage {
    Q_OBJECT
public:
    explicit ModelSubsetObjectTypeWizardPage(ModelSubsetWizard& wizard);
    ~ModelSubsetObjectTypeWizardPage() override;
    bool onSetActive() override;
    bool onWizardNext() override;

    QLineEdit* nameEdit() const { return name_; }
    QListWidget* typeList() const { return types_; }
    QCheckBox* allTypesBox() const { return allTypes_; }
    QCheckBox* templatesBox() const { return templates_; }
    // Selects the list's row of the type; false when it is not listed.
    bool selectType(std::uint32_t type);

protected:
    bool finishPage() override { return apply(); }

private:
    void fillList();
    void enableNext();
    bool apply();

    QLineEdit* name_ = nullptr;
    QListWidget* types_ = nullptr;
    QCheckBox* allTypes_ = nullptr;
    QCheckBox* templates_ = nullptr;
    std::unique_ptr<opf::meta_filter> typeFilter_;
};

class ModelSubsetTypeWizardPage : public ModelSubsetPage {
    Q_OBJECT
public:
    explicit ModelSubsetTypeWizardPage(ModelSubsetWizard& wizard);
    bool onSetActive() override;
    bool onWizardNext() override { return apply(); }

    QRadioButton* manualButton() const { return manual_; }
    QRadioButton* byFilterButton() const { return byFilter_; }
    QCheckBox* autoAddBox() const { return autoAdd_; }
    QGroupBox* group() const { return group_; }
    // Back applies as Next and Finish do.
    bool apply();

protected:
    bool finishPage() override { return apply(); }

private:
    QGroupBox* group_ = nullptr;
    QRadioButton* manual_ = nullptr;
    QCheckBox* autoAdd_ = nullptr;
    QRadioButton* byFilter_ = nullptr;
};

// The objects of the current type, each with a box saying whether the subset
// holds it; the manual and the filter page show it.
class ModelSubsetMembersPage : public ModelSubsetPage {
    Q_OBJECT
public:
    ModelSubsetMembersPage(ModelSubsetWizard& wizard, const QString& caption, bool byFilter);
    bool onSetActive() override;
    // Next loops back to the choice of the next object type.
    bool onWizardNext() override;

    QTreeWidget* tree() const { return tree_; }
    void refillTree();

protected:
    // Where the filter page puts its controls.
    QWidget* extra_ = nullptr;

private:
    void memberChanged(int row);

    bool byFilter_;
    QTreeWidget* tree_ = nullptr;
    bool includeSchemaName_ = true;
    bool members_ = true;
    bool nonMembers_ = true;
    bool onlyFilterContents_ = false;
    std::vector<opf::object*> rows_;
    bool filling_ = false;
};

class ModelSubsetManualWizardPage : public ModelSubsetMembersPage {
    Q_OBJECT
public:
    explicit ModelSubsetManualWizardPage(ModelSubsetWizard& wizard);
    bool onSetActive() override;
};

class ModelSubsetAutoWizardPage : public ModelSubsetMembersPage, public WizardFilterHandler {
    Q_OBJECT
public:
    explicit ModelSubsetAutoWizardPage(ModelSubsetWizard& wizard);
    ~ModelSubsetAutoWizardPage() override;
    bool onSetActive() override;
    object_filter::CObjectFilterEditor& editor() { return *editor_; }

    opf::object* currentFilter() override;
    opf::model* filterModel() override;
    void filterChanged() override { refresh(); }
    opf::object* createForValue(const opf::abstract_property& value) override;

protected:
    bool finishPage() override;

private:
    void refresh();

    std::vector<widgets::FormControl> controls_;
    std::unique_ptr<widgets::DialogForm> form_;
    std::unique_ptr<object_filter::CObjectFilterEditor> editor_;
};

class ModelSubsetWizard : public WizardSheet {
    Q_OBJECT
public:
    // The subset to fill, or null for a new one (made when the first page opens).
    ModelSubsetWizard(opf::model* model, QWidget* parent, opf::object* subset, SubsetDiagramOpener opener = {});
    ~ModelSubsetWizard() override;

    opf::model* model() const { return model_; }
    // The subset being filled; null after a Finish that made one per value.
    opf::object* subset() const { return subset_; }
    opf::object* currentAttachedType() const { return attachedType_; }
    void setCurrentAttachedType(opf::object* attachedType) { attachedType_ = attachedType; }
    opf::object* currentFilter() const { return filter_; }
    void setCurrentFilter(opf::object* filter) { filter_ = filter; }
    void forgetSubset() { subset_ = nullptr; }
    bool runAgain() const { return runAgain_; }
    void setRunAgain(bool on) { runAgain_ = on; }
    std::uint32_t currentObjectType() const;

    // Opens the run's change and, for a new subset, makes it; false when refused.
    bool beginRun();
    // Opens the subset's diagram, lays it out when asked and commits the run.
    bool commitRun();
    // Takes back everything the run did.
    void rollBackRun();
    void openDiagramOf(opf::object* subset, bool layOut) const;

    ModelSubsetObjectTypeWizardPage* objectTypePage() const { return objectTypePage_; }
    ModelSubsetTypeWizardPage* howPage() const { return howPage_; }
    ModelSubsetManualWizardPage* manualPage() const { return manualPage_; }
    ModelSubsetAutoWizardPage* autoPage() const { return autoPage_; }

    // Set while a members page hands the sheet back to the first page.
    bool loopingBack = false;

private:
    opf::model* model_;
    opf::object* subset_;
    opf::object* attachedType_ = nullptr;
    opf::object* filter_ = nullptr;
    bool runAgain_ = true;
    bool layOutAtEnd_ = true;
    std::unique_ptr<opf::transaction_object> transaction_;
    SubsetDiagramOpener opener_;
    ModelSubsetObjectTypeWizardPage* objectTypePage_;
    ModelSubsetTypeWizardPage* howPage_;
    ModelSubsetManualWizardPage* manualPage_;
    ModelSubsetAutoWizardPage* autoPage_;
};

// The frame's run of the wizard: modal, the subset selected after Finish,
// "Do not run Model Subset Wizard again" kept as the "Dialogs" setting
// "MdlSbstWzrd". Returns whether the user finished.
bool runModelSubsetWizard(opf::model* model, opf::object* subset, const SubsetDiagramOpener& opener);
// Whether New of a model subset runs the wizard ("Dialogs" / "MdlSbstWzrd").
bool modelSubsetWizardWanted();

}  // namespace qm::wizards
