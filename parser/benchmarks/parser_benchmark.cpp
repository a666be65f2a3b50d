// How fast the parser reads realistic view definitions and expressions, how
// fast the view builder makes them into model objects, and how the parse
// time grows with the nesting depth of an expression.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "expression.h"
#include "nbx/meta_builder.h"
#include "nbx/meta_type_ids.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/transaction_object.h"
#include "parse_driver.h"
#include "qmparser/qmparser.h"
#include "statements.h"

namespace {

// A view of the size a modelling tool meets: a dozen columns with
// expressions and aliases, three joins, a WHERE with several conditions,
// GROUP BY, HAVING and ORDER BY. The names vary with n so that no two texts
// are alike.
std::string view_definition(int n) {
    const std::string s = std::to_string(n);
    return "CREATE OR REPLACE VIEW sales.v_order_summary_" + s +
           " (customer_id, customer_name, region, order_count, total_amount, average_amount, first_order,\n"
           "  last_order, discount_total, status_text, priority, margin)\n"
           "AS\nSELECT c.customer_id, c.name AS customer_name, r.region_name AS region,\n"
           "       COUNT(DISTINCT o.order_id) AS order_count, SUM(l.quantity * l.unit_price) AS total_amount,\n"
           "       AVG(l.quantity * l.unit_price) AS average_amount, MIN(o.order_date) AS first_order,\n"
           "       MAX(o.order_date) AS last_order, SUM(l.discount) AS discount_total,\n"
           "       CASE WHEN c.status = 1 THEN 'active' WHEN c.status = 2 THEN 'on hold' ELSE 'closed' END AS "
           "status_text,\n"
           "       ISNULL(c.priority, 0) AS priority, CAST(SUM(l.margin) AS DECIMAL(12, 2)) AS margin\n"
           "FROM sales.customers_" +
           s +
           " c\n"
           "  INNER JOIN sales.orders o ON o.customer_id = c.customer_id\n"
           "  INNER JOIN sales.order_lines l ON l.order_id = o.order_id\n"
           "  LEFT OUTER JOIN ref.regions r ON r.region_id = c.region_id\n"
           "WHERE o.order_date >= '2020-01-01' AND o.cancelled = 0 AND (l.quantity > 0 OR l.returned IS NULL)\n"
           "GROUP BY c.customer_id, c.name, r.region_name, c.status, c.priority\n"
           "HAVING COUNT(o.order_id) > 1\n"
           "ORDER BY total_amount DESC, c.name -- largest customers first\n";
}

void BM_ViewDefinitions(benchmark::State& state) {
    std::vector<std::string> views;
    std::size_t bytes = 0;
    for (int n = 0; n < 10000; ++n) {
        views.push_back(view_definition(n));
        bytes += views.back().size();
    }
    for (auto _ : state) {
        for (const std::string& view : views) {
            auto outcome = qmparser::run_parse<qmparser::create_view_stmt>(qmparser::parse_create_view_stmt, view);
            if (!outcome.read_whole_text()) std::abort();
            benchmark::DoNotOptimize(outcome);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(views.size()));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_ViewDefinitions)->Unit(benchmark::kMillisecond);

// The same view as the model can hold it: its tables in one FROM list and
// the join conditions in the WHERE clause (the model keeps no joins).
std::string buildable_view_definition(int n) {
    const std::string s = std::to_string(n);
    return "CREATE VIEW sales.v_order_summary_" + s +
           " (customer_id, customer_name, region, order_count, total_amount, average_amount, first_order,\n"
           "  last_order, discount_total, status_text, priority, margin)\n"
           "AS\nSELECT c.customer_id, c.name AS customer_name, r.region_name AS region,\n"
           "       COUNT(DISTINCT o.order_id) AS order_count, SUM(l.quantity * l.unit_price) AS total_amount,\n"
           "       AVG(l.quantity * l.unit_price) AS average_amount, MIN(o.order_date) AS first_order,\n"
           "       MAX(o.order_date) AS last_order, SUM(l.discount) AS discount_total,\n"
           "       CASE WHEN c.status = 1 THEN 'active' WHEN c.status = 2 THEN 'on hold' ELSE 'closed' END AS "
           "status_text,\n"
           "       ISNULL(c.priority, 0) AS priority, CAST(SUM(l.margin) AS DECIMAL(12, 2)) AS margin\n"
           "FROM sales.customers_" +
           s +
           " c, sales.orders o, sales.order_lines l, ref.regions r\n"
           "WHERE o.customer_id = c.customer_id AND l.order_id = o.order_id AND r.region_id = c.region_id\n"
           "  AND o.order_date >= '2020-01-01' AND o.cancelled = 0 AND (l.quantity > 0 OR l.returned IS NULL)\n"
           "GROUP BY c.customer_id, c.name, r.region_name, c.status, c.priority\n"
           "HAVING COUNT(o.order_id) > 1\n"
           "ORDER BY total_amount DESC, c.name -- largest customers first\n";
}

constexpr int view_count = 10000;

std::vector<std::string> buildable_views() {
    std::vector<std::string> views;
    for (int n = 0; n < view_count; ++n) views.push_back(buildable_view_definition(n));
    return views;
}

// The parse alone of the texts that BM_BuildViewDefinitions builds, for the
// share of the build that is parsing.
void BM_ParseBuildableViewDefinitions(benchmark::State& state) {
    const std::vector<std::string> views = buildable_views();
    for (auto _ : state) {
        for (const std::string& view : views) {
            auto outcome = qmparser::run_parse<qmparser::create_view_stmt>(qmparser::parse_create_view_stmt, view);
            if (!outcome.read_whole_text()) std::abort();
            benchmark::DoNotOptimize(outcome);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(views.size()));
}
BENCHMARK(BM_ParseBuildableViewDefinitions)->Unit(benchmark::kMillisecond);

// A model of the default database kind holding 10,000 views, made once for
// the whole program.
const std::vector<opf::object*>& model_views() {
    static const std::vector<opf::object*> views = [] {
        nbx::NBXMetaBuilder builder;
        opf::framework::instance().initialize(builder);
        opf::object* root = opf::framework::instance().create_object(opf::meta_type::model, nullptr);
        opf::transaction_object transaction(root->model(), "Views");
        std::vector<opf::object*> made;
        for (int n = 0; n < view_count; ++n) {
            opf::object* view = opf::framework::instance().create_object(nbx::meta_type::view, root);
            if (view == nullptr) std::abort();
            if (view->num_children_of_type(nbx::meta_type::select) == 0 &&
                opf::framework::instance().create_object(nbx::meta_type::select, view) == nullptr) {
                std::abort();
            }
            made.push_back(view);
        }
        if (!transaction.commit()) std::abort();
        root->model()->clear_history();
        return made;
    }();
    return views;
}

// Each view's statement built into its view: the Selects with their columns,
// tables and clauses, each value in a transaction of its own, all inside one
// caller's transaction that is rolled back between iterations (untimed).
void BM_BuildViewDefinitions(benchmark::State& state) {
    const std::vector<std::string> texts = buildable_views();
    const std::vector<opf::object*>& views = model_views();
    opf::model* model = views.front()->model();
    std::vector<qmparser::table_reference> tables;
    std::vector<qmparser::sql_expression_text_info> expressions;
    for (auto _ : state) {
        model->begin_transaction("Build Views");
        for (std::size_t i = 0; i < texts.size(); ++i) {
            tables.clear();
            expressions.clear();
            if (!qmparser_parse_view_stmt(views[i], texts[i], tables, expressions, nullptr)) std::abort();
        }
        state.PauseTiming();
        model->rollback_transaction();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}
BENCHMARK(BM_BuildViewDefinitions)->Unit(benchmark::kMillisecond);

void BM_CheckConstraintNames(benchmark::State& state) {
    const std::string check = "(quantity > 0 AND unit_price >= 0) OR (status IN ('A', 'B') AND t.discount < 0.5)";
    for (auto _ : state) {
        std::vector<qmparser::embedded_obj_info> names;
        if (!qmparser_parse_expression(check, names)) std::abort();
        benchmark::DoNotOptimize(names);
    }
}
BENCHMARK(BM_CheckConstraintNames);

std::string repeat(const std::string& piece, std::int64_t times) {
    std::string text;
    for (std::int64_t i = 0; i < times; ++i) text += piece;
    return text;
}

// The time against the depth of nesting, for forms a backtracking parser
// reads again at every level: it must grow with a small power of the depth.
void nested_expression(benchmark::State& state, const std::string& opening, const std::string& closing) {
    const std::string text = repeat(opening, state.range(0)) + "a" + repeat(closing, state.range(0));
    for (auto _ : state) {
        auto outcome = qmparser::run_parse<qmparser::expr>(qmparser::parse_expr, text);
        benchmark::DoNotOptimize(outcome);
    }
    state.SetComplexityN(state.range(0));
}

void BM_NestedParentheses(benchmark::State& state) { nested_expression(state, "(", ")"); }
void BM_NestedUnclosedParentheses(benchmark::State& state) { nested_expression(state, "(", ""); }
void BM_NestedUnclosedInLists(benchmark::State& state) { nested_expression(state, "a IN (", ""); }
void BM_NestedCalls(benchmark::State& state) { nested_expression(state, "f(x, ", ")"); }

// Up to 200 levels: deeper text is refused at the nesting limit, which would
// measure the refusal instead.
BENCHMARK(BM_NestedParentheses)->RangeMultiplier(2)->Range(8, 128)->Arg(200)->Complexity();
BENCHMARK(BM_NestedUnclosedParentheses)->RangeMultiplier(2)->Range(8, 128)->Arg(200)->Complexity();
BENCHMARK(BM_NestedUnclosedInLists)->RangeMultiplier(2)->Range(8, 128)->Arg(200)->Complexity();
BENCHMARK(BM_NestedCalls)->RangeMultiplier(2)->Range(8, 128)->Arg(200)->Complexity();

}  // namespace
