#pragma once
// The members page of one key constraint: beside each other, the columns of
// the key's table that may still join the key and the key's members in key
// order. Add, Remove, Up and Down (and a double click in either grid) are
// each one named transaction of the key's model; the grids are rebuilt from
// the key's change messages, so undo and redo show in them at once.

#include "framework/prop_page.h"

class QTableWidget;

namespace qm::pages {

class CnubixConstraintMembersPP : public CnubixPropPage {
    Q_OBJECT
public:
    explicit CnubixConstraintMembersPP(CnubixPropSheet* sheet);
    bool accepts(const opf::object* o) const override;
    void refresh(std::uint32_t propertyId) override;
    void enableControls() override;
    bool notify(opf::subject& sender, const opf::message& msg) override;

    QTableWidget* availableGrid() const;
    QTableWidget* membersGrid() const;

protected:
    std::span<const widgets::FormControl> formTemplate() const override;
    void bindControls() override;

private:
    void fillAvailable();
    void fillMembers();
    // The column of the grid's selected row; null for none.
    opf::object* selectedColumn(const QTableWidget* grid) const;
    void selectColumn(QTableWidget* grid, const opf::object* column);
    void addMember();
    void removeMember();
    void moveMember(bool up);
    // A click in one grid lets go of the other's selection.
    void onGridClicked(QTableWidget* grid);

    bool fillingMembers_ = false;
};

}  // namespace qm::pages
