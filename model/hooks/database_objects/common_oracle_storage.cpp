#include "hooks/database_objects/common_oracle_storage.h"

#include <initializer_list>

#include "catalog/oracle_storage_ids.h"
#include "hooks/database_objects/storage_object_ids.h"
#include "hooks/database_objects/tablespace_domain.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace nbx::database_objects {

namespace {

constexpr std::int32_t unlimited_or_null = -1;

bool isRollbackSegment(const opf::object* o) { return o->type() == meta_type::rollback_segment; }

bool isTablespaceKind(const opf::object* o) {
    return o->type() == meta_type::tablespace_template || o->type() == meta_type::tablespace;
}

// The clause's properties that the object's kind carries, in the order in
// which they are allowed, disallowed or deleted.
std::vector<std::uint32_t> storageClauseOf(const opf::object* o) {
    std::vector<std::uint32_t> ids{storage_prop::initial, storage_prop::next, storage_prop::minextents};
    const bool rollback = isRollbackSegment(o);
    const bool tablespace = isTablespaceKind(o);
    if (!rollback) ids.insert(ids.end(), {storage_prop::maxextents, storage_prop::pctincrease});
    if (!tablespace && !rollback) ids.insert(ids.end(), {storage_prop::freelists, storage_prop::freelist_groups});
    if (rollback) ids.push_back(storage_prop::optimal);
    if (!tablespace && !rollback) ids.push_back(storage_prop::buffer_pool);
    return ids;
}

}  // namespace

bool NBXCommonOracleStorage::isOracleStorageProp(std::uint32_t property_id) {
    return catalog::isOracleStorageProp(property_id);
}

bool NBXCommonOracleStorage::allowsPropToBeSet(const opf::object* o, std::uint32_t property_id) {
    if (o == nullptr || o->model() == nullptr) return false;
    const opf::meta_object* meta = o->model()->meta_model().meta_object(o->type());
    return meta != nullptr && meta->has_property(property_id);
}

bool NBXCommonOracleStorage::allowAllProps(opf::object* o, bool allow) {
    if (o == nullptr) return true;
    for (const std::uint32_t id : storageClauseOf(o)) {
        if (!opf::allow_property(o, id, allow, true)) return false;
    }
    return true;
}

void NBXCommonOracleStorage::deleteAllProps(opf::object* o) {
    if (o == nullptr) return;
    for (const std::uint32_t id : storageClauseOf(o)) {
        // Each value goes on its own; one that stays leaves the others gone.
        if (o->has_local_property(id)) (void)o->delete_property(id);
    }
}

bool NBXCommonOracleStorage::ns_validate::do_it(opf::object* o, std::string&) {
    return allowsPropToBeSet(o, storage_prop::storage_text);
}

// MAXEXTENTS and OPTIMAL keep -1 for their keyword.
bool NBXCommonOracleStorage::ns_post_prop_get_as_string_semantic::do_it(opf::object*, std::uint32_t property_id,
                                                                        std::string& text, opf::shared_value& value) {
    if (property_id != storage_prop::maxextents && property_id != storage_prop::optimal) return true;
    const auto* number = dynamic_cast<const opf::long_property*>(value.get());
    if (number == nullptr || number->value() != unlimited_or_null) return true;
    text = property_id == storage_prop::maxextents ? "UNLIMITED" : "NULL";
    return true;
}

// The clause has no dependent properties of its own.
bool NBXCommonOracleStorage::ns_post_prop_delete::do_it(opf::object*, std::uint32_t, const opf::shared_value&,
                                                        opf::object*) {
    return true;
}

bool NBXCommonOracleStorage::ns_post_prop_set::do_it(opf::object*, std::uint32_t, const opf::abstract_property*,
                                                     const opf::shared_value&, opf::object*, opf::object*) {
    return true;
}

}  // namespace nbx::database_objects
