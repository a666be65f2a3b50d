// Built-in calls DDL templates make in their inner loops: name lookup,
// Mid/InStr over a statement, Replace and Split/Join over a long script, the
// text-compare search, and date and number formatting.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "qm/automation/variant.h"
#include "qm/vbscript/runtime/runtime.h"

namespace qm::vbscript::runtime {
namespace {

using automation::Variant;

Variant call(RuntimeContext& context, std::string_view name, const std::vector<Variant>& arguments) {
    return callBuiltin(*findBuiltin(name), arguments, context);
}

// A DDL script of `lines` column definitions.
std::string script(int lines) {
    std::string text = "CREATE TABLE Customer (\r\n";
    for (int i = 0; i < lines; ++i) text += "    Column" + std::to_string(i) + " VARCHAR2(40) NOT NULL,\r\n";
    return text + ")";
}

void lookupBuiltinName(benchmark::State& state) {
    const std::vector<std::string> names = {"Len", "mid", "UCASE", "InStrRev", "FormatDateTime", "Replace"};
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(findBuiltin(names[i++ % names.size()]));
}
BENCHMARK(lookupBuiltinName);

void midOfAStatement(benchmark::State& state) {
    RuntimeContext context;
    const std::vector<Variant> arguments = {Variant::ofString(script(3)), Variant::ofInteger(20),
                                            Variant::ofInteger(10)};
    for (auto _ : state) benchmark::DoNotOptimize(call(context, "Mid", arguments));
}
BENCHMARK(midOfAStatement);

void inStrTextCompare(benchmark::State& state) {
    RuntimeContext context;
    const std::vector<Variant> arguments = {Variant::ofInteger(1),
                                            Variant::ofString(script(static_cast<int>(state.range(0)))),
                                            Variant::ofString("not null,\r\n)"), Variant::ofInteger(1)};
    for (auto _ : state) benchmark::DoNotOptimize(call(context, "InStr", arguments));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(inStrTextCompare)->Range(8, 8 << 10)->Complexity();

void replaceInALongScript(benchmark::State& state) {
    RuntimeContext context;
    const std::vector<Variant> arguments = {Variant::ofString(script(static_cast<int>(state.range(0)))),
                                            Variant::ofString("\r\n"), Variant::ofString("\n")};
    for (auto _ : state) benchmark::DoNotOptimize(call(context, "Replace", arguments));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(replaceInALongScript)->Range(8, 8 << 10)->Complexity();

void splitAndJoinLines(benchmark::State& state) {
    RuntimeContext context;
    const Variant text = Variant::ofString(script(static_cast<int>(state.range(0))));
    const Variant delimiter = Variant::ofString("\r\n");
    for (auto _ : state) {
        const Variant lines = call(context, "Split", {text, delimiter});
        benchmark::DoNotOptimize(call(context, "Join", {lines, delimiter}));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(splitAndJoinLines)->Range(8, 8 << 10)->Complexity();

void formatNumber(benchmark::State& state) {
    RuntimeContext context;
    const std::vector<Variant> arguments = {Variant::ofDouble(-1234567.891), Variant::ofInteger(2)};
    for (auto _ : state) benchmark::DoNotOptimize(call(context, "FormatNumber", arguments));
}
BENCHMARK(formatNumber);

void dateAddMonths(benchmark::State& state) {
    RuntimeContext context;
    const std::vector<Variant> arguments = {Variant::ofString("m"), Variant::ofInteger(1),
                                            Variant::ofDate(automation::Date{46022.5})};
    for (auto _ : state) benchmark::DoNotOptimize(call(context, "DateAdd", arguments));
}
BENCHMARK(dateAddMonths);

}  // namespace
}  // namespace qm::vbscript::runtime
