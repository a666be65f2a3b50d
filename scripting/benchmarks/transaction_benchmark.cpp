// Building a model of 10,000 tables through the automation surface, as a
// script of qm-script does: the framework object creates each table and
// names it, the model object brackets the changes in transactions. Once with
// a transaction per table (each commit checks the model before it commits),
// once in a single transaction. Reported: the cost per table, and the time of
// the last thousand tables against the first thousand (1 when the cost of a
// commit does not grow with the model).

#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <benchmark/benchmark.h>

#include "opf/framework.h"
#include "qm/automation/class_registry.h"
#include "qm/automation/dispatch.h"
#include "qm/automation/variant.h"
#include "tpx/script_evaluator.h"

namespace {

using qm::automation::DispatchPtr;
using qm::automation::Variant;

constexpr int kTables = 10000;
constexpr int kStretch = 1000;

// A member invoked as a script calls it; a refusal stops the benchmark.
Variant call(qm::automation::Dispatch& object, std::string_view member, std::vector<Variant> arguments = {}) {
    qm::automation::DispId id = qm::automation::kDispIdUnknown;
    if (object.memberId(member, id) != qm::automation::S_OK)
        throw std::runtime_error("no member " + std::string(member));
    Variant result;
    qm::automation::ErrorInfo error;
    if (object.invoke(id, qm::automation::kInvokeValue, arguments, result, error) != qm::automation::S_OK)
        throw std::runtime_error(std::string(member) + " refused");
    return result;
}

// The script's objects: the framework, a new model and its root.
struct ScriptModel {
    // As qm-script runs a script: the domain's texts computed on the engine
    // (which also loads the library that registers the script classes).
    struct Evaluation {
        Evaluation() { tpx::installDomainScriptEvaluation(); }
        Evaluation(const Evaluation&) = delete;
        Evaluation& operator=(const Evaluation&) = delete;
        ~Evaluation() { tpx::uninstallDomainScriptEvaluation(); }
    } evaluation;
    DispatchPtr framework = qm::automation::ClassRegistry::global().create("TPX.ScriptFramework");
    DispatchPtr model;
    DispatchPtr root;

    ScriptModel() {
        call(*framework, "Initialize");
        model = call(*framework, "CreateModel").object();
        root = call(*model, "AsObject").object();
    }
    ScriptModel(const ScriptModel&) = delete;
    ScriptModel& operator=(const ScriptModel&) = delete;
    ~ScriptModel() {
        root = nullptr;
        (void)call(*framework, "CloseModel", {Variant::ofObject(model)});
    }

    // CreateObject "Table", then SetProperty "Name" with a value of the
    // property's type, as the script writes it.
    void addTable(int number) {
        const DispatchPtr table =
            call(*framework, "CreateObject", {Variant::ofString("Table"), Variant::ofObject(root)}).object();
        const DispatchPtr name =
            call(*model, "CreatePropertyValue", {Variant::ofString("Table"), Variant::ofString("Name")}).object();
        call(*name, "FromString", {Variant::ofString("T" + std::to_string(number))});
        if (!call(*table, "SetProperty", {Variant::ofString("Name"), Variant::ofObject(name)}).boolean())
            throw std::runtime_error("a table refused its name");
    }
};

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Builds the tables, `perTransaction` in each transaction; the model is made
// and closed outside the timed part.
void buildTables(benchmark::State& state, int perTransaction) {
    const int tables = static_cast<int>(state.range(0));
    double first = 0;
    double last = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            ScriptModel script;
            state.ResumeTiming();
            Clock::time_point stretch = Clock::now();
            for (int t = 0; t < tables; ++t) {
                if (t % perTransaction == 0) call(*script.model, "BeginTransaction", {Variant::ofString("Add")});
                script.addTable(t);
                if ((t + 1) % perTransaction == 0 || t + 1 == tables) call(*script.model, "EndTransaction");
                if ((t + 1) % kStretch == 0) {
                    const double took = millisecondsSince(stretch);
                    if (t + 1 == kStretch) first = took;
                    if (t + 1 == tables) last = took;
                    stretch = Clock::now();
                }
            }
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    const auto made = static_cast<double>(state.iterations()) * tables;
    state.counters["tables"] = made;
    state.counters["per_table"] = benchmark::Counter(made, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["last_to_first_thousand"] = first > 0 ? last / first : 0;
}

void BM_OneTablePerTransaction(benchmark::State& state) { buildTables(state, 1); }
BENCHMARK(BM_OneTablePerTransaction)->Arg(kTables)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_AllTablesInOneTransaction(benchmark::State& state) { buildTables(state, kTables); }
BENCHMARK(BM_AllTablesInOneTransaction)->Arg(kTables)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
