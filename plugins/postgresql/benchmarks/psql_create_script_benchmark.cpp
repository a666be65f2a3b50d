// A PostgreSQL model of n tables from its file to its finished create
// script, through the real PostgreSQL front end: each table has 30 typed
// columns, a primary key, an index and a foreign key to an older table. The
// model is built and saved once (binary form); the generation runs under a
// user's scripts folder, as the program always has one, here an empty one.
//
//   BM_ModelFileToCreateScript  opens the file and generates the whole script
//                               (the figure the goal is about)
//   BM_OpenModelFile            opens the file only (closing is not timed)
//   BM_CreateScriptOfOpenModel  generates again on a model opened once: the
//                               generator's and the templates' cost without
//                               the file
//
// Each reports its time per table; the complexity fit (BigO) over the sizes
// says whether it grows with n. A run whose script does not hold one CREATE
// TABLE, primary key, index and foreign key per table reports an error
// instead of a time.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "domain_benchmark.h"
#include "nbx/database_interfaces.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/transaction_object.h"

namespace {

namespace type = nbx::meta_type;

constexpr std::uint32_t psql_bench_kind = type::postgresql_13;
constexpr int psql_bench_columns = 30;
constexpr const char* psql_bench_options = "Benchmark Options";

// Sets a property by its name from its text, as a value typed in is read.
bool psql_bench_set_text(opf::object* o, const char* property, const std::string& text) {
    const opf::meta_object* meta = opf::framework::instance().meta_model().meta_object(o->type());
    const opf::meta_property* p = meta != nullptr ? meta->property_by_name(property) : nullptr;
    if (p == nullptr) return false;
    std::unique_ptr<opf::abstract_property> value(opf::framework::instance().create_property(p->datatype()));
    if (value == nullptr) return false;
    value->from_string(text, *o->model());
    return o->set_property(p->id(), *value);
}

bool psql_bench_set(opf::object* o, const char* property, const opf::abstract_property& value) {
    const opf::meta_object* meta = opf::framework::instance().meta_model().meta_object(o->type());
    const opf::meta_property* p = meta != nullptr ? meta->property_by_name(property) : nullptr;
    return p != nullptr && o->set_property(p->id(), value);
}

opf::object* psql_bench_create(opf::object* owner, std::uint32_t object_type, const std::string& name) {
    opf::object* o = opf::framework::instance().create_object(object_type, owner);
    if (o != nullptr && !name.empty() && !psql_bench_set_text(o, "Name", name)) return nullptr;
    return o;
}

// The columns' types in turn: the first is the key, typed integer.
struct psql_bench_column_type {
    const char* type_name;
    const char* length;
};
constexpr psql_bench_column_type psql_bench_types[] = {
    {"integer", nullptr}, {"varchar", "40"}, {"numeric", "10"},
    {"date", nullptr},    {"text", nullptr}, {"bigint", nullptr},
};

class psql_bench_builder {
public:
    explicit psql_bench_builder(opf::object* root) : root_(root) {
        for (const psql_bench_column_type& t : psql_bench_types)
            types_.push_back(opf::child_by_name(root, t.type_name, type::type, true));
    }

    bool build(int count) {
        for (const opf::object* t : types_)
            if (t == nullptr) return false;
        opf::object* options = psql_bench_create(root_, type::schema_gen_option_set, psql_bench_options);
        if (options == nullptr || !psql_bench_set_text(options, "Delim", ";\\n")) return false;
        for (const char* option : {"Create Tables", "Generate PK", "Generate FK", "Create Indexes",
                                   "Generate PK Constraint Name", "Generate FK Constraint Name"})
            if (!psql_bench_set(options, option, opf::bool_property(true))) return false;
        std::vector<opf::object*> tables;
        std::vector<opf::object*> keys;
        for (int t = 0; t < count; ++t) {
            opf::object* key = nullptr;
            opf::object* table = table_of(t, key);
            if (table == nullptr) return false;
            if (t > 0) {
                const auto parent = static_cast<std::size_t>((t * 7919) % t);
                opf::object* relation = psql_bench_create(table, type::relation, "FK_T" + std::to_string(t));
                if (relation == nullptr || !psql_bench_set_text(relation, "Type", "1") ||  // non-identifying
                    !psql_bench_set(relation, "Parent Table", opf::reference_property(tables[parent])) ||
                    !psql_bench_set(relation, "Parent Key", opf::reference_property(keys[parent])))
                    return false;
            }
            tables.push_back(table);
            keys.push_back(key);
        }
        return true;
    }

private:
    opf::object* table_of(int t, opf::object*& key) {
        const std::string name = "T" + std::to_string(t);
        opf::object* table = psql_bench_create(root_, type::table, name);
        if (table == nullptr) return nullptr;
        std::vector<opf::object*> columns;
        for (int c = 0; c < psql_bench_columns; ++c) {
            const std::size_t kind = static_cast<std::size_t>(c) % std::size(psql_bench_types);
            opf::object* column =
                psql_bench_create(table, type::column, c == 0 ? name + "_ID" : "C" + std::to_string(c));
            if (column == nullptr || !psql_bench_set(column, "Datatype", opf::reference_property(types_[kind])))
                return nullptr;
            if (psql_bench_types[kind].length != nullptr &&
                !psql_bench_set_text(column, "Datatype Length", psql_bench_types[kind].length))
                return nullptr;
            if (c == 0 && !psql_bench_set(column, "Not Null", opf::bool_property(true))) return nullptr;
            columns.push_back(column);
        }
        key = psql_bench_create(table, type::key_constraint, "PK_" + name);
        opf::vector_property key_columns;
        key_columns.push_back(new opf::reference_property(columns.front()));
        if (key == nullptr || !psql_bench_set_text(key, "Type", "1") || !psql_bench_set(key, "Columns", key_columns))
            return nullptr;
        opf::object* index = psql_bench_create(table, type::index, "IX_" + name);
        opf::object* member = index != nullptr ? psql_bench_create(index, type::index_member, "") : nullptr;
        if (member == nullptr || !psql_bench_set(member, "Column", opf::reference_property(columns[1]))) return nullptr;
        return table;
    }

    opf::object* root_;
    std::vector<opf::object*> types_;
};

// The run's own folder of model files and user scripts, removed when the
// program ends: each run writes model files of up to 10,000 tables.
class psql_bench_scratch_folder {
public:
    psql_bench_scratch_folder()
        : path_(std::filesystem::temp_directory_path() /
                ("qm-psql-create-script-benchmark-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_ / "Scripts");
    }
    ~psql_bench_scratch_folder() {
        std::error_code ignored;  // a folder that cannot be removed is left, never fatal at exit
        std::filesystem::remove_all(path_, ignored);
    }
    psql_bench_scratch_folder(const psql_bench_scratch_folder&) = delete;
    psql_bench_scratch_folder& operator=(const psql_bench_scratch_folder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

const std::filesystem::path& psql_bench_folder() {
    static const psql_bench_scratch_folder folder;
    return folder.path();
}

// The model file of `count` tables, written once; empty when it could not be made.
const std::string& psql_bench_model_file(int count) {
    static std::map<int, std::string> files;
    const auto known = files.find(count);
    if (known != files.end()) return known->second;
    std::string& path = files[count];
    nbx_bench::startDomainFramework();
    if (!nbx::NBXDBFInterfaces::setPluginFolder(QM_PLUGIN_FOLDER) ||
        !nbx::NBXModel::setUserScriptsFolder((psql_bench_folder() / "Scripts").string()))
        return path;
    // A new model is made for the default kind, with that kind's Types.
    const std::uint32_t saved_kind = nbx::NBXModel::m_defaultDatabaseType;
    nbx::NBXModel::m_defaultDatabaseType = psql_bench_kind;
    opf::object* root = opf::framework::instance().create_object(opf::meta_type::model, nullptr);
    nbx::NBXModel::m_defaultDatabaseType = saved_kind;
    if (root == nullptr) return path;
    opf::model* m = root->model();
    bool built = false;
    {
        opf::transaction_object transaction(m, "Build");
        built = psql_bench_builder(root).build(count) && transaction.commit();
    }
    const std::string file = (psql_bench_folder() / ("tables-" + std::to_string(count) + ".nbx")).string();
    if (built && nbx::NBXModel::saveFile(m, file, false, true)) path = file;
    (void)opf::framework::instance().delete_object(root);  // closing a model is never refused
    return path;
}

std::size_t psql_bench_occurrences(const std::string& text, const char* what) {
    std::size_t count = 0;
    const std::string needle(what);
    for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + needle.size()))
        ++count;
    return count;
}

// False (with the reason given to the state) unless the script creates
// every table with its key, index and foreign key.
bool psql_bench_script_whole(benchmark::State& state, const std::string& script, int count) {
    const auto n = static_cast<std::size_t>(count);
    // Statements start a line; the headers before them are comments.
    if (psql_bench_occurrences(script, "\nCREATE TABLE ") == n &&
        psql_bench_occurrences(script, " PRIMARY KEY (") == n &&
        psql_bench_occurrences(script, "\nCREATE INDEX ") == n &&
        psql_bench_occurrences(script, " FOREIGN KEY (") == n - 1)
        return true;
    state.SkipWithError("the script does not create every table with its key, index and foreign key");
    return false;
}

opf::model* psql_bench_open(benchmark::State& state, const std::string& file) {
    opf::model* m = file.empty() ? nullptr : nbx::NBXModel::readModel(file);
    if (m == nullptr) state.SkipWithError("the model file could not be made or read");
    return m;
}

void psql_bench_close(opf::model* m) {
    if (m != nullptr) (void)opf::framework::instance().delete_object(m->as_object());  // never refused
}

void psql_bench_report(benchmark::State& state, int count, std::size_t script_bytes) {
    state.counters["per_table"] = benchmark::Counter(
        static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    if (script_bytes != 0) state.counters["script_MiB"] = static_cast<double>(script_bytes) / (1024.0 * 1024.0);
    state.SetComplexityN(count);
}

void BM_ModelFileToCreateScript(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::string& file = psql_bench_model_file(count);
    std::size_t bytes = 0;
    for (auto _ : state) {
        opf::model* m = psql_bench_open(state, file);
        if (m == nullptr) break;
        const std::string script = nbx::NBXModel::generateCreateScript(m, "", psql_bench_options, "", "");
        state.PauseTiming();
        psql_bench_close(m);
        bytes = script.size();
        if (!psql_bench_script_whole(state, script, count)) break;
        state.ResumeTiming();
    }
    psql_bench_report(state, count, bytes);
}

void BM_OpenModelFile(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::string& file = psql_bench_model_file(count);
    for (auto _ : state) {
        opf::model* m = psql_bench_open(state, file);
        if (m == nullptr) break;
        state.PauseTiming();
        psql_bench_close(m);
        state.ResumeTiming();
    }
    psql_bench_report(state, count, 0);
}

void BM_CreateScriptOfOpenModel(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    opf::model* m = psql_bench_open(state, psql_bench_model_file(count));
    if (m == nullptr) return;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string script = nbx::NBXModel::generateCreateScript(m, "", psql_bench_options, "", "");
        bytes = script.size();
        if (!psql_bench_script_whole(state, script, count)) break;
    }
    psql_bench_close(m);
    psql_bench_report(state, count, bytes);
}

}  // namespace

BENCHMARK(BM_ModelFileToCreateScript)
    ->ArgName("tables")
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_OpenModelFile)
    ->ArgName("tables")
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_CreateScriptOfOpenModel)
    ->ArgName("tables")
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->Complexity(benchmark::oN);
