#pragma once
// LOB storage clauses and their templates (64 Lob Storage, 207 LOB Storage
// Template): which options combine, the defaults they show in Oracle models
// and the length limit of the LOB index name.

#include <cstdint>

#include "hooks/domain_hook.h"

namespace nbx::database_objects {

// Hooks of LOB Storage Template (207).
class NBXOracleLobStorageDomain {
public:
    NBXOracleLobStorageDomain() = delete;

    static constexpr const char* CACHE = "CACHE";
    static constexpr const char* NOCACHE = "NOCACHE";
    static constexpr const char* CACHE_READS = "CACHE READS";
    static constexpr const char* LOGGING = "LOGGING";
    static constexpr const char* NOLOGGING = "NOLOGGING";

    static bool isOracleLobStorageDomain(const opf::object* o);
    static opf::object* tablespace(const opf::object* o);
    static bool disableInRowStorage(const opf::object* o);
    static bool allowsPropToBeSet(const opf::object* o, std::uint32_t property_id);

    class ns_post_prop_set;
    class ns_post_prop_delete;
    class ns_pre_replace_inherits_from;
    class ns_post_prop_set_not_inheritable;
    class ns_validate;
    class ns_post_prop_get;
    class ns_pre_prop_set;
};

class NBXOracleLobStorageDomain::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 19820> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXOracleLobStorageDomain::ns_post_prop_delete final : public domain_hook<opf::post_prop_delete_semantic, 19821> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& old_value,
               opf::object* originator) override;
};

class NBXOracleLobStorageDomain::ns_pre_replace_inherits_from final
    : public domain_hook<opf::pre_replace_inherits_from_semantic, 19822> {
public:
    bool do_it(opf::object* o, opf::object* new_parent, opf::object* replaced_parent) override;
};

class NBXOracleLobStorageDomain::ns_post_prop_set_not_inheritable final : public mark_rules_hook<19823> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& value_before, bool mark,
               opf::object* originator) override;
};

class NBXOracleLobStorageDomain::ns_validate final : public domain_hook<opf::validate_semantic, 19824> {
public:
    bool do_it(opf::object* o, std::string& report) override;
};

class NBXOracleLobStorageDomain::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 19825> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
};

class NBXOracleLobStorageDomain::ns_pre_prop_set final : public domain_hook<opf::pre_prop_set_semantic, 19826> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               opf::object* originator) override;
};

}  // namespace nbx::database_objects
