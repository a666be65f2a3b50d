// Hot paths of script evaluation: operators on small values, member lookup
// and invoke through the declarative base, dictionary access, number text.

#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "qm/automation/conversions.h"
#include "qm/automation/dictionary.h"
#include "qm/automation/invoke.h"
#include "qm/automation/operators.h"

namespace qm::automation {
namespace {

void addIntegers(benchmark::State& state) {
    Variant sum = Variant::ofInteger(0);
    const Variant one = Variant::ofInteger(1);
    for (auto _ : state) {
        sum = add(sum, one);
        if (sum.type() != VarType::Integer) sum = Variant::ofInteger(0);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(addIntegers);

void concatenateStrings(benchmark::State& state) {
    const Variant left = Variant::ofString("CREATE TABLE ");
    const Variant right = Variant::ofString("Customer");
    for (auto _ : state) benchmark::DoNotOptimize(concatenate(left, right));
}
BENCHMARK(concatenateStrings);

void compareTextIgnoringCase(benchmark::State& state) {
    const Variant left = Variant::ofString("VARCHAR2");
    const Variant right = Variant::ofString("varchar2");
    const CompareOptions text{CompareMode::Text, LiteralOperand::None};
    for (auto _ : state) benchmark::DoNotOptimize(isEqual(left, right, text));
}
BENCHMARK(compareTextIgnoringCase);

void lookUpAndInvokeByName(benchmark::State& state) {
    auto dictionary = makeDispatch<Dictionary>();
    dictionary->add(Variant::ofString("k"), Variant::ofLong(1));
    for (auto _ : state) benchmark::DoNotOptimize(getProperty(*dictionary, "count"));
}
BENCHMARK(lookUpAndInvokeByName);

void dictionaryItem(benchmark::State& state) {
    auto dictionary = makeDispatch<Dictionary>();
    for (std::int32_t i = 0; i < 1000; ++i)
        dictionary->add(Variant::ofString("key" + std::to_string(i)), Variant::ofLong(i));
    const std::array key{Variant::ofString("key500")};
    const DispId item = memberIdOf(*dictionary, "Item");
    for (auto _ : state) benchmark::DoNotOptimize(invokeMember(*dictionary, item, kInvokeValue, key));
}
BENCHMARK(dictionaryItem);

void doubleToText(benchmark::State& state) {
    const Variant value = Variant::ofDouble(1234.5678);
    for (auto _ : state) benchmark::DoNotOptimize(toString(value));
}
BENCHMARK(doubleToText);

}  // namespace
}  // namespace qm::automation
