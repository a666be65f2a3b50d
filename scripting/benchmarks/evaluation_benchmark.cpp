// Evaluating a table template of 400 lines against the tables of a large
// model (10,000 tables of 30 columns each), as a DDL generation does: one
// evaluator for the whole run, a context per table. Reported: the cost per
// table, how many texts were parsed during the timed runs (the template and
// the global-namespace script are parsed once, not per evaluation) and how
// often the evaluator defined the global-namespace script.

#include <cstdint>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "domain_benchmark.h"
#include "nbx/meta_type_ids.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/transaction_object.h"
#include "qm/vbscript/program_cache.h"
#include "tpx/client_context.h"
#include "tpx/script_evaluator.h"

namespace {

namespace type = nbx::meta_type;

constexpr int kTables = 10000;
constexpr int kColumnsPerTable = 30;
constexpr int kTemplateLines = 400;

struct LargeModel {
    opf::model* model = nullptr;
    std::vector<opf::object*> tables;
};

const LargeModel& largeModel() {
    static const LargeModel made = [] {
        nbx_bench::startDomainFramework();
        LargeModel large;
        opf::object* root = opf::framework::instance().create_object(opf::meta_type::model, nullptr);
        large.model = root->model();
        opf::transaction_object transaction(large.model, "Generate");
        for (int t = 0; t < kTables; ++t) {
            opf::object* table = nbx_bench::createNamed(root, type::table, "T" + std::to_string(t));
            for (int c = 0; c < kColumnsPerTable; ++c)
                nbx_bench::createNamed(table, type::column, "C" + std::to_string(c));
            large.tables.push_back(table);
        }
        (void)transaction.commit();
        large.model->clear_history();
        return large;
    }();
    return made;
}

// A create-table template: the statement with one line per column, then
// comment statements and literal lines up to 400 lines, calling on the
// object wrapper, the script context and the global-namespace procedures.
std::string tableTemplate() {
    std::string text =
        "-- Table <%=CurrentObject.Name%> of <%=CurrentObject.TypeName%>\n"
        "CREATE TABLE <%=QuoteStr(CurrentObject.Name, CurrentObject.NameShouldBeQuoted)%> (\n"
        "<%-First = True%><%-For Each Column In CurrentObject.Children(\"Column\")%>"
        "<%-If Not First Then Document.Write \",\" & vbLf%><%-First = False%>"
        "    <%=QuoteStr(Column.Name, Context.NameShouldBeQuoted(Column.Name))%> <%=DatatypeName(\"VARCHAR(30)\")%>"
        "<%-If Column.HasProperty(\"Not Null\") Then%> NOT NULL<%-End If%><%-Next%>\n"
        ");\n";
    for (int line = 4; line < kTemplateLines; ++line) {
        switch (line % 4) {
        case 0: text += "COMMENT ON TABLE <%=CurrentObject.Name%> IS 'line " + std::to_string(line) + "';\n"; break;
        case 1: text += "-- <%=QuoteStr(\"part " + std::to_string(line) + "\", True)%><%=Tabs(1)%>end\n"; break;
        default: text += "-- literal line " + std::to_string(line) + " of the template, as long as a line of DDL is\n";
        }
    }
    return text;
}

void evaluateTables(benchmark::State& state, int tablesPerIteration) {
    const LargeModel& large = largeModel();
    const std::string text = tableTemplate();
    tpx::TPXScriptEvaluator evaluator;
    std::size_t next = 0;
    std::size_t written = 0;
    // The first run parses the template and the global-namespace script.
    {
        std::string first = text;
        tpx::TPXClientContext context(large.tables[0], nullptr);
        written += evaluator.Evaluate(first, context, true, true).size();
    }
    const std::uint64_t parsedBefore = qm::vbscript::ProgramCache::parseCount();
    for (auto _ : state) {
        for (int i = 0; i < tablesPerIteration; ++i) {
            std::string translated = text;
            tpx::TPXClientContext context(large.tables[next], nullptr);
            written += evaluator.Evaluate(translated, context, true, true).size();
            next = (next + 1) % large.tables.size();
        }
    }
    benchmark::DoNotOptimize(written);
    const auto tables = static_cast<double>(state.iterations()) * tablesPerIteration;
    state.counters["tables"] = tables;
    state.counters["per_table"] = benchmark::Counter(tables, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["texts_parsed"] = static_cast<double>(qm::vbscript::ProgramCache::parseCount() - parsedBefore);
    state.counters["namespace_definitions"] = evaluator.globalNamespaceDefinitions();
    state.counters["output_bytes_per_table"] = static_cast<double>(written) / (tables + 1);
}

// One table per iteration, cycling through the model.
void BM_TableTemplatePerTable(benchmark::State& state) { evaluateTables(state, 1); }
// A fixed number of runs, so that the tables counted are what was measured
// and not what the timer chose to run.
BENCHMARK(BM_TableTemplatePerTable)->Unit(benchmark::kMicrosecond)->Iterations(2000);

// The whole model in one iteration: 10,000 evaluations.
void BM_TableTemplateWholeModel(benchmark::State& state) { evaluateTables(state, kTables); }
BENCHMARK(BM_TableTemplateWholeModel)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
