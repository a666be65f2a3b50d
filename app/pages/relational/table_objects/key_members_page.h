#pragma once
// The members page of one key constraint: beside each other, the columns of
// the key's table that may still join the key and the key's members in key
// order. Add, Remove, Up and Down (and a double click in either grid) are
// each one named transaction of the key's model; the grids are rebuilt from
// the key's change messages, so undo and redo show in them at once.

#include "framework/prop_page.h"
#include "member_grids/member_grids.h"

namespace qm::pages {

class CnubixConstraintMembersPP : public CnubixPropPage, public CnubixGridParentDlgPP {
    Q_OBJECT
public:
    explicit CnubixConstraintMembersPP(CnubixPropSheet* sheet);
    bool accepts(const opf::object* o) const override;
    void refresh(std::uint32_t propertyId) override;
    void enableControls() override;
    bool notify(opf::subject& sender, const opf::message& msg) override;

    CnubixIndexMemAvailGridWnd* availableGrid() const { return available_; }
    CnubixIndexMemSelGridWnd* membersGrid() const { return members_; }

    // The grids' reports: a click in one grid lets go of the other's
    // selection, a double click adds or removes; key members have no value.
    void onGridClicked(QTableWidget& grid, int row, int column) override;
    void onGridDoubleClicked(QTableWidget& grid) override;
    void onMemberValueChanged(int, const QString&) override {}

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

    CnubixIndexMemAvailGridWnd* available_ = nullptr;
    CnubixIndexMemSelGridWnd* members_ = nullptr;
};

}  // namespace qm::pages
