// Adding a column to the primary key of a table with 30 columns, and undoing
// it, in models of 1,000 and 5,000 tables: the key, its index and the
// column's NOT NULL follow in one transaction, and the cost must not grow
// with the number of tables in the model.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "domain_benchmark.h"

#include "nbx/meta_type_ids.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/transaction_object.h"

namespace {

namespace type = nbx::meta_type;

constexpr int columns_per_table = 30;
constexpr std::uint32_t name = 1;
constexpr std::uint32_t key_type = 311;
constexpr std::uint32_t key_columns = 312;
constexpr std::int16_t primary = 1;

// A model of `tables` tables of 30 columns, each with a two-column primary
// key; the benchmark edits the key of the last one.
struct keyed_model {
    opf::model* model = nullptr;
    opf::object* key = nullptr;
    opf::object* next_column = nullptr;
};

keyed_model& modelOf(int tables) {
    static std::map<int, keyed_model> made;
    auto found = made.find(tables);
    if (found != made.end()) return found->second;
    nbx_bench::startDomainFramework();
    auto& fw = opf::framework::instance();
    keyed_model built;
    opf::object* root = fw.create_object(opf::meta_type::model, nullptr);
    built.model = root->model();
    opf::transaction_object transaction(built.model, "Generate");
    for (int t = 0; t < tables; ++t) {
        opf::object* table = fw.create_object(type::table, root);
        (void)table->set_property(name, opf::string_property("T" + std::to_string(t)));
        opf::object* columns[columns_per_table] = {};
        for (int c = 0; c < columns_per_table; ++c) columns[c] = fw.create_object(type::column, table);
        opf::object* key = fw.create_object(type::key_constraint, table);
        (void)key->set_property(key_type, opf::short_property(primary));
        (void)key->append_vecprop_element(key_columns, opf::reference_property(columns[0]));
        (void)key->append_vecprop_element(key_columns, opf::reference_property(columns[1]));
        built.key = key;
        built.next_column = columns[2];
    }
    (void)transaction.commit();
    return made.emplace(tables, built).first->second;
}

void BM_AddColumnToPrimaryKeyAndUndo(benchmark::State& state) {
    keyed_model& m = modelOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        m.model->begin_transaction("Add Column to PK");
        const bool added = m.key->append_vecprop_element(key_columns, opf::reference_property(m.next_column));
        m.model->end_transaction();
        if (!added) {
            state.SkipWithError("the key refused the column");
            break;
        }
        m.model->undo();
    }
}

}  // namespace

BENCHMARK(BM_AddColumnToPrimaryKeyAndUndo)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);
