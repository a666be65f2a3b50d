#pragma once
// The "Select" page of one SELECT of a view: its select list built from the
// columns its FROM items offer (or from an expression typed in a dialog),
// ordered, aliased and removed; SELECT * and DISTINCT; the select's name.
// Two page settings, stored nowhere, say how a new column reference is
// written: bare, qualified by the table (or the FROM item's alias) or also
// by the schema; changing them writes every simple reference afresh.

#include <cstdint>
#include <vector>

#include "select_list_page.h"

namespace qm::pages {

namespace select_columns_page {
inline constexpr int name = 1808;
inline constexpr int distinct = 1603;
inline constexpr int available = 1167;
inline constexpr int add = 1078;
inline constexpr int remove = 2126;
inline constexpr int selected = 1168;
inline constexpr int up = 2127;
inline constexpr int down = 2128;
inline constexpr int includeTable = 1333;
inline constexpr int includeSchema = 1334;
inline constexpr int starSelect = 1335;
}  // namespace select_columns_page

class CnubixSelectColumnsPP : public CnubixSelectListPP {
    Q_OBJECT
public:
    explicit CnubixSelectColumnsPP(CnubixPropSheet* sheet);

    bool accepts(const opf::object* o) const override;
    void refresh(std::uint32_t propertyId) override;
    void enableControls() override;

    SelectPageGrid* selectList() const { return listGrid(); }
    void addChosen() override;
    void removeChosen() override;

protected:
    std::span<const widgets::FormControl> formTemplate() const override;
    void bindControls() override;
    bool applyControl(int controlId) override;
    bool showsProperty(std::uint32_t propertyId) const override;
    void showEvent(QShowEvent* event) override;
    std::vector<opf::object*> listObjects() const override;
    ListRow listRow(const opf::object* o) const override;
    void applyAlias(opf::object* o, const QString& text) override;
    bool listShowsProperty(std::uint32_t propertyId) const override;
    void move(int step) override { moveChosen(step, "Move Select Column Up", "Move Select Column Down"); }

private:
    void fillAvailableColumns();
    bool applyStarSelect(bool star);
    // Rewrites every simple item as the two settings ask; false when one
    // could not be rewritten (nothing then changes).
    bool reEvaluateSimpleExpressions();
    // The new expression the user typed in the dialog; false when refused.
    bool addNewExpression(opf::object* select, std::vector<std::uint32_t>& created, bool& cancelled);
    bool includeTable() const;
    bool includeSchema() const;
    opf::object* fromItemOf(const opf::object* expression) const;
};

}  // namespace qm::pages
