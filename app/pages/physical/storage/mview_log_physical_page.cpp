#include "mview_log_physical_page.h"

#include <array>

#include "cluster_physical_pages.h"
#include "nbx/meta_type_ids.h"
#include "opf/object.h"

namespace qm::pages::storage {
namespace {

// CACHE, PARALLEL, DEGREE.
constexpr auto kLogRows = std::to_array<std::uint32_t>({153, 827, 168});
// Segment Attributes, Physical Attributes and Storage.
constexpr auto kLogCategories = std::to_array<std::uint32_t>({201, 200, 199});

}  // namespace

CPPMViewLogPhysicalPP::CPPMViewLogPhysicalPP(CnubixPropSheet* sheet) : COraclePhysPropsPP(sheet, 601, "Physical") {
    setTabImage(60);
}

bool CPPMViewLogPhysicalPP::accepts(const opf::object* o) const {
    return o != nullptr && (o->type() == nbx::meta_type::materialized_view_log ||
                            o->type() == nbx::meta_type::materialized_view_log_template);
}

void CPPMViewLogPhysicalPP::buildRows() { buildPhysicalRows(holder(), objects(), kLogRows, kLogCategories); }

}  // namespace qm::pages::storage
