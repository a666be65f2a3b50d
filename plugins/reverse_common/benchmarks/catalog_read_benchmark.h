#pragma once
// What the benchmarks of the database readers share: the database they read
// (n tables of 30 typed columns, each with a primary key, an index of two
// columns and a foreign key to the table before it), the same on every
// family, and one read of it into a new model through the reader the
// program loads from its plug-in folder and its ODBC connection, timed from
// the connection to the finished model.
//
// A run whose model does not hold every table, key, index and relation
// reports an error instead of a time.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "dbf/database.h"
#include "dbf/reverse_engineer.h"
#include "domain_benchmark.h"
#include "nbx/database_interfaces.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "reverse_context.h"

namespace qm_read_bench {

// The tables: an id, a reference to the table before, and 28 columns of
// four types, every third one NOT NULL; the foreign key, in MariaDB's create
// statement also the index, written with the table.
inline std::string tablesSql(int tables, bool mariadb) {
    std::string sql;
    for (int t = 1; t <= tables; ++t) {
        const std::string name = "t" + std::to_string(t);
        sql += "create table " + name + " (id integer primary key, prev_id integer";
        for (int c = 3; c <= 30; ++c) {
            static const char* const types[] = {"varchar(40)", "numeric(10,2)", "date", "text"};
            sql += ", c" + std::to_string(c) + " " + types[c % 4] + (c % 3 == 0 ? " not null" : "");
        }
        if (t > 1) sql += ", foreign key (prev_id) references t" + std::to_string(t - 1) + " (id) on delete cascade";
        if (mariadb) sql += ", index ix_" + name + " (c4, c5 desc)";
        sql += ");\n";
        if (!mariadb) sql += "create index ix_" + name + " on " + name + " (c4, c5 desc);\n";
    }
    return sql;
}

// What the model read holds that the database has: tables, keys, indexes, relations.
inline bool modelComplete(opf::model* m, int tables) {
    namespace type = nbx::meta_type;
    std::vector<opf::object*> found;
    opf::children_by_type(m->as_object(), found, type::table);
    if (static_cast<int>(found.size()) != tables) return false;
    for (const opf::object* table : found) {
        const bool first = opf::object_name(table) == "t1";
        if (opf::num_children_of_type(table, type::column) != 30 ||
            opf::num_children_of_type(table, type::key_constraint) != 1 ||
            opf::child_by_name(table, "ix_" + opf::object_name(table), type::index) == nullptr ||
            opf::num_children_of_type(table, type::relation) != (first ? 0 : 1))
            return false;
    }
    return true;
}

// Reads the database of `tables` tables into a new model of the kind at
// every iteration and reports the time per table.
inline void readDatabaseIntoModel(benchmark::State& state, std::uint32_t kind, const std::string& connection,
                                  const std::string& user, int tables) {
    nbx_bench::startDomainFramework();
    if (!nbx::NBXDBFInterfaces::setPluginFolder(QM_PLUGIN_FOLDER)) {
        state.SkipWithError("the plug-in folder is not usable");
        return;
    }
    std::ofstream quiet("/dev/null");
    for (auto _ : state) {
        dbf::database* made_connection = nullptr;
        dbf::reverse_engineer* made_engine = nullptr;
        if (!nbx::NBXDBFInterfaces::loadDBConnectInterface(kind, made_connection)) {
            state.SkipWithError("no connection layer");
            return;
        }
        const std::unique_ptr<dbf::database> database(made_connection);
        if (!database->connect(user, "", connection, "", -1)) {
            state.SkipWithError(database->last_error().c_str());
            return;
        }
        if (!nbx::NBXDBFInterfaces::loadDBReverseEngineerInterface(kind, database.get(), made_engine)) {
            state.SkipWithError("no reader");
            return;
        }
        const std::unique_ptr<dbf::reverse_engineer> engine(made_engine);
        nbx::NBXModel::m_defaultDatabaseType = kind;
        opf::object* root = opf::framework::instance().create_object(opf::meta_type::model, nullptr);
        opf::meta_types_filter::filter_item selection;
        selection.type = opf::meta_type::model;
        opf::meta_types_filter::filter_item table_item;
        table_item.type = nbx::meta_type::table;
        table_item.childs = {{nbx::meta_type::index, {}, {}}, {nbx::meta_type::relation, {}, {}}};
        selection.childs = {table_item};
        dbf::cli::reverse_context context(root->model(), selection, {}, quiet);
        engine->set_context(&context);
        const bool read = engine->do_reverse_engineer();
        state.PauseTiming();
        const bool complete = read && modelComplete(root->model(), tables);
        (void)opf::framework::instance().delete_object(root);
        state.ResumeTiming();
        if (!complete) {
            state.SkipWithError("the model read does not hold the whole database");
            return;
        }
    }
    state.counters["per_table"] =
        benchmark::Counter(static_cast<double>(tables) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace qm_read_bench
