#pragma once
// The hook classes of NBXOracleCluster. Their bodies come with the database object semantics;
// until then they do nothing.

#include "hooks/domain_hook.h"

namespace nbx::database_objects {

// Hooks of Cluster (39).
class NBXOracleCluster {
public:
    NBXOracleCluster() = delete;

    class ns_validate;
    class ns_obj_create;
    class ns_post_prop_set;
    class ns_post_prop_delete;
    class ns_post_prop_get;
};

class NBXOracleCluster::ns_validate final : public domain_hook<opf::validate_semantic, 11701> {
public:
    bool do_it(opf::object* o, std::string& report) override;
};

class NBXOracleCluster::ns_obj_create final : public domain_hook<opf::obj_create_semantic, 11702> {
public:
    bool do_it(opf::object* o) override;
};

class NBXOracleCluster::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 11703> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXOracleCluster::ns_post_prop_delete final : public domain_hook<opf::post_prop_delete_semantic, 11704> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& old_value,
               opf::object* originator) override;
};

class NBXOracleCluster::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 11705> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
};

}  // namespace nbx::database_objects
