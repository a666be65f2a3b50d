#pragma once
// The Oracle STORAGE clause (extent sizes, free lists, buffer pool): which
// property ids belong to it, whether an object's type has them, and allowing,
// disallowing or deleting the whole clause at once.

#include <cstdint>

#include "hooks/domain_hook.h"

namespace nbx::database_objects {

// Hooks of Common Oracle Storage (81).
class NBXCommonOracleStorage {
public:
    NBXCommonOracleStorage() = delete;

    // The name of the Oracle clause type 199 (its deprecated twin 82 is
    // "DEP_" and this name) and of the clause-text property 393; the Oracle
    // front end names its built-in scripts for the clause after it.
    static constexpr const char* META_NAME = "Storage";

    static bool isOracleStorageProp(std::uint32_t property_id);
    // The object's type, in its model's meta model, has the property.
    static bool allowsPropToBeSet(const opf::object* o, std::uint32_t property_id);
    // Allows or disallows the clause's properties that the object's kind
    // carries (rollback segments their OPTIMAL, tablespaces no free lists and
    // buffer pool); true for a null object, false at the first refusal.
    [[nodiscard]] static bool allowAllProps(opf::object* o, bool allow);
    // Deletes the object's own values of the clause; refusals are ignored.
    static void deleteAllProps(opf::object* o);

    class ns_validate;
    class ns_post_prop_get_as_string_semantic;
    class ns_post_prop_delete;
    class ns_post_prop_set;
};

class NBXCommonOracleStorage::ns_validate final : public domain_hook<opf::validate_semantic, 15201> {
public:
    bool do_it(opf::object* o, std::string& report) override;
};

class NBXCommonOracleStorage::ns_post_prop_get_as_string_semantic final
    : public domain_hook<opf::post_prop_get_as_string_semantic, 15202> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::string& text, opf::shared_value& value) override;
};

class NBXCommonOracleStorage::ns_post_prop_delete final : public domain_hook<opf::post_prop_delete_semantic, 15203> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& old_value,
               opf::object* originator) override;
};

class NBXCommonOracleStorage::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 15204> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

}  // namespace nbx::database_objects
