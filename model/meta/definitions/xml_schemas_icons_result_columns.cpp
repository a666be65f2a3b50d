// Type definitions of XML schema collections, user-defined icons and result columns.

#include "meta/definitions/definitions.h"

namespace nbx::definitions {

// Result Column (338): not written yet.
void define_result_column() {}

// User Defined Icon (339): not written yet.
void define_user_defined_icon() {}

// XML Schema Collection (340): not written yet.
void define_xml_schema_collection() {}

}  // namespace nbx::definitions
