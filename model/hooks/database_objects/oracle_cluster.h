#pragma once
// Oracle clusters (39): an index cluster with its cluster index, or a hash
// cluster with its number of hash keys; their defaults, validation and
// completeness.

#include <string>

#include "hooks/domain_hook.h"

namespace nbx::database_objects {

// Hooks of Cluster (39).
class NBXOracleCluster {
public:
    NBXOracleCluster() = delete;

    static bool isOracleCluster(const opf::object* o);
    // No value for "INDEX" (149).
    static bool isHash(const opf::object* o);
    // The first Index child (24), or null.
    static opf::object* clusterIndex(const opf::object* cluster);
    static bool isClusterComplete(const opf::object* cluster, std::string* message);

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

class NBXOracleClusterIndex {
public:
    NBXOracleClusterIndex() = delete;
    static bool isOracleClusterIndex(const opf::object* o);
};

}  // namespace nbx::database_objects
