#include "hooks/database_objects/oracle_cluster.h"

#include <memory>

#include "hooks/database_objects/storage_completeness.h"
#include "hooks/database_objects/storage_object_ids.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace nbx::database_objects {

namespace {

// The edits a cluster makes to stay an index or a hash cluster; a refused
// one leaves the cluster as it is, which validation then reports.
void deleteOwnValue(opf::object* o, std::uint32_t property_id) {
    if (o->has_local_property(property_id)) (void)o->delete_property(property_id);
}

void makeIndexCluster(opf::object* o) {
    if (NBXOracleCluster::clusterIndex(o) == nullptr) {
        (void)opf::framework::instance().create_object(meta_type::cluster_index, o);
    }
    deleteOwnValue(o, storage_prop::hashkeys);
    deleteOwnValue(o, storage_prop::single_table);
    deleteOwnValue(o, storage_prop::hash_is);
}

void dropDegreeUnlessParallel(opf::object* o) {
    if (!NBXObject::boolProp(o, storage_prop::parallel, false)) deleteOwnValue(o, storage_prop::degree);
}

}  // namespace

bool NBXOracleCluster::isOracleCluster(const opf::object* o) { return o != nullptr && o->type() == meta_type::cluster; }

bool NBXOracleCluster::isHash(const opf::object* o) {
    return o != nullptr && !o->has_property(storage_prop::cluster_index_flag);
}

opf::object* NBXOracleCluster::clusterIndex(const opf::object* cluster) {
    return cluster != nullptr ? cluster->child_at(meta_type::cluster_index, 0) : nullptr;
}

bool NBXOracleCluster::isClusterComplete(const opf::object* cluster, std::string* message) {
    if (cluster == nullptr) return true;
    bool complete = true;
    if (cluster->num_children_of_type(meta_type::cluster_column) == 0) {
        complete = storageIncomplete(cluster, message, " does not have any columns.");
        if (message == nullptr) return false;
    }
    if (!cluster->has_property(storage_prop::cluster_index_flag) && !cluster->has_property(storage_prop::hashkeys)) {
        complete = storageIncomplete(cluster, message, " does not have a value for HASHKEYS.");
    }
    return complete;
}

bool NBXOracleClusterIndex::isOracleClusterIndex(const opf::object* o) {
    return o != nullptr && o->type() == meta_type::cluster_index;
}

// A cluster is an index cluster or a hash cluster, never both.
bool NBXOracleCluster::ns_validate::do_it(opf::object* o, std::string&) {
    const bool index = o->has_property(storage_prop::cluster_index_flag);
    const bool hashkeys = o->has_property(storage_prop::hashkeys);
    if (hashkeys && (index || clusterIndex(o) != nullptr)) return false;
    return !(index && (o->has_property(storage_prop::single_table) || o->has_property(storage_prop::hash_is)));
}

bool NBXOracleCluster::ns_obj_create::do_it(opf::object* o) {
    return o->set_property(storage_prop::cluster_index_flag, opf::bool_property(true));
}

bool NBXOracleCluster::ns_post_prop_set::do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property*,
                                               const opf::shared_value&, opf::object*, opf::object*) {
    switch (property_id) {
    case storage_prop::cluster_index_flag: makeIndexCluster(o); break;
    case storage_prop::hashkeys: deleteOwnValue(o, storage_prop::cluster_index_flag); break;
    case storage_prop::parallel: dropDegreeUnlessParallel(o); break;
    default: break;
    }
    return true;
}

bool NBXOracleCluster::ns_post_prop_delete::do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value&,
                                                  opf::object*) {
    switch (property_id) {
    case storage_prop::cluster_index_flag:
        if (opf::object* index = clusterIndex(o)) (void)opf::framework::instance().delete_object(index);
        break;
    case storage_prop::hashkeys:
        if (!o->has_local_property(storage_prop::cluster_index_flag)) {
            (void)o->set_property(storage_prop::cluster_index_flag, opf::bool_property(true));
        }
        break;
    case storage_prop::parallel: dropDegreeUnlessParallel(o); break;
    default: break;
    }
    return true;
}

bool NBXOracleCluster::ns_post_prop_get::do_it(opf::object* o, std::uint32_t property_id,
                                               std::unique_ptr<opf::abstract_property>& value) {
    if (value != nullptr || o->is_not_inheritable(property_id)) return true;
    switch (property_id) {
    case storage_prop::logging: value = std::make_unique<opf::bool_property>(true); break;
    case storage_prop::parallel: value = std::make_unique<opf::bool_property>(false); break;
    case storage_prop::tablespace: {
        const opf::object* root = o->model() != nullptr ? o->model()->as_object() : nullptr;
        if (opf::object* tablespace = NBXObject::referenceProp(root, storage_prop::default_tablespace)) {
            value = std::make_unique<opf::reference_property>(tablespace);
        }
        break;
    }
    default: break;
    }
    return true;
}

}  // namespace nbx::database_objects
