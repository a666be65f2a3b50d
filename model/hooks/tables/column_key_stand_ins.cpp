// Stand-ins for the functions of other semantics the table semantics call,
// reading the model directly until those semantics exist here.

#include "hooks/tables/column_key_stand_ins.h"

#include <optional>
#include <string_view>
#include <vector>

#include "catalog/object_queries.h"

#include "hooks/tables/table_or_view_domain.h"
#include "hooks/tables/table_property_ids.h"
#include "nbx/database.h"
#include "nbx/meta_datatype.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "nbx/property_access.h"
#include "objects/object_rules.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/string_utils.h"

namespace nbx::tables::stand_in {

namespace type = meta_type;

bool isViewOrMView(std::uint32_t t) {
    return t == type::view || t == type::materialized_view || t == type::common_table_expression ||
           t == type::internal_view;
}

}  // namespace nbx::tables::stand_in
