// The Type a typed table or view is based on, asked by the typed-table
// semantics through the class whose objects carry 236 Datatype.

#include "hooks/database_objects/type_user_properties.h"

#include "hooks/tables/table_or_view_domain.h"

namespace nbx::database_objects {

opf::object* NBXTypeUserProperties::type(const opf::object* o) { return tables::NBXTableOrViewDomain::ofType(o); }

}  // namespace nbx::database_objects
