#pragma once
// Tablespaces and tablespace templates of every family that has them:
// their kind, extent management and allocation, which properties each
// allows, the defaults they show, the rules that re-decide dependent
// properties and the DB2 page size check.

#include <cstdint>

#include "hooks/domain_hook.h"

namespace nbx::database_objects {

// Hooks of Tablespace Template (26).
class NBXTablespaceDomain {
public:
    NBXTablespaceDomain() = delete;

    enum TYPE : std::int32_t { Permanent = 0, Temporary = 1, Undo = 2 };
    enum FILE_SIZE : std::int32_t { NoFileSize = 0, Bigfile = 1, Smallfile = 2 };
    enum EXTENT_MGMT : std::int32_t { NoExtentManagement = 0, Dictionary = 1, Local = 2 };
    enum ALLOC_TYPE : std::int32_t { NoAllocation = 0, Autoallocate = 1, Uniform = 2, User = 3 };

    // Tablespace templates (26) and tablespaces (37).
    static bool isTablespaceDomain(const opf::object* o);
    // The effective values, defaults included; 0 when there is none.
    static TYPE type(const opf::object* o);
    static FILE_SIZE fileSize(const opf::object* o);
    static EXTENT_MGMT extentManagement(const opf::object* o);
    static ALLOC_TYPE allocationType(const opf::object* o);
    static bool allowsPropToBeSet(const opf::object* o, std::uint32_t property_id);
    // Its "Database" (979) is a DB2 for z/OS workfile database.
    static bool inWorkfileDatabase(const opf::object* o);

    class ns_post_prop_set;
    class ns_post_prop_delete;
    class ns_post_prop_get;
    class ns_pre_replace_inherits_from;
    class ns_post_prop_set_not_inheritable;
    class ns_validate;
    class ns_pre_prop_set;
};

class NBXTablespaceDomain::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 16801> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXTablespaceDomain::ns_post_prop_delete final : public domain_hook<opf::post_prop_delete_semantic, 16802> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& old_value,
               opf::object* originator) override;
};

class NBXTablespaceDomain::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 16803> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
    bool reads(std::uint32_t property_id, bool value_found) const override;
};

class NBXTablespaceDomain::ns_pre_replace_inherits_from final
    : public domain_hook<opf::pre_replace_inherits_from_semantic, 16804> {
public:
    bool do_it(opf::object* o, opf::object* new_parent, opf::object* replaced_parent) override;
};

class NBXTablespaceDomain::ns_post_prop_set_not_inheritable final : public mark_rules_hook<16805> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& value_before, bool mark,
               opf::object* originator) override;
};

class NBXTablespaceDomain::ns_validate final : public domain_hook<opf::validate_semantic, 16806> {
public:
    bool do_it(opf::object* o, std::string& report) override;
};

class NBXTablespaceDomain::ns_pre_prop_set final : public domain_hook<opf::pre_prop_set_semantic, 16807> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               opf::object* originator) override;
};

}  // namespace nbx::database_objects
