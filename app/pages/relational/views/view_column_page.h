#pragma once
// The page of a view's or materialized view's column: its name, its Not
// Null flag and its membership in the view's primary key; the datatype and
// the sizes it takes, which the column has from its select expression, are
// only shown, and a link leads to that expression.

#include "framework/prop_page.h"
#include "observed_objects.h"

namespace qm::pages {

namespace view_column_page {
inline constexpr int selectExpression = 1238;
inline constexpr int typeLabel = 1171;
inline constexpr int type = 1042;
inline constexpr int lengthLabel = 1043;
inline constexpr int length = 1044;
inline constexpr int precisionLabel = 1045;
inline constexpr int precision = 1046;
inline constexpr int scaleLabel = 1208;
inline constexpr int scale = 1209;
inline constexpr int notNull = 1193;
inline constexpr int primaryKey = 1048;
inline constexpr std::uint32_t notNullProperty = 38;
inline constexpr std::uint32_t selectColumn = 192;
inline constexpr std::uint32_t datatype = 236;
inline constexpr std::uint32_t lengthProperty = 874;
inline constexpr std::uint32_t precisionProperty = 232;
inline constexpr std::uint32_t scaleProperty = 233;
}  // namespace view_column_page

class CnubixViewColumnPP : public CnubixPropPage {
    Q_OBJECT
public:
    explicit CnubixViewColumnPP(CnubixPropSheet* sheet);
    bool accepts(const opf::object* o) const override;
    void refresh(std::uint32_t propertyId) override;
    void enableControls() override;
    bool notify(opf::subject& sender, const opf::message& msg) override;
    void clearObjects() override;

protected:
    std::span<const widgets::FormControl> formTemplate() const override;
    bool applyControl(int controlId) override;
    bool showsProperty(std::uint32_t propertyId) const override;

private:
    // Puts the first column into its view's primary key or takes it out,
    // in one transaction of the page's that is closed on every path.
    bool applyPrimaryKey(bool member);
    // The owning view and its keys, whose changes of members move the
    // primary-key box (another page, undo and redo).
    void observeKeys();
    // The length, precision and scale of the first column.
    void showSizes();

    ObservedObjects observedKeys_{*this};
    bool refreshQueued_ = false;
};

}  // namespace qm::pages
