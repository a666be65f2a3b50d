#pragma once
// The page of one key sequence of a DB2 range-clustered table: the column it
// ranges over, picked among the table's NOT NULL integral columns that no
// other key sequence of the table uses, with a link to that column, and the
// range's bounds. A bound is a whole number (the column is integral), kept
// as typed; other text is refused and changes nothing.

#include "framework/prop_page.h"

namespace qm::pages {
class CnubixHyperlink;
}

namespace qm::pages::storage {

class CPPDB2KeySequence : public CnubixPropPage {
    Q_OBJECT
public:
    static constexpr int dialog = 1573;
    static constexpr int columnLink = 1560;
    static constexpr int columnCombo = 1693;
    static constexpr int startingEdit = 1694;
    static constexpr int endingEdit = 1695;

    explicit CPPDB2KeySequence(CnubixPropSheet* sheet);

    bool accepts(const opf::object* o) const override;
    int helpContextId() const override { return 445; }
    void prepareTab() override { setTabImageOfFirstType(); }
    void rebind() override;
    void refresh(std::uint32_t propertyId) override;

    // The columns the combo offers, top to bottom.
    const std::vector<opf::object*>& offeredColumns() const { return offered_; }

protected:
    std::span<const widgets::FormControl> formTemplate() const override;
    void bindControls() override;
    bool applyControl(int controlId) override;
    bool showsProperty(std::uint32_t propertyId) const override;
    std::uint32_t propertyOfControl(int controlId) const override;

private:
    void fillColumns();
    void showColumn();
    void applyColumn(int index);

    std::vector<opf::object*> offered_;
    CnubixHyperlink* link_ = nullptr;
};

}  // namespace qm::pages::storage
