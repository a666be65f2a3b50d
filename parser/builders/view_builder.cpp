#include "view_builder.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <variant>

#include "error_text.h"
#include "model_edits.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "nbx/property_translator.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/property.h"
#include "property_ids.h"
#include "text_helpers.h"

namespace qmparser {

namespace {

namespace type = nbx::meta_type;

// While the build fills the view's own Select, the view does not observe it:
// the view's update hooks would otherwise react to every half-built state.
// The view observes it again on every way out of the build.
class observer_pause {
public:
    observer_pause(opf::object* subject, opf::object* watcher)
        : subject_(subject), watcher_(watcher), paused_(subject->remove_observer(watcher)) {}
    ~observer_pause() {
        if (paused_) (void)subject_->add_observer(watcher_);  // it observed it before: attaching again succeeds
    }
    observer_pause(const observer_pause&) = delete;
    observer_pause& operator=(const observer_pause&) = delete;

private:
    opf::object* subject_;
    opf::object* watcher_;
    bool paused_;
};

class view_builder {
public:
    view_builder(opf::object* view, const parse_outcome<create_view_stmt>& parsed, view_build& built)
        : view_(view), parsed_(parsed), built_(built) {}

    bool build() {
        const create_view_stmt& statement = parsed_.result;
        if (statement.head.options) {
            for (const identifier& option : *statement.head.options) apply_option(option.text);
        }
        // Compound selects are a flat list: built in a loop, one Select each.
        opf::object* previous = build_select(statement.select.first, true);
        for (const secondary_select_stmt& next : statement.select.rest) {
            if (previous == nullptr) break;
            set_operator(previous, next.op);
            previous = build_select(next.select, false);
        }
        if (previous == nullptr) return false;
        if (statement.check_option != 0) (void)set_flag(view_, prop::with_check_option);
        return true;
    }

    std::string take_why() { return std::move(why_); }

private:
    void apply_option(std::string_view option) {
        if (equals_ignoring_case(option, "ENCRYPTION")) {
            (void)set_flag(view_, prop::encryption);
        } else if (equals_ignoring_case(option, "SCHEMABINDING")) {
            (void)set_flag(view_, prop::schema_binding);
        } else if (equals_ignoring_case(option, "VIEW_METADATA")) {
            (void)set_flag(view_, prop::view_metadata);
        }
    }

    // The operator that joins a Select to the next one is kept on the first
    // of the two; one the translator does not know ("EXCEPT", or words with
    // more than one blank between them) leaves it unset.
    void set_operator(opf::object* select, const select_union_operator& op) {
        const std::string text(without_trailing_blanks(parsed_.text_of(op.where)));
        std::int32_t value = 0;
        if (nbx::NBXPropertyTranslator::instance().getIntKeyValue(type::select, prop::select_operator, text, value,
                                                                  0)) {
            (void)set_value(select, prop::select_operator, opf::int_property(value));
        }
    }

    opf::object* build_select(const select_stmt& statement, bool is_first) {
        opf::object* select = is_first ? first_select() : make(type::select, view_, statement.where);
        if (select == nullptr) {
            if (is_first) fail(statement.where, "Error! The view owns no Select to build into here: ");
            return nullptr;
        }
        std::optional<observer_pause> pause;
        if (is_first) pause.emplace(select, view_);

        const std::size_t number = view_->num_children_of_type(type::select);
        (void)set_text(select, prop::name, opf::object_name(view_) + "_" + std::to_string(number));
        const auto* core = std::get_if<select_core_select>(&statement.core.core);
        if (core == nullptr) return select;  // a VALUES list holds nothing the model keeps
        if (!build_core(select, *core)) return nullptr;
        if (statement.order_by) {
            if (!add_clause(type::order_by, select, statement.order_by->where,
                            std::string(parsed_.text_of(statement.order_by->terms.where)))) {
                return nullptr;
            }
        }
        return select;
    }

    bool build_core(opf::object* select, const select_core_select& core) {
        if (core.type == select_type::distinct) (void)set_flag(select, prop::distinct);
        const std::size_t first_record = built_.expressions.size();
        bool has_star = false;
        for (const result_column& column : core.columns) {
            has_star = has_star || std::holds_alternative<result_column_all>(column);
            if (!build_column(select, column)) return false;
        }
        // A star makes the select's existing expression columns go (the
        // select's own rule): their records must go too, or the caller would
        // be handed objects that are no longer in the model.
        if (has_star) drop_records_of_removed_columns(select, first_record);
        if (core.from && !build_from(select, *core.from, core)) return false;
        if (core.where_condition) {
            const expr& condition = *core.where_condition;
            if (!add_clause(type::where, select, condition.where, std::string(parsed_.text_of(condition.where)))) {
                return false;
            }
        }
        if (core.group_by) {
            const groupby_clause& group_by = *core.group_by;
            const span where = group_by.expressions.empty() ? core.where : group_by.expressions.front().where;
            if (!add_clause(type::group_by, select, where, join_expression_texts(group_by.expressions))) return false;
            if (group_by.having) {
                const expr& having = *group_by.having;
                if (!add_clause(type::having, select, having.where, std::string(parsed_.text_of(having.where)))) {
                    return false;
                }
            }
        }
        return true;
    }

    bool build_column(opf::object* select, const result_column& column) {
        if (const auto* all = std::get_if<result_column_all>(&column)) {
            if (set_flag(select, prop::select_is_star)) return true;
            return fail(all->where, "Error! The model refused \"Select Is Star\" for the \"*\" here: ");
        }
        const auto* expression = std::get_if<result_column_expr>(&column);
        if (expression == nullptr) return true;  // all columns of one table: nothing to keep
        opf::object* made = make(type::expression_column, select, expression->where);
        if (made == nullptr) return false;
        (void)delete_value(made, prop::name);  // the caller names it from the alias
        built_.expressions.push_back({made->id(), expression->alias ? expression->alias->text : std::string(),
                                      std::string(parsed_.text_of(expression->expression.where))});
        return true;
    }

    void drop_records_of_removed_columns(const opf::object* select, std::size_t first_record) {
        const opf::model* model = select->model();
        auto& records = built_.expressions;
        const auto removed = [&](const sql_expression_text_info& record) {
            const opf::object* made = model->find_object(record.object_id);
            return made == nullptr || made->owner() != select;
        };
        records.erase(std::remove_if(records.begin() + static_cast<std::ptrdiff_t>(first_record), records.end(), removed),
                      records.end());
    }

    bool build_from(opf::object* select, const from_clause& from, const select_core_select& core) {
        const auto* tables = std::get_if<table_or_subquery_list>(&from);
        if (tables == nullptr || !only_plain_tables(*tables)) {
            // The FROM keyword follows the last result column.
            return fail_after(core.columns.empty() ? core.where : column_span(core.columns.back()), unbuildable_from);
        }
        for (const table_or_subquery& source : *tables) {
            if (!build_select_from(select, std::get<table_or_subquery_table>(source.source).table)) return false;
        }
        return true;
    }

    static bool only_plain_tables(const table_or_subquery_list& tables) {
        for (const table_or_subquery& source : tables) {
            if (!std::holds_alternative<table_or_subquery_table>(source.source)) return false;
        }
        return true;
    }

    bool build_select_from(opf::object* select, const aliased_table_identifier& table) {
        std::string schema;
        const identifier* name = nullptr;
        if (const auto* qualified = std::get_if<schema_table_identifier>(&table.table)) {
            schema = qualified->schema.text;
            name = &qualified->name;
        } else {
            name = &std::get<simple_table_identifier>(table.table).name;
            (void)nbx::NBXObject::dbOwner(view_, schema);  // a view without a schema reads tables of none
        }
        if (name->text.empty()) return fail(name->where, "Error! A table without a name cannot be built here: ");
        opf::object* from = make(type::select_from, select, name->where);
        if (from == nullptr) return false;
        const std::string alias = table.alias ? table.alias->text : std::string();
        (void)set_text(from, prop::name, alias.empty() ? name->text : alias);
        if (alias.empty()) (void)set_flag(from, prop::system_generated_name);
        built_.tables.emplace_back(from->id(), schema + "." + name->text);
        return true;
    }

    bool add_clause(std::uint32_t clause_type, opf::object* select, const span& where, std::string sql_text) {
        opf::object* clause = make(clause_type, select, where);
        if (clause == nullptr) return false;
        built_.expressions.push_back({clause->id(), {}, std::move(sql_text)});
        return true;
    }

    // The texts of the expressions joined by ", ", whatever stood between them.
    std::string join_expression_texts(const expr_list& expressions) const {
        std::string joined;
        for (const expr& expression : expressions) {
            if (!joined.empty()) joined += ", ";
            joined += parsed_.text_of(expression.where);
        }
        return joined;
    }

    opf::object* first_select() const {
        return view_->num_children_of_type(type::select) != 0 ? view_->child_at(type::select, 0) : nullptr;
    }

    opf::object* make(std::uint32_t made_type, opf::object* owner, const span& where) {
        opf::object* made = create_child(made_type, owner);
        if (made == nullptr) fail(where, "Error! The model refused to make a " + type_name(made_type) + " here: ");
        return made;
    }

    static span column_span(const result_column& column) {
        return std::visit([](const auto& c) { return c.where; }, column);
    }

    bool fail(const span& where, const std::string& message) {
        why_ = error_text(parsed_.text, parsed_.start_of(where).value_or(0), message);
        return false;
    }
    bool fail_after(const span& where, const std::string& message) {
        const std::optional<std::size_t> end = parsed_.end_of(where);
        why_ = error_text(parsed_.text, end.value_or(0), message);
        return false;
    }

    static constexpr const char* unbuildable_from =
        "Error! Only a list of tables can be built into the model; joins, sub-selects and nested lists cannot: ";

    opf::object* view_;
    const parse_outcome<create_view_stmt>& parsed_;
    view_build& built_;
    std::string why_;
};

}  // namespace

bool build_view(opf::object* view, const parse_outcome<create_view_stmt>& parsed, view_build& built, std::string& why) {
    view_builder builder(view, parsed, built);
    if (builder.build()) return true;
    why = builder.take_why();
    return false;
}

}  // namespace qmparser
