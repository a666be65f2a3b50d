#include "hooks/database_objects/sqs_fulltext_index.h"

#include <memory>

#include "hooks/database_objects/storage_completeness.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/object.h"
#include "opf/property.h"
#include "tables/dependency_tables.h"

namespace nbx::database_objects {
namespace {

constexpr std::uint32_t change_tracking = 731;
constexpr std::uint32_t no_population = 732;
constexpr std::uint32_t key_index = 736;

const NBXPropertyDependency::rule_table& fulltextIndexRules() {
    return tables::dependencyRules(tables::table_owner::sqs_fulltext_index);
}

}  // namespace

bool NBXSQSFulltextIndex::isSQSFulltextIndex(std::uint32_t type) { return type == meta_type::full_text_index; }
bool NBXSQSFulltextIndex::isSQSFulltextIndex(const opf::object* o) {
    return o != nullptr && isSQSFulltextIndex(o->type());
}

NBXSQSFulltextIndex::CHANGE_TRACKING NBXSQSFulltextIndex::changeTracking(const opf::object* o) {
    return static_cast<CHANGE_TRACKING>(NBXObject::shortProp(o, change_tracking, 0));
}

bool NBXSQSFulltextIndex::allowsPropToBeSet(const opf::object* o, std::uint32_t property_id) {
    if (o == nullptr) return false;
    return property_id != no_population || changeTracking(o) == OFF;
}

bool NBXSQSFulltextIndex::isComplete(const opf::object* o, std::string* message) {
    if (o == nullptr) return true;
    bool complete = true;
    if (o->num_children_of_type(meta_type::index_member) == 0) {
        complete = storageIncomplete(o, message, " does not have any index members.");
        if (message == nullptr) return false;
    }
    if (!o->has_property(key_index)) complete = storageIncomplete(o, message, " has not been assigned a key index.");
    return complete;
}

bool NBXSQSFulltextIndex::ns_post_prop_set::do_it(opf::object* o, std::uint32_t property_id,
                                                  const opf::abstract_property*, const opf::shared_value&, opf::object*,
                                                  opf::object*) {
    return fulltextIndexRules().apply_rules(o, property_id);
}

bool NBXSQSFulltextIndex::ns_post_prop_delete::do_it(opf::object* o, std::uint32_t property_id,
                                                     const opf::shared_value&, opf::object*) {
    return fulltextIndexRules().apply_rules(o, property_id);
}

// The rules keep "No Population" to change tracking OFF as it changes.
bool NBXSQSFulltextIndex::ns_validate::do_it(opf::object*, std::string&) { return true; }

bool NBXSQSFulltextIndex::ns_post_prop_get::reads(std::uint32_t property_id, bool value_found) const {
    return property_id == change_tracking && !value_found;
}

bool NBXSQSFulltextIndex::ns_post_prop_get::do_it(opf::object*, std::uint32_t property_id,
                                                  std::unique_ptr<opf::abstract_property>& value) {
    if (property_id == change_tracking && value == nullptr) value = std::make_unique<opf::short_property>(AUTO);
    return true;
}

bool NBXSQSFulltextIndex::ns_obj_create::do_it(opf::object* o) {
    return o->set_property(opf::property_id::name, opf::string_property("Full Text"));
}

}  // namespace nbx::database_objects
