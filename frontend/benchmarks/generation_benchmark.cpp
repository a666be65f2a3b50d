// The generator's forward run over a PostgreSQL model of n tables, each with
// 30 columns, a primary key on the first, an index and a relation to an
// older table, with the stub front end (each template writes one line).
// Tables come in alphabetical order with "Generate FK" on, so every table is
// written while "Generate FK" is switched off and every relation after all
// tables, as the table pass does it.
//
// BM_ForwardRun times whole runs; BM_GeneratorOwnCost the same runs with
// blank templates (an override file of one blank for each template the run
// reads), which the evaluator answers at once: what is left is the
// generator's own work (selection, order, option switches, client contexts,
// property reads, texts, progress). Both are reported per table and should
// not grow with n.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "dbf/base_schema_generation.h"
#include "dbf/sg_context_impl.h"
#include "domain_benchmark.h"
#include "hooks/columns/table_or_view_column.h"
#include "nbx/database.h"
#include "nbx/database_interfaces.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/scripts.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "opf/value_read.h"

namespace {

namespace type = nbx::meta_type;

constexpr std::uint32_t kind = type::postgresql_11;
constexpr int columns_per_table = 30;
constexpr std::uint32_t parent_table = 57;
constexpr std::uint32_t parent_key = 309;
constexpr std::uint32_t primary_key = 314;
constexpr std::uint32_t index_member_column = 62;
constexpr std::uint32_t create_script = 242;

struct generation_model {
    opf::object* root = nullptr;
    opf::object* options = nullptr;
    std::set<const opf::object*> tables;
};

void set_option(opf::object* options, const char* name, bool on) {
    const opf::meta_object* meta = opf::framework::instance().meta_model().meta_object(type::schema_gen_option_set);
    const opf::meta_property* property = meta != nullptr ? meta->property_by_name(name) : nullptr;
    if (property != nullptr) (void)options->set_property(property->id(), opf::bool_property(on));
}

bool build(generation_model& g, int count) {
    opf::transaction_object transaction(g.root->model(), "Generate");
    opf::model* m = g.root->model();
    if (nbx::NBXModel::createAndSetDatabase(m, kind) == nullptr) return false;
    opf::object* scripts = opf::child_by_name(g.root, "Scripts", type::script_category, true);
    if (scripts == nullptr) scripts = nbx_bench::createNamed(g.root, type::script_category, "Scripts");
    if (!nbx::NBXDatabase::setupDatabaseScriptsCategory(nbx::NBXModel::database(m), scripts, false, 0, 0)) return false;
    g.options = nbx_bench::createNamed(g.root, type::schema_gen_option_set, "Options");
    set_option(g.options, "Generate FK", true);
    set_option(g.options, "Alphabetical Table Create Order", true);
    std::vector<opf::object*> tables;
    for (int t = 0; t < count; ++t) {
        opf::object* table = nbx_bench::createNamed(g.root, type::table, "T" + std::to_string(t));
        if (table == nullptr) return false;
        opf::object* first_column = nullptr;
        for (int c = 0; c < columns_per_table; ++c) {
            opf::object* column = nbx_bench::createNamed(table, type::column, "C" + std::to_string(c));
            if (first_column == nullptr) first_column = column;
        }
        if (!nbx::columns::NBXTableOrViewColumn::setIsPk(first_column, true)) return false;
        opf::object* index = nbx_bench::createNamed(table, type::index, "IX_T" + std::to_string(t));
        opf::object* member =
            index != nullptr ? opf::framework::instance().create_object(type::index_member, index) : nullptr;
        if (member == nullptr || !member->set_property(index_member_column, opf::reference_property(first_column)))
            return false;
        if (t > 0) {
            opf::object* parent = tables[static_cast<std::size_t>((t * 7919) % t)];
            opf::object* relation = nbx_bench::createNamed(table, type::relation, "R" + std::to_string(t));
            opf::object* key = opf::value_of<opf::object*>(*parent, primary_key, nullptr);
            if (relation == nullptr || key == nullptr ||
                !relation->set_property(parent_table, opf::reference_property(parent)) ||
                !relation->set_property(parent_key, opf::reference_property(key)))
                return false;
        }
        tables.push_back(table);
        g.tables.insert(table);
    }
    return transaction.commit();
}

std::filesystem::path scripts_folder() {
    static const std::filesystem::path folder = [] {
        std::filesystem::path f = std::filesystem::temp_directory_path() / "qm-dbf-generation-benchmark" / "Scripts";
        std::filesystem::remove_all(f);
        std::filesystem::create_directories(f);
        return f;
    }();
    return folder;
}

const generation_model& model_of(int count) {
    static std::map<int, std::unique_ptr<generation_model>> built;
    std::unique_ptr<generation_model>& slot = built[count];
    if (slot) return *slot;
    nbx_bench::startDomainFramework();
    (void)nbx::NBXDBFInterfaces::setPluginFolder(QM_TEST_DBF_PLUGIN_FOLDER);
    (void)nbx::NBXModel::setUserScriptsFolder(scripts_folder().string());
    slot = std::make_unique<generation_model>();
    slot->root = opf::framework::instance().create_object(opf::meta_type::model, nullptr);
    if (!build(*slot, count)) slot->root = nullptr;
    return *slot;
}

// Blank templates (one blank in the user's override file) or the stub's own;
// the model's cached texts are dropped either way.
void use_blank_templates(opf::model* m, bool blank) {
    const std::filesystem::path folder = scripts_folder() / "Database" / nbx::NBXDatabase::databaseScriptsFolder(kind);
    for (const auto& [object_type, type_name] :
         {std::pair{type::table, "Table"}, std::pair{type::relation, "Relation"}}) {
        const std::filesystem::path file = folder / type_name / "Create Script.vbs";
        if (blank) {
            std::filesystem::create_directories(file.parent_path());
            std::ofstream(file) << " ";
        } else {
            std::filesystem::remove(file);
        }
        if (const opf::object* script = nbx::NBXScript::findDbScriptByProperty(m, object_type, create_script))
            (void)nbx::NBXScriptInfo::removeScriptText(script);
    }
}

void run_generation(benchmark::State& state, bool blank) {
    const int count = static_cast<int>(state.range(0));
    const generation_model& g = model_of(count);
    if (g.root == nullptr) {
        state.SkipWithError("building the model was refused");
        return;
    }
    opf::model* m = g.root->model();
    use_blank_templates(m, blank);
    dbf::schema_generation* made = nullptr;
    if (!nbx::NBXDBFInterfaces::loadDBSchemaGenerationInterface(kind, made)) {
        state.SkipWithError("the stub front end did not load");
        return;
    }
    std::unique_ptr<dbf::schema_generation> generator(made);
    dbf::sg_context_impl context(false);
    context.set_model(m);
    context.set_option_set(g.options);
    context.objects() = g.tables;
    generator->set_context(&context);
    std::size_t texts = 0;
    for (auto _ : state) {
        if (!generator->do_schema_generation()) {
            state.SkipWithError("the run failed");
            break;
        }
        texts = generator->generated_scripts().size();
    }
    state.counters["texts"] = static_cast<double>(texts);
    state.counters["per_table"] = benchmark::Counter(
        static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    use_blank_templates(m, false);
}

void BM_ForwardRun(benchmark::State& state) { run_generation(state, false); }
void BM_GeneratorOwnCost(benchmark::State& state) { run_generation(state, true); }

}  // namespace

BENCHMARK(BM_ForwardRun)->Arg(1000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_GeneratorOwnCost)->Arg(1000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);
