#pragma once
// The main page of materialized views and their templates: what the view
// page shows of a view (name, schema, the selects grid, Generate, DB2's
// object-view controls), with the build and query options of Oracle and
// the refresh and maintenance options of DB2's materialized query tables.

#include "view_page.h"

namespace qm::pages {

namespace mview_page {
inline constexpr int prebuilt = 1334;
inline constexpr int reducedPrecision = 1335;
inline constexpr int forUpdate = 1332;
inline constexpr int queryRewrite = 1333;
inline constexpr int deferred = 1714;
inline constexpr int immediate = 1715;
inline constexpr int system = 1718;
inline constexpr int user = 1719;
inline constexpr int federatedTool = 1720;
inline constexpr int queryOptimization = 1953;

inline constexpr std::uint32_t prebuiltProperty = 377;
inline constexpr std::uint32_t reducedPrecisionProperty = 378;
inline constexpr std::uint32_t forUpdateProperty = 439;
inline constexpr std::uint32_t queryRewriteProperty = 440;
inline constexpr std::uint32_t refreshImmediate = 903;
inline constexpr std::uint32_t maintainedBy = 904;
inline constexpr std::uint32_t queryOptimizationProperty = 852;
}  // namespace mview_page

class CPPMView : public CnubixViewPP {
    Q_OBJECT
public:
    CPPMView(CnubixPropSheet* sheet, int templateId, const QString& caption);
    bool accepts(const opf::object* o) const override;
    // DB2 for z/OS's and PostgreSQL's templates are bound by the engine
    // alone, the selects grid among their controls.
    bool usesPropVis() const override { return templateId() == 1751 || templateId() == 1810; }
    void refresh(std::uint32_t propertyId) override;
    void enableControls() override;

protected:
    std::span<const widgets::FormControl> formTemplate() const override;
    void bindControls() override;
    bool applyControl(int controlId) override;
    bool showsProperty(std::uint32_t propertyId) const override;
    // See Also lists the materialized view's children by type, each with "(Create)".
    bool wantsChildrenLinks() const override { return true; }
    // A materialized view's schema is the first one's: chosen, set on it;
    // "<None>", taken from it.
    void applySchema(QComboBox* combo) override;

private:
    void showChoice(std::uint32_t property, std::initializer_list<std::pair<int, int>> choices);
};

}  // namespace qm::pages
