#pragma once
// The page of an explorer list (and of an explorer list template): its name,
// the tree of its levels (the object type of each level, checked, with its
// filters and the objects it includes; below the last level the child types
// it could be grouped by, unchecked), and how the Model Explorer shows the
// list. Checking a type makes a level of it, unchecking a level deletes it
// with the levels below, each one named change. The objects a level includes
// are shown again once per change of the model, at its end. The filter row
// selected in the tree is edited in the filter controls below it; its
// command bar creates, deletes and reorders the filters of a level, each one
// named change.

#include <vector>

#include "check_tree.h"
#include "framework/prop_page.h"
#include "object_filter/object_filter_editor.h"

namespace qm::pages::settings {

// Row kinds of the explorer list tree.
namespace list_row {
inline constexpr int type = 1;
inline constexpr int filters = 4;
inline constexpr int filter = 6;
inline constexpr int included = 7;
inline constexpr int listed = 8;
inline constexpr int childTypes = 9;
}  // namespace list_row

// The object types of the first-level rows that were open when an Explorer
// List page last closed; the next page opens them again. Kept for the run.
std::vector<std::uint32_t>& expandedExplorerLevelTypes();

class CPPExplorerCat : public CnubixPropPage,
                       public object_filter::IObjectFilterHandler,
                       public object_filter::CObjectFilterEditor {
    Q_OBJECT
public:
    explicit CPPExplorerCat(CnubixPropSheet* sheet);
    ~CPPExplorerCat() override;

    bool accepts(const opf::object* o) const override;
    void rebind() override;
    void clearObjects() override;
    void refresh(std::uint32_t propertyId) override;
    void enableControls() override;
    bool notify(opf::subject& sender, const opf::message& msg) override;

    CheckBoxTree* tree() const { return tree_; }
    void rebuildTree();

    // --- what the filter editor asks ----------------------------------------------------------
    opf::object* currentFilter() override;
    QTreeWidgetItem* treeItemFor(const opf::object* o) override;
    QTreeWidget* filterTree() override;
    opf::model* filterModel() override { return model(); }
    object_filter::FilterImageList filterImageList() override;
    std::uint32_t filterDatabaseType() override { return dbmsType(); }
    void filterChanged() override { enableControls(); }
    // The page makes no copies per value.
    opf::object* createForValue(const opf::abstract_property&) override { return nullptr; }

    // The command bar's Create and Delete: a new filter for the level of the
    // selected row, the selected filter deleted; each one named change.
    bool createFilter();
    bool deleteFilter();

protected:
    std::span<const widgets::FormControl> formTemplate() const override;
    void bindControls() override;
    bool applyControl(int controlId) override;

private:
    void itemCheckChanged(TreeRow* row);
    void insertLevelRow(opf::object* level, TreeRow* parent);
    void populateLevelRow(TreeRow* row);
    void insertTypeChoices(TreeRow* parent);
    void refreshIncludedObjects(opf::object* level);
    void populate(TreeRow* row);
    void watchLevels(opf::object* owner);
    void unwatchAll();
    bool isWatchedLevel(const opf::object* o) const;
    void applyShort(std::uint32_t property, std::int16_t value);
    // The tree is made again once the model's notification is over: never
    // while the subject that sends it is still telling its observers.
    void scheduleRebuild();
    void flushWaiting();
    void filterAdded(opf::object* level, opf::object* f);
    void filtersReordered(opf::object* level);
    void shownFilterChanged();

    CheckBoxTree* tree_ = nullptr;
    std::vector<opf::object*> levels_;
    // Levels whose included objects changed in the transaction under way.
    std::vector<opf::object*> waiting_;
    opf::object* root_ = nullptr;
    bool rebuildQueued_ = false;
    bool flushQueued_ = false;
};

}  // namespace qm::pages::settings
