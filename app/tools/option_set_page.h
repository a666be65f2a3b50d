#pragma once
// "Schema Gen Options": the page of one schema-generation option set in the
// property browser. Its name, its options in the check-box tree the
// generation sheet shows (each click one undoable change of the set), and
// "&Make Current", which makes the set the model's current one of its kind
// (forward or alter script) in one undoable change. The box is checked and
// disabled while the set is current: a set is made current, never made
// non-current, here. The page follows the model's current sets (undo and
// redo included) by observing the model's root.

#include <cstdint>

#include "framework/prop_page.h"

class QCheckBox;

namespace qm::tools {

class SchemaGenOptionsTree;

class CnubixSchemaGenOptionsPP : public pages::CnubixPropPage {
    Q_OBJECT
public:
    static constexpr int optionsTemplate = 592;
    static constexpr int treeControl = 2141;
    static constexpr int makeCurrentBox = 1126;

    explicit CnubixSchemaGenOptionsPP(pages::CnubixPropSheet* sheet);
    ~CnubixSchemaGenOptionsPP() override;

    bool accepts(const opf::object* o) const override;
    int helpContextId() const override { return 449; }
    void refresh(std::uint32_t propertyId) override;
    void enableControls() override;
    void clearObjects() override;
    QWidget* control(int id) const override;
    bool notify(opf::subject& sender, const opf::message& msg) override;

    SchemaGenOptionsTree* optionsTree() const { return tree_; }
    QCheckBox* makeCurrent() const { return makeCurrent_; }
    // Whether the set is the model's current one of its kind, as the
    // generation would take it; reading it records nothing.
    static bool isCurrentSet(const opf::object* set);

protected:
    std::span<const widgets::FormControl> formTemplate() const override;
    void bindControls() override;

private:
    void onMakeCurrent();
    void observeRoot();
    void stopObservingRoot();

    SchemaGenOptionsTree* tree_ = nullptr;
    QCheckBox* makeCurrent_ = nullptr;
    // The model root observed for its current sets, null for none.
    opf::object* root_ = nullptr;
};

// Makes the property browser's sheet build the page for option sets:
// called once at start-up, after the browser is installed.
void registerOptionSetPage();

}  // namespace qm::tools
