#pragma once
// Type Tables (302): the table child of a table Type that holds its columns.

#include <cstdint>

#include "hooks/domain_hook.h"

namespace nbx::database_objects {

// Hooks of Type Table (302).
class NBXTypeTable {
public:
    NBXTypeTable() = delete;

    static bool isTypeTable(std::uint32_t meta_type);
    static bool isTypeTable(const opf::object* o);

    class ns_obj_create;
};

class NBXTypeTable::ns_obj_create final : public domain_hook<opf::obj_create_semantic, 20350> {
public:
    bool do_it(opf::object* o) override;
};

}  // namespace nbx::database_objects
