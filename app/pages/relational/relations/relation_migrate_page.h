#pragma once
// The third page of a relation: which parent columns it migrates into the
// child (the columns of a parent key, of a parent index, a hand-picked set,
// or none), which child column receives each and under which name, the
// order of the foreign-key members, and the join index of a relation
// between tables. Each edit is one named transaction of the relation's
// model; a refusal rolls back that transaction alone, and the page shows
// the model again. The migration itself is the relation rules'.

#include <vector>

#include "framework/prop_page.h"

class QComboBox;

namespace qm::pages::relations {

class MigrationGrid;

class CnubixRelationMigratePP : public CnubixPropPage {
    Q_OBJECT
public:
    explicit CnubixRelationMigratePP(CnubixPropSheet* sheet);
    ~CnubixRelationMigratePP() override;
    bool accepts(const opf::object* o) const override;
    void refresh(std::uint32_t propertyId) override;
    void enableControls() override;
    void rebind() override;
    bool notify(opf::subject& sender, const opf::message& msg) override;

    MigrationGrid* keyColumnsGrid() const { return keyGrid_; }
    MigrationGrid* userDefinedGrid() const { return userGrid_; }

protected:
    std::span<const widgets::FormControl> formTemplate() const override;
    void bindControls() override;
    bool applyControl(int controlId) override;
    bool showsProperty(std::uint32_t propertyId) const override;
    void showEvent(QShowEvent* event) override;

private:
    void refreshGrids();
    void fillKeyColumnsGrid();
    void fillUserDefinedColumnsGrid();
    void fillParentKeyCombo();
    void fillJoinIndexCombo();
    void applyMigrateOption(std::int16_t option);
    void applyParentKey();
    void applyJoinIndex();
    void applyChildCell(MigrationGrid& grid, int row);
    void applyUserDefinedMigrate(int row);
    void movePair(int step);
    opf::object* selectedReferencePair() const;
    // Runs the step in a transaction of its own on the relation's model:
    // committed when the step succeeded, rolled back otherwise (that
    // transaction alone, never one the caller had open).
    bool inTransaction(const char* name, const std::function<bool(opf::object*)>& step);
    QStringList childColumnChoices() const;

    // The reference pairs of the first relation and their columns, watched
    // so that renames and re-pairings from anywhere (undo too) show.
    void observePairs();
    void stopObservingPairs();
    bool isObservedExtra(const opf::object* o) const;
    // Refills the grids and renews the observation once control is back in
    // the event loop: the change that asked for it is still under way.
    void refreshSoon();

    MigrationGrid* keyGrid_ = nullptr;
    MigrationGrid* userGrid_ = nullptr;
    std::vector<opf::object*> extras_;
    opf::model* extrasModel_ = nullptr;
    bool refreshQueued_ = false;
    bool keyBusy_ = false;
};

std::span<const widgets::FormControl> relationMigrateForm();

}  // namespace qm::pages::relations
