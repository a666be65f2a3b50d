// A live MariaDB database of n tables read into a new MySQL 8.0 model
// through the real reader (RE_MySQL, loaded from the program's plug-in
// folder as the program loads it) and its ODBC connection: the database of
// re_postgresql_read_benchmark, each table with 30 typed columns, a primary
// key, an index and a foreign key to an older table. The database is made
// once on a throwaway server.
//
//   BM_ReadDatabaseIntoModel  connects, reads every table with its columns,
//                             keys, indexes and foreign keys, resolves the
//                             relations and datatypes and finishes the model
//
// Each reports its time per table. A run whose model does not hold every
// table, key, index and relation reports an error instead of a time.

#include <string>

#include "catalog_read_benchmark.h"
#include "test_servers.h"

namespace {

struct mysql_reverse_bench_database {
    qm_testing::mariadb_server server;
    std::string why_not;
    int tables = 0;

    bool ready(int wanted) {
        if (!server.running()) {
            why_not = "no MariaDB server: " + server.why_not();
            return false;
        }
        if (tables == wanted) return true;
        const qm_testing::command_result filled =
            server.run_sql("drop database if exists bench;\ncreate database bench;\nuse bench;\n" +
                           qm_read_bench::tablesSql(wanted, true));
        if (!filled.ok()) {
            why_not = "the database was not made: " + filled.errors;
            return false;
        }
        tables = wanted;
        return true;
    }
};

mysql_reverse_bench_database& mysql_reverse_bench() {
    static mysql_reverse_bench_database database;
    return database;
}

void BM_ReadDatabaseIntoModel(benchmark::State& state) {
    const int tables = static_cast<int>(state.range(0));
    mysql_reverse_bench_database& bench = mysql_reverse_bench();
    if (!bench.ready(tables)) {
        state.SkipWithError(bench.why_not.c_str());
        return;
    }
    qm_read_bench::readDatabaseIntoModel(state, nbx::meta_type::mysql_8_0,
                                         "DRIVER={MariaDB Unicode};SOCKET=" + bench.server.socket() + ";DATABASE=bench",
                                         "root", tables);
}

}  // namespace

BENCHMARK(BM_ReadDatabaseIntoModel)
    ->ArgName("tables")
    ->Arg(300)
    ->Arg(1000)
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
