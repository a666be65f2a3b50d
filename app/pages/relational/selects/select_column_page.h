#pragma once
// The "Column" page of one select-list column: the name the select returns
// it under, its datatype with length, precision and scale, and NOT NULL. A
// simple column (its text one column reference) takes its datatype from that
// column, so only its name is edited here. A name typed into a column that
// has no text yet and that names a column of the select's FROM items becomes
// its text instead.

#include <cstdint>

#include "relational/datatype_page.h"

namespace qm::pages {

namespace select_column_page {
inline constexpr int name = 1808;
inline constexpr int typeLabel = 1171;
inline constexpr int type = 1042;
inline constexpr int lengthLabel = 1043;
inline constexpr int length = 1044;
inline constexpr int precisionLabel = 1045;
inline constexpr int precision = 1046;
inline constexpr int scaleLabel = 1208;
inline constexpr int scale = 1209;
inline constexpr int notNull = 1193;
}  // namespace select_column_page

class CnubixSelectColumnPP : public CnubixDatatypePP {
    Q_OBJECT
public:
    explicit CnubixSelectColumnPP(CnubixPropSheet* sheet);

    bool accepts(const opf::object* o) const override;
    void refresh(std::uint32_t propertyId) override;
    void enableControls() override;
    bool applyThroughHandler(CPPPropVisHandler& handler, bool fromNotify, PropVisNotify notifyCode) override;

protected:
    std::span<const widgets::FormControl> formTemplate() const override;

private:
    // The model's Types, by name, without the internal ones but for the
    // column's own datatype, each with the Type picture.
    void fillTypes();
    // The name typed into a column without text, when it names a column
    // of the select: it becomes the text, and the name follows it.
    bool applyNameAsExpression(const QString& text);
    // The chosen Type on the first column, one undoable "Change Column's Type".
    bool applyType(opf::object* type);
};

}  // namespace qm::pages
