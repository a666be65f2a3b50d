// Finishing what the run created: the logical column order and the parsed
// texts of new tables, the select expressions of new views, and the values
// of foreign-key and attribute columns that only repeat what they inherit.

#include <vector>

#include "dbf/base_reverse_engineer.h"
#include "dbf/re_context.h"
#include "nbx/database.h"
#include "nbx/database_families.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "nbx/reverse_engineering.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/string_utils.h"

namespace dbf {
namespace {

using nbx::NBXReverseEngineering;

constexpr std::uint32_t finish_table_type = 6;
constexpr std::uint32_t finish_view_type = 14;
constexpr std::uint32_t finish_mview_type = 75;
constexpr std::uint32_t finish_index_type = 11;
constexpr std::uint32_t finish_table_check_type = 46;
constexpr std::uint32_t finish_column_check_type = 47;
constexpr std::uint32_t finish_select_type = 41;
constexpr std::uint32_t finish_name_property = 1;
constexpr std::uint32_t finish_datatype_property = 236;
constexpr std::uint32_t finish_length_property = 874;
constexpr std::uint32_t finish_precision_property = 232;
constexpr std::uint32_t finish_scale_property = 233;
constexpr std::uint32_t finish_sync_order_property = 58;
constexpr std::uint32_t finish_reevaluate_property = 396;
constexpr std::uint32_t finish_select_is_star_property = 456;
constexpr long finish_table_weight = 5;
constexpr long finish_view_weight = 8;

// The values a view column drops when its select expression, a plain column
// reference, gives the same.
constexpr std::uint32_t finish_view_column_properties[] = {1, 236, 874, 232, 233, 38, 301, 302, 303};

std::vector<opf::object*> finish_children(const opf::object* owner, std::uint32_t type) {
    std::vector<opf::object*> out;
    opf::children_by_type(owner, out, type);
    return out;
}

void finish_parse_children(const opf::object* owner, std::uint32_t type, bool index) {
    for (opf::object* child : finish_children(owner, type)) {
        // A text that does not parse stays as it was read.
        const bool parsed =
            index ? NBXReverseEngineering::parseIndex(child) : NBXReverseEngineering::parseConstraint(child);
        (void)parsed;
    }
}

void finish_table(opf::object* table) {
    const bool ordered = NBXReverseEngineering::setupLogicalOrder(table);
    (void)ordered;
    if (table->has_local_property(finish_sync_order_property) &&
        NBXReverseEngineering::physicalAndLogicalOrderAreInSync(table)) {
        const bool removed = table->delete_property(finish_sync_order_property);
        (void)removed;
    }
    finish_parse_children(table, finish_index_type, true);
    finish_parse_children(table, finish_table_check_type, false);
    if (nbx::NBXDatabaseMySQL::isMySQLDatabase(nbx::NBXObject::databaseType(table))) {
        const bool parsed = NBXReverseEngineering::parsePartitionExpressions(table);
        (void)parsed;
    }
}

bool finish_values_equal(const opf::object* a, const opf::object* b, std::uint32_t property) {
    const auto first = a->get_property(property);
    const auto second = b->get_property(property);
    return first != nullptr && second != nullptr && first->equals(second.get());
}

// The select expressions of a view read from a database: re-evaluated,
// star selects marked, and view column values that repeat a plain column
// reference dropped.
bool finish_view_selects(opf::object* view) {
    std::vector<opf::object*> columns = finish_children(view, NBXReverseEngineering::columnType(view));
    for (opf::object* column : columns) {
        if (column->state() != 0) continue;
        opf::object* expression = NBXReverseEngineering::selectColumn(column);
        if (expression != nullptr && !expression->set_property(finish_reevaluate_property, opf::bool_property(true)))
            return false;
    }
    if (nbx::NBXDatabase::expandsSelectStarToAllColumns(nbx::NBXObject::databaseType(view))) {
        for (opf::object* select : finish_children(view, finish_select_type)) {
            if (!NBXReverseEngineering::canBeStarSelect(select)) continue;
            if (!select->set_property(finish_select_is_star_property, opf::bool_property(true))) return false;
            columns.clear();
        }
    }
    for (opf::object* column : columns) {
        if (column->state() != 0) continue;
        const opf::object* expression = NBXReverseEngineering::selectColumn(column);
        if (expression == nullptr || !NBXReverseEngineering::isSimpleExpressionColumn(expression)) continue;
        for (const std::uint32_t property : finish_view_column_properties) {
            if (!column->has_local_property(property) || !finish_values_equal(column, expression, property)) continue;
            if (!column->delete_property(property)) return false;
        }
    }
    return true;
}

bool finish_view(opf::object* view) {
    const bool user_defined = NBXReverseEngineering::isUserDefinedView(view);
    if (!user_defined) {
        const bool parsed = NBXReverseEngineering::parseView(view);
        (void)parsed;
    }
    if (NBXReverseEngineering::isMView(view)) finish_parse_children(view, finish_table_check_type, false);
    return user_defined || finish_view_selects(view);
}

// A length, precision or scale the column holds itself: marked not
// inheritable where the column deliberately has none while its base has one,
// dropped where it only repeats the base.
void finish_inherited_number(opf::object* column, const opf::object* base, std::uint32_t property) {
    if (!NBXReverseEngineering::isAttribute(base) && base->has_local_property(property) &&
        !column->has_local_property(property)) {
        const bool marked = column->set_not_inheritable(property, true);
        (void)marked;
        return;
    }
    if (!column->has_local_property(property)) return;
    bool same = false;
    if (property == finish_length_property)
        same = NBXReverseEngineering::datatypeLength(column) == NBXReverseEngineering::datatypeLength(base);
    else if (property == finish_precision_property)
        same = NBXReverseEngineering::datatypePrecision(column) == NBXReverseEngineering::datatypePrecision(base);
    else
        same = NBXReverseEngineering::datatypeScale(column) == NBXReverseEngineering::datatypeScale(base);
    if (same) {
        const bool removed = column->delete_property(property);
        (void)removed;
    }
}

void finish_inheriting_column(opf::object* column, const opf::object* base) {
    if (opf::equals_no_case(opf::fast_unsafe_object_name(base), opf::object_name(column))) {
        const bool removed = column->delete_property(finish_name_property);
        (void)removed;
    }
    if (column->has_local_property(finish_datatype_property) &&
        NBXReverseEngineering::datatype(base) == NBXReverseEngineering::datatype(column)) {
        const bool removed = column->delete_property(finish_datatype_property);
        (void)removed;
    }
    for (const std::uint32_t property : {finish_length_property, finish_precision_property, finish_scale_property})
        finish_inherited_number(column, base, property);
}

}  // namespace

bool base_reverse_engineer::finish_process() {
    if (context_ == nullptr) return false;
    opf::model* m = context_->model();
    const opf::object* root = m->as_object();
    const std::vector<opf::object*> tables = finish_children(root, finish_table_type);
    std::vector<opf::object*> views = finish_children(root, finish_view_type);
    if (nbx::NBXDatabaseOracle::isOracleDatabase(nbx::NBXModel::databaseType(m))) {
        const std::vector<opf::object*> mviews = finish_children(root, finish_mview_type);
        views.insert(views.end(), mviews.begin(), mviews.end());
    }

    context_->write_message("Finishing Reverse Engineer...");
    context_->set_new_progress_range(
        finish_table_weight * static_cast<long>(tables.size()) + finish_view_weight * static_cast<long>(views.size()),
        1);
    for (opf::object* table : tables) {
        if (!original_object(table)) {
            finish_table(table);
            if (!post_process_columns(table)) return false;
        }
        context_->advance_progress(finish_table_weight);
    }
    for (opf::object* view : views) {
        if (!original_object(view)) {
            if (!finish_view(view)) return false;
            if (!post_process_columns(view)) return false;
        }
        context_->advance_progress(finish_view_weight);
    }
    return true;
}

bool base_reverse_engineer::post_process_columns(opf::object* owner) {
    for (opf::object* column : finish_children(owner, NBXReverseEngineering::columnType(owner))) {
        if (NBXReverseEngineering::isFK(column) || NBXReverseEngineering::isAttributeColumn(column)) {
            const opf::object* base = nbx::NBXObject::inheritsFromFirst(column);
            if (base == nullptr ||
                (!NBXReverseEngineering::isTableOrViewColumn(base) && !NBXReverseEngineering::isAttribute(base)))
                continue;
            if (base != column) finish_inheriting_column(column, base);
        }
        if (NBXReverseEngineering::isColumn(column)) finish_parse_children(column, finish_column_check_type, false);
    }
    return true;
}

}  // namespace dbf
