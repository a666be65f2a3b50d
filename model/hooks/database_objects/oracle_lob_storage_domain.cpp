#include "hooks/database_objects/oracle_lob_storage_domain.h"

#include <memory>
#include <string>

#include "hooks/database_objects/common_oracle_storage.h"
#include "hooks/database_objects/oracle_segment_attributes.h"
#include "hooks/database_objects/storage_object_ids.h"
#include "nbx/database_families.h"
#include "nbx/exception_handlers.h"
#include "nbx/meta_type_ids.h"
#include "nbx/naming_options.h"
#include "nbx/object.h"
#include "nbx/unique_name_option.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "tables/property_dependency.h"

namespace nbx::database_objects {

using NBXPropertyDependency::rule_table;
using NBXPropertyDependency::simple_dependency_rule;

namespace {

constexpr std::int32_t default_pctversion = 10;
constexpr std::int32_t default_freepools = 1;

bool lobStorageDecides(opf::object* o, std::uint32_t property_id) {
    return NBXOracleLobStorageDomain::allowsPropToBeSet(o, property_id);
}

rule_table buildLobStorageRules() {
    rule_table rules;
    const auto simple = [&](std::uint32_t trigger, std::initializer_list<std::uint32_t> dependents) {
        for (const std::uint32_t dependent : dependents) {
            rules.add_rule(trigger, std::make_unique<simple_dependency_rule>(dependent, &lobStorageDecides));
        }
    };
    simple(storage_prop::lob_cache, {storage_prop::logging});
    simple(storage_prop::securefile,
           {storage_prop::deduplicate, storage_prop::compress, storage_prop::encrypt, storage_prop::pctversion,
            storage_prop::chunk, storage_prop::freepools, storage_prop::freelist_groups});
    simple(storage_prop::compress, {storage_prop::compression_level});
    simple(storage_prop::encrypt, {storage_prop::encryption_spec});
    return rules;
}

const rule_table& lobStorageRules() {
    static const rule_table rules = buildLobStorageRules();
    return rules;
}

bool flag(const opf::object* o, std::uint32_t property_id) { return NBXObject::boolProp(o, property_id, false); }

// The follow-up edits of a set; each may be refused without failing the set.
void oracleLobStorageDomainDeleteOwnValue(opf::object* o, std::uint32_t property_id) {
    if (o->has_local_property(property_id)) (void)o->delete_property(property_id);
}

std::unique_ptr<opf::abstract_property> chunkDefault(const opf::object* o) {
    const opf::object* source = NBXOracleLobStorageDomain::tablespace(o);
    if (source == nullptr && o->model() != nullptr) source = o->model()->as_object();
    const std::shared_ptr<opf::abstract_property> blocksize =
        source != nullptr ? source->get_property(storage_prop::blocksize) : nullptr;
    return blocksize ? std::unique_ptr<opf::abstract_property>(blocksize->clone()) : nullptr;
}

}  // namespace

bool NBXOracleLobStorageDomain::isOracleLobStorageDomain(const opf::object* o) {
    return o != nullptr && (o->type() == meta_type::lob_storage || o->type() == meta_type::lob_storage_template);
}

opf::object* NBXOracleLobStorageDomain::tablespace(const opf::object* o) {
    return NBXObject::referenceProp(o, storage_prop::tablespace);
}

bool NBXOracleLobStorageDomain::disableInRowStorage(const opf::object* o) {
    return flag(o, storage_prop::disable_storage_in_row);
}

bool NBXOracleLobStorageDomain::allowsPropToBeSet(const opf::object* o, std::uint32_t property_id) {
    if (o == nullptr) return false;
    switch (property_id) {
    case storage_prop::chunk:
    case storage_prop::pctversion:
    case storage_prop::freepools:
    case storage_prop::freelist_groups: return !flag(o, storage_prop::securefile);
    case storage_prop::compress:
    case storage_prop::encrypt:
    case storage_prop::deduplicate: return flag(o, storage_prop::securefile);
    case storage_prop::encryption_spec: return flag(o, storage_prop::encrypt);
    case storage_prop::compression_level: return flag(o, storage_prop::compress);
    case storage_prop::logging: {
        const opf::value_ref cache = o->read_property(storage_prop::lob_cache);
        return cache && NBXObject::stringProp(o, storage_prop::lob_cache) != CACHE;
    }
    default: return true;
    }
}

bool NBXOracleLobStorageDomain::ns_post_prop_set::do_it(opf::object* o, std::uint32_t property_id,
                                                        const opf::abstract_property*, const opf::shared_value&,
                                                        opf::object*, opf::object*) {
    if (!lobStorageRules().apply_rules(o, property_id)) return false;
    switch (property_id) {
    case storage_prop::lob_cache:
        if (NBXObject::stringProp(o, storage_prop::lob_cache) == CACHE)
            oracleLobStorageDomainDeleteOwnValue(o, storage_prop::logging);
        break;
    case storage_prop::pctversion: oracleLobStorageDomainDeleteOwnValue(o, storage_prop::lob_retention); break;
    case storage_prop::lob_retention: oracleLobStorageDomainDeleteOwnValue(o, storage_prop::pctversion); break;
    case storage_prop::freepools:
        if (NBXCommonOracleStorage::allowsPropToBeSet(o, storage_prop::freelist_groups)) {
            oracleLobStorageDomainDeleteOwnValue(o, storage_prop::freelist_groups);
        }
        break;
    case storage_prop::freelist_groups:
        if (isOracleLobStorageDomain(o)) oracleLobStorageDomainDeleteOwnValue(o, storage_prop::freepools);
        break;
    default: break;
    }
    return true;
}

bool NBXOracleLobStorageDomain::ns_post_prop_delete::do_it(opf::object* o, std::uint32_t property_id,
                                                           const opf::shared_value&, opf::object*) {
    if (!lobStorageRules().apply_rules(o, property_id)) return false;
    if (property_id == storage_prop::lob_cache) oracleLobStorageDomainDeleteOwnValue(o, storage_prop::logging);
    return true;
}

bool NBXOracleLobStorageDomain::ns_pre_replace_inherits_from::do_it(opf::object* o, opf::object* new_parent,
                                                                    opf::object*) {
    return lobStorageRules().check_rules(o, new_parent);
}

bool NBXOracleLobStorageDomain::ns_post_prop_set_not_inheritable::do_it(opf::object* o, std::uint32_t property_id,
                                                                        const opf::shared_value&, bool, opf::object*) {
    return lobStorageRules().apply_rules(o, property_id);
}

// CACHE always logs; a LOGGING value of its own or from a template beside it
// contradicts it. The LOGGING an Oracle model shows from the owners does not.
bool NBXOracleLobStorageDomain::ns_validate::do_it(opf::object* o, std::string&) {
    return !(NBXObject::stringProp(o, storage_prop::lob_cache) == CACHE &&
             opf::defines_property(o, storage_prop::logging));
}

bool NBXOracleLobStorageDomain::ns_post_prop_get::do_it(opf::object* o, std::uint32_t property_id,
                                                        std::unique_ptr<opf::abstract_property>& value) {
    if (!NBXObject::isOracle(o)) return true;
    if (NBXOracleSegmentAttributes::effectiveClauseValue(o, property_id, value)) return true;
    if (o->has_local_property(property_id) || o->is_not_inheritable(property_id)) return true;
    switch (property_id) {
    case storage_prop::lob_cache: value = std::make_unique<opf::string_property>(NOCACHE); break;
    case storage_prop::chunk:
        if (std::unique_ptr<opf::abstract_property> chunk = chunkDefault(o)) value = std::move(chunk);
        break;
    case storage_prop::pctversion:
        if (!flag(o, storage_prop::lob_retention))
            value = std::make_unique<opf::long_property>(opf::long_int(default_pctversion));
        break;
    case storage_prop::lob_retention:
        if (o->type() == meta_type::lob_storage && !opf::defines_property(o, storage_prop::pctversion)) {
            value = std::make_unique<opf::bool_property>(true);
        }
        break;
    case storage_prop::freepools: value = std::make_unique<opf::long_property>(opf::long_int(default_freepools)); break;
    default: break;
    }
    return true;
}

// A LOB index name longer than the model allows index names is refused, and
// the user is told why.
bool NBXOracleLobStorageDomain::ns_pre_prop_set::do_it(opf::object* o, std::uint32_t property_id,
                                                       const opf::abstract_property* new_value, opf::object*) {
    if (property_id != storage_prop::lob_index_name) return true;
    NBXUniqueNameOption options;
    if (!NBXNamingOptions::NBXNamingOptionsUtil::retrieveUniqueNameOptions(o->model(), options, meta_type::index)) {
        return true;
    }
    const auto* name = dynamic_cast<const opf::string_property*>(new_value);
    if (name == nullptr || static_cast<std::int64_t>(name->value().size()) <= options.maxLength) return true;
    NBXException::showWarning("LOB Index Name exceeds maximum index name length.", NBXException::MsgBoxExclamationOk);
    return false;
}

}  // namespace nbx::database_objects
