#pragma once
// The "Members" page of an index: the columns of its table that may still
// become members beside its members in member order. Add and Remove (or a
// double click) make and delete a member; where the database indexes
// expressions, an index without a key offers "New Expression..." first,
// whose Add asks for the expression of a new function-based member; Up and Down reorder them, the "D"
// box of a member makes it descending where the database sorts members,
// and "Sync Order w/Key" keeps the member order in step with the key the
// index implements; on SQL Server and DB2 two lists choose the included
// non-key columns. Each of these is one named transaction; a refused one
// leaves nothing behind. The page watches the members, whose sort order
// changes send no message to the index.

#include <functional>

#include "framework/prop_page.h"
#include "member_grids/member_grids.h"
#include "object_watch.h"

namespace qm::pages::indexes {

class CnubixIndexMembersPP : public CnubixPropPage, public CnubixGridParentDlgPP {
    Q_OBJECT
public:
    CnubixIndexMembersPP(CnubixPropSheet* sheet, int templateId);
    ~CnubixIndexMembersPP() override;
    bool accepts(const opf::object* o) const override;
    void clearObjects() override;
    void rebind() override;
    void refresh(std::uint32_t propertyId) override;
    void enableControls() override;
    bool notify(opf::subject& sender, const opf::message& msg) override;

    void onGridClicked(QTableWidget& grid, int row, int column) override;
    void onGridDoubleClicked(QTableWidget& grid) override;
    void onMemberValueChanged(int row, const QString& text) override;

    CnubixIndexMemAvailGridWnd* availableGrid() const { return available_; }
    CnubixIndexMemSelGridWnd* membersGrid() const { return members_; }

    // The commands of the buttons.
    void addSelected();
    // The row "New Expression..." of the available grid (-1 when not offered).
    int expressionRow() const { return offersExpression_ ? 0 : -1; }
    void removeSelected();
    void moveSelected(int step);
    // SQL Server's and DB2's included non-key columns.
    void includeSelected();
    void excludeSelected();
    void moveIncluded(int step);

protected:
    std::span<const widgets::FormControl> formTemplate() const override;
    void bindControls() override;
    bool showsProperty(std::uint32_t propertyId) const override;
    void showEvent(QShowEvent* event) override;

private:
    void fillAvailable();
    // Asks for the expression and makes the member in one transaction; the
    // member, or null after Cancel or a refusal.
    opf::object* addExpressionMember();
    void fillMembers();
    // The member's value cell: on DB2 for z/OS its sort order's text ("" for
    // none of its own), elsewhere "1" when it sorts down.
    QString valueTextOf(const opf::object* member) const;
    void fillIncluded();
    // The selected column of a list of columns, null for none.
    opf::object* selectedColumn(int listId) const;
    void selectColumn(int listId, const opf::object* column);
    // One change of 688 in its named transaction; false when refused.
    bool changeIncluded(const char* name, const std::function<bool(opf::object& index)>& change);
    void applySync(bool checked);
    void selectRow(QTableWidget& grid, const opf::object* o);
    // Structural changes arrive inside their transaction: the grids are
    // refilled once control is back in the event loop.
    void refreshSoon();

    CnubixIndexMemAvailGridWnd* available_ = nullptr;
    CnubixIndexMemSelGridWnd* members_ = nullptr;
    ObjectWatch memberWatch_;
    bool refreshQueued_ = false;
    bool offersExpression_ = false;
};

std::span<const widgets::FormControl> indexMembersForm(int templateId);

}  // namespace qm::pages::indexes
