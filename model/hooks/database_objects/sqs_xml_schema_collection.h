#pragma once
// SQL Server's XML schema collections (340), one of the objects privileges
// are granted on.

#include <cstdint>

#include "nbx/meta_type_ids.h"
#include "opf/object.h"

namespace nbx::database_objects {

class NBXSQSXMLSchemaCollection {
public:
    NBXSQSXMLSchemaCollection() = delete;

    static bool isSQSXMLSchemaCollection(std::uint32_t type) { return type == meta_type::xml_schema_collection; }
    static bool isSQSXMLSchemaCollection(const opf::object* o) {
        return o != nullptr && isSQSXMLSchemaCollection(o->type());
    }
};

}  // namespace nbx::database_objects
