#pragma once
// "Compare Objects": the page of the compare and derive sheets on which
// the single objects of the model compared with are picked, type by type.
// The choice is kept in the "Instances" of the sheet's Model Compare
// Filter, when it has one, so that it comes back next time; the sheet's
// compare considers only the chosen objects. In the derive sheet the page
// is the last one: its Finish derives the model from the chosen objects.

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "instances_tree.h"
#include "nbx/filters_sorters.h"
#include "opf/meta_types_filter.h"
#include "wizard_sheet.h"

class QPushButton;

namespace opf {
class model;
class object;
}  // namespace opf

namespace qm::wizards {

// What a sheet keeps of the objects its compare considers.
struct ModelInstancesChoice {
    // The Model Compare Filter the choice is stored in; null: the sheet keeps it alone.
    opf::object* compareFilter = nullptr;
    // The object types compared (type 0: every type).
    opf::meta_types_filter::filter_item types;
    // Per type, the ids of the objects compared; a type without an entry is not restricted.
    CnubixDatabaseInstancesTree::InstancesByType instanceIds;
};

class CnubixModelInstanceFiltersPage : public WizardPage, public IInstancesTreeHost {
    Q_OBJECT
public:
    using ModelOf = std::function<opf::model*()>;

    // `compared` gives the model whose objects are picked (read when the
    // page opens), `target` the model compared into (for the conversion
    // filter). With `derive` the page finishes the sheet.
    CnubixModelInstanceFiltersPage(ModelInstancesChoice& choice, ModelOf compared, ModelOf target, bool derive);

    opf::model* model() const override { return compared_; }
    bool onSetActive() override;
    bool onWizardNext() override;
    bool onWizardFinish() override;
    bool isFinishPage() const override { return derive_; }

    // Derive: what Finish does once the choice is stored.
    void setFinish(std::function<bool()> finish) { finish_ = std::move(finish); }
    // The tree's choice into the compare filter (when there is one) and
    // into the sheet's instance ids; false when the filter refused it (the
    // sheet then compares the tree's choice all the same).
    bool storeChoice();
    // The filter's "Instances" become the instance ids (none for a null
    // filter); false when they name an object the model compared with does
    // not hold (of that type).
    bool applyInstancesFilter(const opf::object* compareFilter);

    CnubixDatabaseInstancesTree* tree() const { return tree_; }
    QPushButton* selectAllButton() const { return selectAll_; }
    QPushButton* clearAllButton() const { return clearAll_; }

private:
    void checkEveryType(int state);

    ModelInstancesChoice& choice_;
    ModelOf comparedOf_;
    ModelOf targetOf_;
    bool derive_;
    opf::model* compared_ = nullptr;
    std::function<bool()> finish_;
    nbx::NBXFiltersSorters::CanBeConvertedFilter conversion_;
    CnubixDatabaseInstancesTree* tree_ = nullptr;
    QPushButton* selectAll_ = nullptr;
    QPushButton* clearAll_ = nullptr;
};

}  // namespace qm::wizards
