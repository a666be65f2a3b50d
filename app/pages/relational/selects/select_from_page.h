#pragma once
// The "From" page of one SELECT: the tables, views and materialized views it
// reads, each a FROM item with an alias of its own, added from the model's
// list (the view that owns the select is never offered), ordered, aliased
// and removed.

#include <cstdint>

#include "select_list_page.h"

namespace qm::pages {

namespace select_from_page {
inline constexpr int available = 1130;
inline constexpr int add = 1078;
inline constexpr int remove = 2126;
inline constexpr int selected = 1131;
inline constexpr int up = 2127;
inline constexpr int down = 2128;
}  // namespace select_from_page

class CnubixSelectFromPP : public CnubixSelectListPP {
    Q_OBJECT
public:
    explicit CnubixSelectFromPP(CnubixPropSheet* sheet);

    bool accepts(const opf::object* o) const override;
    void refresh(std::uint32_t propertyId) override;
    void enableControls() override;

    SelectPageGrid* fromList() const { return listGrid(); }
    void addChosen() override;
    void removeChosen() override;

protected:
    std::span<const widgets::FormControl> formTemplate() const override;
    void bindControls() override;
    ListRow listRow(const opf::object* o) const override;
    void applyAlias(opf::object* o, const QString& text) override;
    bool listShowsProperty(std::uint32_t propertyId) const override;
    void move(int step) override { moveChosen(step, "Move Select From Up", "Move Select From Down"); }

private:
    void fillAvailableTables();
};

}  // namespace qm::pages
