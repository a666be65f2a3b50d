#pragma once
// "Model Compare Options" of "Compare with Model": which object types and
// properties the compare looks at (a type tree below the Model), the scope
// of what is offered, how objects are matched, and the named Model Compare
// Filter that keeps all of it in the model, so that the same choices come
// back at the next compare. Filters are made, renamed, deleted and made the
// default from the combo, each change an undoable transaction of its own;
// the tree's checks are stored into the filter when the page is left.

#include <QString>
#include <cstdint>

#include "opf/meta_types_filter.h"
#include "wizard_sheet.h"

class QCheckBox;
class QComboBox;

namespace opf {
class model;
class object;
}  // namespace opf

namespace qm::wizards {

class CnubixDBTypesTree;
class ModelCompareSheet;

class CnubixModelCompareOptionsPage : public WizardPage {
    Q_OBJECT
public:
    explicit CnubixModelCompareOptionsPage(ModelCompareSheet& sheet);

    bool onSetActive() override;
    bool onWizardNext() override;

    // Hands the filter and its match options to the sheet; false (and
    // nothing changes) for a null filter.
    bool applyFilterToSheet(opf::object* filter);

    // The filter to start with: the default of the Model Source compared
    // with, else the model's, else a new one.
    opf::object* defaultFilter();
    // A new Model Compare Filter under the Model Source compared with, or
    // else under the model's root ("Create Model Compare Filter"), selected
    // in the combo; null when refused.
    opf::object* createFilter();
    // The same inside a transaction the caller holds.
    opf::object* makeFilter();
    void fillFilterCombo();
    // Shows the filter in the check boxes and the tree.
    void loadFilter(opf::object* filter);
    // Stores the tree into the current filter and makes it the default ("Save Current Model Filter").
    void saveCurrentFilter();
    // What the combo's entry does when the user picks it.
    void onFilterSelected(int index);
    // The combo's edited text becomes the current filter's name ("Rename Model Compare Filter").
    void renameFilter();

    opf::object* currentFilter() const { return current_; }
    CnubixDBTypesTree* typesTree() const { return tree_; }
    QComboBox* filterCombo() const { return combo_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    opf::model* model() const;
    // The default the model holds (the Model Source's first), or null.
    opf::object* storedDefaultFilter() const;
    // A filter's entry in the combo.
    QString entryText(const opf::object* filter) const;
    // A match option: the filter's property, its setting and the sheet's flag.
    void setMatchOption(std::uint32_t property, const char* setting, bool on);
    // A scope option: the filter's property, then the tree rebuilt for the new scope.
    void setScopeOption(std::uint32_t property, bool on);
    void rebuildTree();
    // The tree's meta filters from the filter's scope (with merge, `types`
    // brought up to date with them first), then its checks from `types`
    // (type 0: everything checked).
    void showTypes(const opf::object* filter, opf::meta_types_filter::filter_item& types, bool merge);
    void selectEntryOf(const opf::object* filter);

    ModelCompareSheet& owner_;
    CnubixDBTypesTree* tree_ = nullptr;
    QComboBox* combo_ = nullptr;
    QCheckBox* localProperties_ = nullptr;
    QCheckBox* onlyDatabase_ = nullptr;
    QCheckBox* scriptRelated_ = nullptr;
    QCheckBox* graphicsRelated_ = nullptr;
    QCheckBox* templateRelated_ = nullptr;
    QCheckBox* caseSensitive_ = nullptr;
    QCheckBox* usingOwner_ = nullptr;
    opf::object* current_ = nullptr;
    bool nameEdited_ = false;
    int loading_ = 0;  // check boxes set by the page, not the user
};

}  // namespace qm::wizards
