// Parse speed of a template-sized script. Templates are parsed once and cached
// by text, but a user's script or an Execute'd string is parsed on every run.

#include <benchmark/benchmark.h>

#include <string>

#include "qm/vbscript/program.h"

namespace {

std::string templateLikeScript(int procedures) {
    std::string s = "Option Explicit\n";
    for (int i = 0; i < procedures; ++i) {
        const std::string n = std::to_string(i);
        s += "Function Build" + n +
             "(table, options)\n"
             "    Dim text, column, first\n"
             "    text = \"CREATE TABLE \" & table.Name & \" (\" & vbCrLf\n"
             "    first = True\n"
             "    For Each column In table.Columns\n"
             "        If Not first Then text = text & \",\" & vbCrLf\n"
             "        first = False\n"
             "        With column\n"
             "            text = text & \"    \" & .Name & \" \" & .DataType\n"
             "            If .Length > 0 Then text = text & \"(\" & .Length & \")\"\n"
             "            Select Case .Nullable\n"
             "                Case True: text = text & \" NULL\"\n"
             "                Case Else: text = text & \" NOT NULL\"\n"
             "            End Select\n"
             "        End With\n"
             "    Next\n"
             "    Build" +
             n +
             " = text & \")\" & options.Value(\"Delim\")\n"
             "End Function\n\n";
    }
    return s;
}

void BM_ParseTemplate(benchmark::State& state) {
    const std::string script = templateLikeScript(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto result = qm::vbscript::parse(script);
        benchmark::DoNotOptimize(result.program.get());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(script.size()));
}
BENCHMARK(BM_ParseTemplate)->Arg(1)->Arg(10)->Arg(100);

}  // namespace
