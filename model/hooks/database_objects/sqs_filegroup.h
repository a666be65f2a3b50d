#pragma once
// SQL Server filegroups: one default filegroup per kind (with FILESTREAM
// data or without), which the model object names.

#include <cstdint>

#include "hooks/domain_hook.h"

namespace opf {
class object;
}

namespace nbx::database_objects {

// Filegroup (192).
class NBXSQSFilegroup {
public:
    NBXSQSFilegroup() = delete;

    static bool isSQSFilegroup(std::uint32_t type);
    static bool isSQSFilegroup(const opf::object* o);
    // Marks the filegroup the default of its kind (unmarking the others of
    // that kind, naming it on the model object) or stops it being one.
    // False when another filegroup cannot be unmarked.
    [[nodiscard]] static bool makeDefault(opf::object* filegroup, bool is_default);

    class ns_post_prop_set;
};

class NBXSQSFilegroup::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 19500> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

}  // namespace nbx::database_objects
