#pragma once
// The page of a model subset: its name, the tree of what it holds (a box per
// object type and per object; checking one attaches it, unchecking detaches
// it, each one named change), the tree's display options (shared by every
// such page for the rest of the run) and the buttons that add the tables
// related to the selected ones. The page observes the subset and its
// Attached Types, so that a drop in the explorer, another page, undo and
// redo show in the tree at once. The filter row selected in the tree is
// edited in the filter controls below it; its command bar creates, deletes
// and reorders the filters of a type, each one named change.

#include <vector>

#include "framework/prop_page.h"
#include "model_subset_tree.h"
#include "object_filter/object_filter_editor.h"

namespace qm::pages::settings {

// Which rows the subset trees show: for the whole run, not stored.
struct SubsetTreeOptions {
    bool showMembers = true;
    bool showNonMembers = true;
    bool onlyFilterContents = false;
    bool includeSchemaName = true;
    bool hideNonTableTypes = true;
    bool displayTemplates = false;
};
SubsetTreeOptions& subsetTreeOptions();

class CPPModelSubset : public CnubixPropPage,
                       public object_filter::IObjectFilterHandler,
                       public object_filter::CObjectFilterEditor,
                       public IModelSubsetTreeInterface {
    Q_OBJECT
public:
    explicit CPPModelSubset(CnubixPropSheet* sheet);
    ~CPPModelSubset() override;

    bool accepts(const opf::object* o) const override;
    void rebind() override;
    void clearObjects() override;
    void refresh(std::uint32_t propertyId) override;
    void enableControls() override;
    bool notify(opf::subject& sender, const opf::message& msg) override;

    CPPModelSubsetTree* tree() const { return tree_; }
    // Attaches (detaches) the objects in one named change; false when nothing
    // changed or the model refused.
    bool addObjects(const std::vector<opf::object*>& objects);
    bool removeObjects(const std::vector<opf::object*>& objects);
    void rebuildTypeRows();
    // Remembers which type rows (and their folders) are open, for every
    // subset page of the run and the next one; opens them again.
    void saveTreeExpansion();
    void restoreTreeExpansion();

    // --- what the tree asks -----------------------------------------------------------------
    void itemCheckChanged(TreeRow* row) override;
    void refreshControls() override { enableControls(); }
    opf::model* model() const override { return CnubixPropPage::model(); }
    opf::object* subset() const override { return firstObject(); }
    bool hideNonTableTypes() const override { return subsetTreeOptions().hideNonTableTypes; }
    bool displayTemplates() const override { return subsetTreeOptions().displayTemplates; }
    bool includeSchemaName() const override { return subsetTreeOptions().includeSchemaName; }
    bool showMembers() const override { return subsetTreeOptions().showMembers; }
    bool showNonMembers() const override { return subsetTreeOptions().showNonMembers; }
    bool onlyFilterContents() const override { return subsetTreeOptions().onlyFilterContents; }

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

    // The command bar's Create and Delete: a new filter for the type of the
    // selected row, the selected filter deleted; each one named change.
    bool createFilter();
    bool deleteFilter();

protected:
    std::span<const widgets::FormControl> formTemplate() const override;
    void bindControls() override;
    bool applyControl(int controlId) override;

private:
    void watchAttachedTypes();
    void unwatchAll();
    void attachedTypeGotType(opf::object* attachedType);
    void attachedTypeLeft(opf::object* attachedType);
    void memberChanged(opf::object* attachedType, opf::object* member, bool attached);
    void optionChanged(opf::object* attachedType, std::uint32_t property);
    void chooseInstances(int controlId);
    void addRelatedTables(bool children);
    void shownFilterChanged(std::uint32_t property);
    void filtersReordered(opf::object* attachedType);

    CPPModelSubsetTree* tree_ = nullptr;
    std::vector<opf::object*> watched_;
};

}  // namespace qm::pages::settings
