// Whether an object has everything DDL generation needs of it, with the
// reasons when it has not. Each type's own check comes with that type's
// semantics; a type without one is complete.

#include <string>
#include <vector>

#include "hooks/columns/attribute.h"
#include "hooks/columns/check_constraint.h"
#include "hooks/columns/column.h"
#include "hooks/columns/column_check_constraint_domain.h"
#include "hooks/columns/column_domain.h"
#include "hooks/columns/default_domain.h"
#include "hooks/database_objects/db2_dimension.h"
#include "hooks/database_objects/db2_key_sequence.h"
#include "hooks/database_objects/partitioning_key_column.h"
#include "hooks/database_objects/psql_rule.h"
#include "hooks/database_objects/routine_rules.h"
#include "hooks/database_objects/sqs_assembly.h"
#include "hooks/database_objects/sqs_fulltext_index.h"
#include "hooks/database_objects/sqs_partition_function.h"
#include "hooks/database_objects/storage_object_rules.h"
#include "hooks/database_objects/synonym.h"
#include "hooks/database_objects/trigger.h"
#include "hooks/database_objects/type.h"
#include "hooks/keys/index.h"
#include "hooks/keys/index_domain.h"
#include "hooks/keys/key_constraint.h"
#include "hooks/relations/table_or_view_relation.h"
#include "hooks/tables/table.h"
#include "hooks/tables/table_or_mview.h"
#include "hooks/views/select.h"
#include "hooks/views/sql_expression.h"
#include "hooks/views/view.h"
#include "nbx/completeness_manager.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "nbx/object_filters.h"
#include "nbx/scripts.h"
#include "nbx/valid_values.h"
#include "opf/framework.h"
#include "opf/object.h"

namespace nbx {

namespace {

void appendReason(std::string* reasons, const char* reason) {
    if (reasons == nullptr) return;
    if (!reasons->empty()) *reasons += '\n';
    *reasons += reason;
}

// A user-defined property must apply to at least one object type.
bool userDefinedPropertyComplete(const opf::object* o, std::string* reasons) {
    if (o->has_property(opf::property_id::udp_object_types)) return true;
    appendReason(reasons, "At least one object type should use the UDP.");
    return false;
}

// Whether `text` holds the line whole.
bool holdsLine(const std::string& text, const std::string& line) {
    return ("\n" + text + "\n").find("\n" + line + "\n") != std::string::npos;
}

// A materialized view is a table and a view at once: both checks run when
// the reasons are wanted, the first failure answers otherwise. Both look
// at the columns and the Type; what the first said the second does not
// say again.
bool materializedViewComplete(const opf::object* o, std::string* reasons) {
    if (reasons == nullptr)
        return tables::NBXTableOrMView::isComplete(o, nullptr) && views::NBXView::complete(o, nullptr);
    std::string as_table_reasons;
    std::string as_view_reasons;
    const bool as_table = tables::NBXTableOrMView::isComplete(o, &as_table_reasons);
    const bool as_view = views::NBXView::complete(o, &as_view_reasons);
    if (!as_table_reasons.empty()) appendReason(reasons, as_table_reasons.c_str());
    std::size_t start = 0;
    while (start < as_view_reasons.size()) {
        std::size_t end = as_view_reasons.find('\n', start);
        if (end == std::string::npos) end = as_view_reasons.size();
        const std::string line = as_view_reasons.substr(start, end - start);
        if (!line.empty() && !holdsLine(as_table_reasons, line)) appendReason(reasons, line.c_str());
        start = end + 1;
    }
    return as_table && as_view;
}

bool typeCheck(const opf::object* o, std::string* reasons) {
    switch (o->type()) {
    case opf::meta_type::user_defined_property: return userDefinedPropertyComplete(o, reasons);
    case meta_type::key_constraint: return keys::NBXKeyConstraint::keyConstraintComplete(o, reasons);
    case meta_type::index: return keys::NBXIndex::indexComplete(o, reasons);
    case meta_type::table: return tables::NBXTable::isComplete(o, reasons);
    case meta_type::index_template: return keys::NBXIndexDomain::indexTemplateComplete(o, reasons);
    case meta_type::table_check_constraint: return columns::NBXCheckConstraint::isComplete(o, reasons);
    case meta_type::column_check_constraint: return columns::NBXColumnCheckConstraintDomain::checkComplete(o, reasons);
    case meta_type::column: return columns::NBXColumn::isComplete(o, reasons);
    case meta_type::relation: return relations::NBXTableOrViewRelation::relationIsComplete(o, reasons);
    case meta_type::column_template: return columns::NBXColumnDomain::checkComplete(o, reasons);
    case meta_type::type_attribute: return columns::NBXAttribute::isComplete(o, reasons);
    case meta_type::type: return database_objects::NBXType::isComplete(o, reasons);
    case meta_type::default_template:
    case meta_type::default_type: return columns::NBXDefaultDomain::checkComplete(o, reasons);
    case meta_type::partition:
    case meta_type::cluster:
    case meta_type::datafile:
    case meta_type::tablespace: return database_objects::storageObjectComplete(o, reasons);
    case meta_type::partitioning_key_column: return database_objects::NBXPartitioningKeyColumn::isComplete(o, reasons);
    case meta_type::script:
    case meta_type::script_category: return NBXScript::complete(o, reasons);
    case meta_type::trigger: return database_objects::NBXTrigger::complete(o, reasons);
    case meta_type::view: return views::NBXView::complete(o, reasons);
    case meta_type::materialized_view: return materializedViewComplete(o, reasons);
    case meta_type::valid_values_list: return validValuesListComplete(o, reasons);
    case meta_type::filter: return filterComplete(o, reasons);
    case meta_type::select: return views::NBXSelect::complete(o, reasons);
    case meta_type::table_based_expression:
    case meta_type::table_partition_expression:
    case meta_type::table_subpartition_expression:
    case meta_type::computed_column_expression:
    case meta_type::when_expression: return views::NBXSQLExpression::checkReferencesResolve(o, reasons);
    case meta_type::function: return database_objects::routine_rules::functionComplete(o, reasons);
    case meta_type::procedure: return database_objects::routine_rules::procedureComplete(o, reasons);
    case meta_type::synonym:
    case meta_type::alias: return database_objects::NBXSynonym::isComplete(o, reasons);
    case meta_type::pgsql_rule: return database_objects::NBXPSQLRule::isRuleComplete(o, reasons);
    case meta_type::assembly: return database_objects::NBXSQSAssembly::isComplete(o, reasons);
    case meta_type::full_text_index: return database_objects::NBXSQSFulltextIndex::isComplete(o, reasons);
    case meta_type::partition_function: return database_objects::NBXSQSPartitionFunction::isComplete(o, reasons);
    case meta_type::partition_scheme: return database_objects::NBXSQSPartitionScheme::isComplete(o, reasons);
    case meta_type::dimension: return database_objects::NBXDB2Dimension::isComplete(o, reasons);
    case meta_type::key_sequence: return database_objects::NBXDB2KeySequence::isComplete(o, reasons);
    default: return true;
    }
}

}  // namespace

bool NBXObject::isComplete(opf::object* o, std::string* reasons, bool use_cache) {
    if (o == nullptr) return true;
    if (use_cache) return NBXCompletenessManager::instance().isComplete(o, reasons);
    return checkObjectComplete(o, reasons, false);
}

bool NBXObject::checkObjectComplete(opf::object* o, std::string* reasons, bool recursive) {
    if (o == nullptr) return true;
    bool complete = typeCheck(o, reasons);
    if (!complete && reasons == nullptr) return false;
    if (!recursive) return complete;
    std::vector<opf::object*> children;
    o->children(children);
    for (opf::object* child : children) {
        if (isComplete(child, reasons, true)) continue;
        complete = false;
        if (reasons == nullptr) return false;
    }
    return complete;
}

void NBXObject::registerModelWithCompletenessManager(opf::model* m) {
    NBXCompletenessManager::instance().registerModel(m);
}

}  // namespace nbx
