#include "hooks/views/expression_column.h"

#include <cctype>

#include "hooks/tables/table_base.h"
#include "hooks/views/sql_expression.h"
#include "hooks/views/view_sql_object.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/string_utils.h"

namespace nbx::views {

namespace type = meta_type;

namespace {

constexpr std::uint32_t ec_name = 1;
constexpr std::uint32_t ec_not_null = 38;
constexpr std::uint32_t ec_name_case = 44;
constexpr std::uint32_t ec_sql_ddl = 191;
constexpr std::uint32_t ec_precision = 232;
constexpr std::uint32_t ec_scale = 233;
constexpr std::uint32_t ec_datatype = 236;
constexpr std::uint32_t ec_reference_type = 301;
constexpr std::uint32_t ec_ref_constraint_type = 302;
constexpr std::uint32_t ec_ref_scope_table = 303;
constexpr std::uint32_t ec_allow_parsing = 343;
constexpr std::uint32_t ec_system_generated_name = 344;
constexpr std::uint32_t ec_reevaluate = 396;
constexpr std::uint32_t ec_referenced_column = 397;
constexpr std::uint32_t ec_select_is_star = 456;
constexpr std::uint32_t ec_datatype_length = 874;

bool isDerivedFromColumn(std::uint32_t p) {
    switch (p) {
    case ec_not_null:
    case ec_precision:
    case ec_scale:
    case ec_datatype:
    case ec_reference_type:
    case ec_ref_constraint_type:
    case ec_ref_scope_table:
    case ec_datatype_length: return true;
    default: return false;
    }
}

bool ecAllowsParsing(const opf::object* e) { return NBXObject::boolProp(e, ec_allow_parsing, true); }

std::string trimmed(std::string_view text) {
    std::size_t first = 0;
    std::size_t last = text.size();
    while (last > first && std::isspace(static_cast<unsigned char>(text[last - 1])) != 0) --last;
    while (first < last && std::isspace(static_cast<unsigned char>(text[first])) != 0) ++first;
    return std::string(text.substr(first, last - first));
}

// The one name of a text that is nothing but that name (each part plain or
// in double quotes); false otherwise.
bool singleReference(const opf::object* context, std::string_view text, NBXParsedReference& name) {
    std::vector<NBXParsedReference> names;
    if (!NBXSQLExpression::parseTextAsType(context, text, type::expression_column, names) || names.size() != 1)
        return false;
    name = names.front();
    std::string qualified = name.column;
    if (!name.table.empty()) qualified = name.table + "." + qualified;
    if (!name.schema.empty()) qualified = name.schema + "." + qualified;
    std::string unquoted;
    for (const char c : text)
        if (c != '"') unquoted.push_back(c);
    return opf::equals_no_case(unquoted, qualified);
}

std::string modelNameCaseUpper(const opf::object* e, std::string text) {
    const opf::model* m = e->model();
    const opf::object* root = m != nullptr ? const_cast<opf::model*>(m)->as_object() : nullptr;
    if (root != nullptr && NBXObject::longProp(root, ec_name_case) == 2)
        for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

bool NBXExpressionColumn::isExpressionColumn(std::uint32_t t) { return t == type::expression_column; }

bool NBXExpressionColumn::isExpressionColumn(const opf::object* o) {
    return o != nullptr && isExpressionColumn(o->type());
}

bool NBXExpressionColumn::evaluateSimpleExpressionColumn(opf::object* e) {
    if (e == nullptr || !NBXObject::boolProp(e, ec_reevaluate, false)) return true;
    const opf::model* m = e->model();
    if (m == nullptr || !m->in_transaction()) return true;
    if (!e->delete_property(ec_reevaluate)) return false;
    if (e->has_local_property(ec_referenced_column) && !e->delete_property(ec_referenced_column)) return false;
    const std::string text = NBXSQLExpression::sqlDDL(e);
    if (text.empty()) return true;
    opf::object* column = findSimpleExpressionColumn(e->owner(), trimmed(text));
    if (column == nullptr) return true;
    return e->set_property(ec_referenced_column, opf::reference_property(column));
}

bool NBXExpressionColumn::isSimpleExpressionColumn(const opf::object* e) {
    if (e == nullptr) return false;
    (void)evaluateSimpleExpressionColumn(const_cast<opf::object*>(e));  // a refusal leaves it as it was
    return e->has_local_property(ec_referenced_column);
}

bool NBXExpressionColumn::isSimpleExpressionColumn(const opf::object* select, std::string_view text) {
    return findSimpleExpressionColumn(select, text) != nullptr;
}

opf::object* NBXExpressionColumn::simpleExpressionReferencedColumn(const opf::object* e) {
    if (e == nullptr || e->has_local_property(ec_reevaluate)) return nullptr;
    return NBXObject::referenceProp(e, ec_referenced_column);
}

opf::object* NBXExpressionColumn::findSimpleExpressionColumn(const opf::object* select, std::string_view text) {
    NBXParsedReference name;
    if (select == nullptr || !singleReference(select, text, name)) return nullptr;
    if (name.table.empty() && NBXViewSQLObject::isAmbiguousBareName(select, name.column)) return nullptr;
    std::string table = name.table;
    NBXSQLExpression::NBXReferencedColumnInfo info;
    if (!NBXViewSQLObject::findReferencedColumn(select, name.schema, table, name.column, info)) return nullptr;
    return info.column;
}

opf::object* NBXExpressionColumn::findSimpleExpressionColumnInTable(const opf::object* table, std::string_view text) {
    NBXParsedReference name;
    if (table == nullptr || !singleReference(table, text, name)) return nullptr;
    if (!name.table.empty() && !opf::equals_no_case(name.table, NBXObject::stringProp(table, ec_name))) return nullptr;
    if (!name.schema.empty()) {
        std::string owner;
        if (!NBXObject::dbOwner(table, owner) || !opf::equals_no_case(owner, name.schema)) return nullptr;
    }
    return opf::child_by_name(table, name.column, type::column, true);
}

namespace {

// A name that is not a plain identifier is written in double quotes.
std::string identifierText(const std::string& name) {
    bool plain = !name.empty() && std::isdigit(static_cast<unsigned char>(name.front())) == 0;
    for (const char c : name)
        if (std::isalnum(static_cast<unsigned char>(c)) == 0 && c != '_') plain = false;
    if (plain) return name;
    std::string quoted = "\"";
    for (const char c : name) {
        if (c == '"') quoted.push_back('"');
        quoted.push_back(c);
    }
    return quoted + "\"";
}

}  // namespace

std::string NBXExpressionColumn::simpleColumnText(const opf::object* column, const opf::object* select_from,
                                                  bool qualify, bool qualify_with_owner) {
    const opf::object* table = NBXObject::ownerTable(column);
    // A column nested in another is written with the names on its path.
    std::string text = identifierText(NBXObject::stringProp(column, ec_name));
    for (const opf::object* above = column->owner(); table != nullptr && above != nullptr && above != table;
         above = above->owner())
        text = identifierText(NBXObject::stringProp(above, ec_name)) + "." + text;
    if (!qualify || table == nullptr) return text;
    // An alias of the FROM item stands alone: a schema before it
    // (schema.alias.column) is no name any database knows.
    if (select_from != nullptr && !NBXObject::boolProp(select_from, ec_system_generated_name, false))
        return identifierText(NBXObject::stringProp(select_from, ec_name)) + "." + text;
    text = identifierText(NBXObject::stringProp(table, ec_name)) + "." + text;
    if (!qualify_with_owner) return text;
    std::string owner;
    if (NBXObject::dbOwner(table, owner)) text = identifierText(owner) + "." + text;
    return text;
}

opf::object* NBXExpressionColumn::createSimpleExpressionColumn(opf::object* select, const opf::object* column,
                                                               const opf::object* select_from, bool qualify,
                                                               bool qualify_with_owner) {
    opf::object* e = opf::framework::instance().create_object(type::expression_column, select);
    if (e == nullptr) return nullptr;
    if (!e->set_property(ec_reevaluate, opf::bool_property(true))) return nullptr;
    const std::string text = simpleColumnText(column, select_from, qualify, qualify_with_owner);
    if (!e->set_property(ec_sql_ddl, opf::string_property(text))) return nullptr;
    return e;
}

bool NBXExpressionColumn::reEvaluateSimpleExpressionColumn(opf::object* e, const opf::object* select_from, bool qualify,
                                                           bool qualify_with_owner) {
    const opf::object* column = simpleExpressionReferencedColumn(e);
    if (column == nullptr) return true;
    const std::string text = simpleColumnText(column, select_from, qualify, qualify_with_owner);
    if (text == NBXSQLExpression::sqlDDL(e)) return true;
    return e->set_property(ec_sql_ddl, opf::string_property(text));
}

bool NBXExpressionColumn::ns_post_prop_get::do_it(opf::object* e, std::uint32_t p,
                                                  std::unique_ptr<opf::abstract_property>& value) {
    if (e->has_local_property(p)) return true;
    if (p == ec_name) {
        const std::string text = NBXSQLExpression::sqlDDL(e);
        if (text.empty()) {
            value = std::make_unique<opf::string_property>(modelNameCaseUpper(e, "_no_expression_"));
            return true;
        }
        const opf::object* column = ecAllowsParsing(e) ? simpleExpressionReferencedColumn(e) : nullptr;
        value =
            std::make_unique<opf::string_property>(column != nullptr ? NBXObject::stringProp(column, ec_name) : text);
        return true;
    }
    if (!isDerivedFromColumn(p) || !ecAllowsParsing(e)) return true;
    const opf::object* column = simpleExpressionReferencedColumn(e);
    if (column == nullptr) return true;
    if (std::shared_ptr<opf::abstract_property> from_column = column->get_property(p))
        value.reset(from_column->clone());
    return true;
}

bool NBXExpressionColumn::ns_post_prop_set::do_it(opf::object* e, std::uint32_t p, const opf::abstract_property*,
                                                  const opf::shared_value&, opf::object*, opf::object*) {
    if (p != ec_sql_ddl || !ecAllowsParsing(e)) return true;
    if (!e->set_property(ec_reevaluate, opf::bool_property(true))) return false;
    if (!evaluateSimpleExpressionColumn(e)) return false;
    if (e->has_local_property(ec_referenced_column)) {
        for (const std::uint32_t own : {ec_datatype, ec_datatype_length, ec_precision, ec_scale, ec_not_null})
            if (e->has_local_property(own) && !e->delete_property(own)) return false;
    } else if (opf::object* select = e->owner(); select != nullptr &&
                                                 NBXObject::boolProp(select, ec_select_is_star, false) &&
                                                 !select->delete_property(ec_select_is_star)) {
        return false;
    }
    if (e->has_local_property(ec_name)) return true;
    std::shared_ptr<opf::abstract_property> name = e->get_property(ec_name);
    return e->refresh_property(ec_name, name.get(), nullptr);
}

bool NBXExpressionColumn::ns_update::do_it(opf::object* e, opf::subject*, const opf::message& m) {
    if (!m.flag_a()) return true;
    if (m.kind() == opf::message_kind::property_set) {
        const auto* set = m.as_property_set();
        if (set == nullptr || !isDerivedFromColumn(set->property_id())) return true;
        const std::uint32_t p = set->property_id();
        if (!isSimpleExpressionColumn(e) || e->has_local_property(p)) return true;
        return e->refresh_property(p, set->new_value().get(), set->old_value().get());
    }
    if (m.kind() == opf::message_kind::property_delete) {
        const auto* deleted = m.as_property_delete();
        if (deleted == nullptr) return true;
        const std::uint32_t p = deleted->property_id();
        if (p != ec_name && !isDerivedFromColumn(p)) return true;
        if (!isSimpleExpressionColumn(e) || e->has_local_property(p)) return true;
        std::shared_ptr<opf::abstract_property> now = e->get_property(p);
        return e->refresh_property(p, now.get(), deleted->old_value().get());
    }
    return true;
}

bool NBXExpressionColumn::ns_obj_pre_delete::do_it(opf::object* e) { return reportDerivedNameGone(e); }

bool NBXExpressionColumn::reportDerivedNameGone(opf::object* e) {
    if (e->has_local_property(ec_name)) return true;
    std::shared_ptr<opf::abstract_property> name = e->get_property(ec_name);
    return e->refresh_property(ec_name, nullptr, name.get());
}

}  // namespace nbx::views
