#include "built_objects.h"

#include <functional>
#include <sstream>
#include <stdexcept>

#include "export_support.h"
#include "nbx/meta_type_ids.h"
#include "nbx/property_translator.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "tree_dump.h"

namespace qmparser_test {

namespace {

namespace type = nbx::meta_type;

// The values the builders write, in the order the dump shows them.
constexpr std::uint32_t written_properties[] = {
    740,  741,  742, 743, 1401,                 // view
    778,  456,  194,                            // Select
    344,                                        // Select From
    747,  744,  171, 684, 746,  176, 942, 943,  // trigger
    195,  167,  749, 750, 751,  752, 764, 765,  // routines
    1282, 1286,                                 // Object Privilege
};

// The order in which a Select's children are dumped.
constexpr std::uint32_t select_children[] = {type::expression_column, type::select_from, type::where,
                                             type::group_by,          type::having,      type::order_by};

std::vector<opf::object*> children_of_type(const opf::object* owner, std::uint32_t child_type) {
    std::vector<opf::object*> found;
    const std::size_t count = owner->num_children_of_type(child_type);
    for (std::size_t i = 0; i < count; ++i) found.push_back(owner->child_at(child_type, static_cast<std::uint32_t>(i)));
    return found;
}

std::string value_text(const opf::object* o, std::uint32_t property_id, const opf::abstract_property& value) {
    if (const auto* flag = dynamic_cast<const opf::bool_property*>(&value)) return flag->value() ? "true" : "false";
    if (const auto* text = dynamic_cast<const opf::string_property*>(&value)) return "{" + escaped(text->value()) + "}";
    if (const auto* target = dynamic_cast<const opf::reference_property*>(&value)) {
        return target->value() != nullptr ? opf::object_name(target->value()) : "(none)";
    }
    if (const auto* list = dynamic_cast<const opf::vector_property*>(&value)) {
        std::string texts;
        for (const opf::abstract_property* element : list->elements()) {
            texts += (texts.empty() ? "" : " ") + value_text(o, property_id, *element);
        }
        return "[" + texts + "]";
    }
    std::string shown;
    value.to_string(shown);
    std::string display;
    if (nbx::NBXPropertyTranslator::instance().getStringValue(o->type(), property_id, display, &value, 0)) {
        shown += " " + display;
    }
    return shown;
}

}  // namespace

builder_fixture::builder_fixture(std::uint32_t database_kind) {
    if (database_kind != 0 && model_.useDatabase(database_kind) == nullptr) {
        throw std::runtime_error("the fixture cannot use database kind " + std::to_string(database_kind));
    }
    table_ = model_.create(type::table, nullptr, "t");
    view_ = model_.create(type::view, nullptr, "v");
    if (view_ != nullptr && view_->num_children_of_type(type::select) == 0) model_.create(type::select, view_);
    trigger_ = model_.create(type::trigger, nullptr, "trg");
    procedure_ = model_.create(type::procedure, nullptr, "p");
    function_ = model_.create(type::function, nullptr, "f");
    for (const char* name : {"user1", "Admin", "my role"}) model_.create(type::role, nullptr, name);
    if (table_ == nullptr || view_ == nullptr || trigger_ == nullptr || procedure_ == nullptr || function_ == nullptr) {
        throw std::runtime_error("the fixture's objects cannot be made");
    }
    model_.commit();
}

opf::object* builder_fixture::role(const std::string& name) const {
    return opf::child_by_name(model_.root(), name, type::role, false);
}

std::string builder_fixture::line(const opf::object* o, int depth, bool numbered) {
    std::string text(static_cast<std::size_t>(depth) * 2, ' ');
    text += opf::object_type_as_string(o->type());
    if (const auto name = o->get_local_property(1)) {
        std::string shown;
        name->to_string(shown);
        text += " " + escaped(shown);
    }
    if (numbered) {
        const int number = static_cast<int>(numbers_.size()) + 1;
        numbers_[o->id()] = number;
        text += " [" + std::to_string(number) + "]";
    }
    std::string values;
    for (std::uint32_t property_id : written_properties) {
        const auto value = o->get_local_property(property_id);
        if (!value) continue;
        values += (values.empty() ? ": " : ", ") + opf::property_name(o->type(), property_id, o->model()) + "=" +
                  value_text(o, property_id, *value);
    }
    return text + values + "\n";
}

std::string builder_fixture::dump_view() {
    numbers_.clear();
    std::string out = line(view_, 0, false);
    for (const opf::object* select : children_of_type(view_, type::select)) {
        out += line(select, 1, true);
        for (std::uint32_t child_type : select_children) {
            for (const opf::object* child : children_of_type(select, child_type)) out += line(child, 2, true);
        }
    }
    return out;
}

std::string builder_fixture::dump_object(const opf::object* o) { return line(o, 0, false); }

std::string builder_fixture::dump_privileges() {
    std::string out;
    for (const opf::object* role : children_of_type(model_.root(), type::role)) {
        out += line(role, 0, false);
        for (const opf::object* privilege : children_of_type(role, type::object_privilege))
            out += line(privilege, 1, false);
    }
    return out;
}

std::string builder_fixture::label(std::uint32_t id) const {
    const auto found = numbers_.find(id);
    return found != numbers_.end() ? "[" + std::to_string(found->second) + "]" : "(not in the dump)";
}

std::string builder_fixture::dump_records(const std::vector<qmparser::table_reference>& tables,
                                          const std::vector<qmparser::sql_expression_text_info>& expressions) const {
    std::string out;
    for (const auto& [id, name] : tables) out += "table " + label(id) + " " + escaped(name) + "\n";
    for (const auto& expression : expressions) {
        out += "expression " + label(expression.object_id);
        if (!expression.alias.empty()) out += " alias {" + escaped(expression.alias) + "}";
        out += " {" + escaped(expression.sql_text) + "}\n";
    }
    return out;
}

std::string without_id_counter(std::string model_file) {
    if (model_file.size() >= 20) model_file.replace(16, 4, 4, '\0');
    return model_file;
}

bool run_builder_case(const std::string& rule, const std::string& input, std::string& out) {
    if (rule.rfind("build ", 0) != 0) return false;
    std::string what = rule.substr(6);
    std::uint32_t database_kind = 0;
    if (const std::size_t on = what.find(" on "); on != std::string::npos) {
        database_kind = static_cast<std::uint32_t>(std::stoul(what.substr(on + 4)));
        what.resize(on);
    }
    builder_fixture fixture(database_kind);
    fixture.model().begin();
    qmparser::set_last_message("(earlier message)\n");
    bool answer = false;
    std::string objects;
    if (what == "view") {
        std::vector<qmparser::table_reference> tables;
        std::vector<qmparser::sql_expression_text_info> expressions;
        std::string select_text = "(untouched)";
        answer = qmparser_parse_view_stmt(fixture.view(), input, tables, expressions, &select_text);
        objects = fixture.dump_view();  // numbers the objects that the records name
        objects += fixture.dump_records(tables, expressions) + "select text {" + escaped(select_text) + "}\n";
    } else if (what == "trigger" || what == "referencing") {
        answer = what == "trigger" ? qmparser_parse_trigger_stmt(fixture.trigger(), input)
                                   : qmparser_parse_trigger_referencing_clause(fixture.trigger(), input);
        objects = fixture.dump_object(fixture.trigger());
    } else if (what == "procedure") {
        answer = qmparser_parse_create_procedure_stmt(fixture.procedure(), input);
        objects = fixture.dump_object(fixture.procedure());
    } else if (what == "function") {
        answer = qmparser_parse_create_function_stmt(fixture.function(), input);
        objects = fixture.dump_object(fixture.function());
    } else if (what == "privileges") {
        std::string text = input;
        answer = qmparser_parse_psql_privs(text, fixture.table());
        objects = "text {" + escaped(text) + "}\n" + fixture.dump_privileges();
    } else {
        return false;
    }
    out = std::string("answer ") + (answer ? "true" : "false") + "\n" + objects;
    const std::string message = qmparser_last_message();
    if (!message.empty()) {
        out += "last message:\n";
        std::istringstream lines(message);
        for (std::string text; std::getline(lines, text);) out += "|" + escaped(text) + "|\n";
    }
    return true;
}

}  // namespace qmparser_test
