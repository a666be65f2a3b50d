#include "upgrades/template_upgrades.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "dbf/parser.h"
#include "hooks/database_objects/trigger.h"
#include "hooks/relations/relation_base_domain.h"
#include "hooks/relations/table_or_view_relation_domain.h"
#include "hooks/views/view_or_mview.h"
#include "nbx/database_interfaces.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "nbx/relation_options.h"
#include "opf/framework.h"
#include "opf/meta_filter.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/property.h"
#include "opf/string_utils.h"
#include "opf/value_read.h"
#include "upgrades/upgrade_run.h"

namespace nbx::upgrades {
namespace {

namespace type = meta_type;

constexpr std::uint32_t can_not_be_deleted_mark = 90;

// The texts whose carriage returns go, in this order: Comment, Text,
// Text, Trigger Body Text, Expression, SQL DDL.
constexpr std::array<std::uint32_t, 6> cleaned_texts = {39, 339, 167, 176, 609, 191};

bool templateDefinesProperty(const opf::object* o, std::uint32_t property_id) {
    const opf::meta_object* meta = NBXObject::metaObject(o);
    return meta != nullptr && meta->property(property_id) != nullptr;
}

std::vector<opf::object*> childrenOfType(const opf::object* owner, std::uint32_t child_type) {
    std::vector<opf::object*> found;
    for (opf::object* child : owner->children())
        if (child->type() == child_type) found.push_back(child);
    return found;
}

// The root's tables, views and materialized views, in child order.
std::vector<opf::object*> tablesAndViewsOfRoot(const upgrade_run& run) {
    std::vector<opf::object*> owners;
    for (opf::object* child : run.root()->children())
        if (child->type() == type::table || child->type() == type::view || child->type() == type::materialized_view)
            owners.push_back(child);
    return owners;
}

// Every explorer list in the root's explorer folders (at any depth) and at the root.
void explorerListsBelow(const opf::object* owner, std::vector<opf::object*>& out) {
    for (opf::object* child : owner->children()) {
        if (child->type() == type::explorer_list) out.push_back(child);
        if (child->type() == type::explorer_folder) explorerListsBelow(child, out);
    }
}

// A template made the root's default, and the objects made to inherit from it;
// false when anything was refused (named in the run).
bool addDefaultTemplateFor(upgrade_run& run, std::uint32_t template_type, std::uint32_t root_property,
                           const std::vector<opf::object*>& followers) {
    bool complete = true;
    opf::object* made = createDefaultTemplate(run, template_type, root_property, &complete);
    if (made == nullptr) return false;
    for (opf::object* follower : followers) complete = run.inheritFrom(follower, made) && complete;
    return complete;
}

// Switches the process-wide option off for its lifetime and back on after.
class fk_removal_suspension {
public:
    fk_removal_suspension() : was_on_(NBXRelationOptions::autoRemoveFKsFromPK()) {
        NBXRelationOptions::setAutoRemoveFKsFromPK(false);
    }
    ~fk_removal_suspension() {
        if (was_on_) NBXRelationOptions::setAutoRemoveFKsFromPK(true);
    }
    fk_removal_suspension(const fk_removal_suspension&) = delete;
    fk_removal_suspension& operator=(const fk_removal_suspension&) = delete;

private:
    bool was_on_;
};

bool relationTypesBelow(upgrade_run& run, opf::object* o) {
    constexpr std::uint32_t is_identifying = 546;
    constexpr std::uint32_t relation_type = 1254;
    if (relations::NBXRelationBaseDomain::isRelationBaseDomain(o)) {
        if (!o->has_local_property(is_identifying)) return true;
        const std::int16_t kind = opf::value_of<bool>(*o, is_identifying, false) ? 2 : 1;
        return run.set(o, relation_type, opf::short_property(kind)) && run.erase(o, is_identifying);
    }
    for (opf::object* child : o->children())
        if (!relationTypesBelow(run, child)) return false;
    return true;
}

bool parentKeyFollowsMigrateOption(upgrade_run& run, opf::object* relation) {
    using domain = relations::NBXTableOrViewRelationDomain;
    constexpr std::uint32_t migrate_option = 545;
    constexpr std::uint32_t parent_key = 309;
    constexpr std::uint32_t parent_index = 1215;
    bool complete = true;
    const std::int16_t option = domain::migrateOption(relation);
    if (relation->has_local_property(parent_key) && relation->has_local_property(parent_index) &&
        option == domain::Index) {
        complete =
            run.set(relation, migrate_option, opf::short_property(domain::Key)) && run.erase(relation, parent_index);
    } else if (option == domain::Key) {
        complete = run.erase(relation, parent_index);
    } else if (option == domain::Index) {
        complete = run.erase(relation, parent_key);
    } else if (option == domain::None) {
        complete = run.erase(relation, parent_key) && run.erase(relation, parent_index);
    }
    // A user-defined pairing keeps both: its pairs may name the parent key's
    // columns or the parent index's.
    const std::uint32_t followed = domain::migrateOption(relation) == domain::Index ? parent_index : parent_key;
    opf::object* parent = NBXObject::referenceProp(relation, followed);
    if (parent != nullptr && !parent->is_attached(relation) && !parent->add_observer(relation)) {
        run.problem(relation, "observing " + run.describe(parent) + " was refused");
        complete = false;
    }
    return complete;
}

}  // namespace

bool addCheckTemplatesAndTriggerEvents(upgrade_run& run) {
    constexpr std::uint32_t check_type = 567;
    constexpr std::uint32_t default_column_check_template = 720;
    constexpr std::uint32_t default_table_check_template = 721;
    for (const auto [template_type, root_property] :
         {std::array<std::uint32_t, 2>{type::column_check_constraint_template, default_column_check_template},
          std::array<std::uint32_t, 2>{type::table_check_constraint_template, default_table_check_template}}) {
        bool complete = true;
        opf::object* made = createDefaultTemplate(run, template_type, root_property, &complete);
        if (made == nullptr || !complete || !run.set(made, check_type, opf::int_property(0))) return false;
    }
    std::vector<opf::object*> triggers = childrenOfType(run.root(), type::trigger);
    for (const opf::object* owner : tablesAndViewsOfRoot(run))
        for (opf::object* trigger : childrenOfType(owner, type::trigger)) triggers.push_back(trigger);
    for (opf::object* trigger : triggers) {
        constexpr std::uint32_t deprecated_triggering_event = 170;
        if (!trigger->has_local_property(deprecated_triggering_event)) continue;
        if (!database_objects::NBXTrigger::convertDeprecatedTriggeringEvent(trigger)) {
            run.problem(trigger, "its old event codes could not be converted");
            return false;
        }
    }
    return true;
}

bool protectMainSelects(upgrade_run& run) {
    for (opf::object* view : run.root()->children()) {
        if (view->type() != type::view && view->type() != type::materialized_view) continue;
        opf::object* main_select = views::NBXViewOrMView::select(view);
        if (main_select == nullptr) continue;
        if (!run.set(main_select, can_not_be_deleted_mark, opf::bool_property(true))) return false;
        for (opf::object* other : childrenOfType(view, type::select))
            if (other != main_select && !run.erase(other, can_not_be_deleted_mark)) return false;
    }
    return true;
}

bool userDefinedPropertyIds(upgrade_run& run) {
    constexpr std::uint32_t object_types = 49998;
    constexpr std::uint32_t user_defined_property_id = 49996;
    for (opf::object* udp : childrenOfType(run.root(), opf::meta_type::user_defined_property)) {
        const opf::value_ref list = udp->read_property(object_types);
        const opf::vector_property* types = list.as_vector();
        std::int64_t first_type = 0;
        if (types == nullptr || types->size() == 0 || !numberOf(types->element_at(0), first_type)) continue;
        const opf::meta_object* meta = run.model()->meta_model().meta_object(static_cast<std::uint32_t>(first_type));
        if (meta == nullptr) continue;
        const std::string name = opf::object_name(udp);
        const opf::meta_property* match = nullptr;
        for (const opf::meta_property* p : meta->all_properties())
            if (p != nullptr && p->name() == name) {
                match = p;
                break;
            }
        // Without a property of that name the id stays unset.
        if (match == nullptr) continue;
        if (!run.set(udp, user_defined_property_id, opf::uint_property(match->id()))) return false;
    }
    return true;
}

bool removeCarriageReturns(upgrade_run& run) {
    for (opf::object* o : wholeTree(run.root())) {
        for (const std::uint32_t text_property : cleaned_texts) {
            if (!o->has_local_property(text_property) || !templateDefinesProperty(o, text_property)) continue;
            std::string text = opf::value_of<std::string>(*o, text_property, "");
            if (!opf::strip_carrige_return(text)) continue;
            if (!run.set(o, text_property, opf::string_property(text))) return false;
        }
    }
    return true;
}

bool removeParentOptionalityFromTemplates(upgrade_run& run) {
    constexpr std::uint32_t parent_optionality = 538;
    for (const std::uint32_t governed : {type::relation, type::view_relation}) {
        opf::object* default_template = NBXModel::defaultDomain(run.model(), governed);
        if (default_template != nullptr && !run.erase(default_template, parent_optionality)) return false;
    }
    return true;
}

// Files of 5.0 to 5.4 read the REFERENCING names of Oracle triggers in a
// form the parser has since changed: each table trigger's text is read into
// the trigger again. What the parser answers, or refuses, leaves the file
// as it was; without the kind's parser the step has nothing to read with.
bool parseTriggerReferencingNames(upgrade_run& run) {
    if (!run.isOracleKind()) return true;
    boost::shared_ptr<dbf::parser> parser;
    if (!NBXDBFInterfaces::loadDBParserInterface(run.kind(), parser)) return true;
    constexpr std::uint32_t referencing_names = 174;
    for (const opf::object* table : childrenOfType(run.root(), type::table)) {
        for (opf::object* trigger : childrenOfType(table, type::trigger)) {
            if (!trigger->has_local_property(referencing_names)) continue;
            const std::string text = NBXObject::stringProp(trigger, referencing_names);
            if (!text.empty()) (void)parser->parse_trigger_referencing(trigger, text);
        }
    }
    return true;
}

bool addDefaultExplorerListTemplate(upgrade_run& run) {
    constexpr std::uint32_t default_explorer_list_template = 1214;
    std::vector<opf::object*> lists;
    explorerListsBelow(run.root(), lists);
    return addDefaultTemplateFor(run, type::explorer_list_template, default_explorer_list_template, lists);
}

bool relationTypesFromIdentifying(upgrade_run& run) {
    const fk_removal_suspension keep_keys;
    return relationTypesBelow(run, run.root());
}

bool relationParentKeysFollowMigrateOption(upgrade_run& run) {
    bool complete = true;
    for (const opf::object* table : childrenOfType(run.root(), type::table))
        for (opf::object* relation : childrenOfType(table, type::relation))
            complete = parentKeyFollowsMigrateOption(run, relation) && complete;
    return complete;
}

bool addDefaultViewTemplate(upgrade_run& run) {
    constexpr std::uint32_t default_view_template = 177;
    return addDefaultTemplateFor(run, type::view_template, default_view_template,
                                 childrenOfType(run.root(), type::view));
}

bool addDefaultSynonymTemplate(upgrade_run& run) {
    constexpr std::uint32_t default_synonym_template = 1354;
    const opf::meta_filter_ptr in_model = NBXModel::shouldBeInModelFilter(run.kind());
    const opf::meta_object* synonym = run.model()->meta_model().meta_object(type::synonym);
    if (in_model == nullptr || synonym == nullptr || !in_model->evaluate(*synonym)) return true;
    return addDefaultTemplateFor(run, type::synonym_template, default_synonym_template,
                                 childrenOfType(run.root(), type::synonym));
}

}  // namespace nbx::upgrades
