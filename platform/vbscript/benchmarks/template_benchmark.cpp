// DDL templates run for one table after another on a warm engine, the way DDL
// generation runs them: the template text is added again for every object
// (the parse cache makes that cheap) and its Evaluate_OnLoad fires.
//
// BM_TemplatePerObject: a hand-written template of about 200 lines (string
// building, property reads through dispatch, loops, Select Case, a helper
// class).
// BM_TranslatedTemplate*: a 400-line template as the template evaluator
// translates it: each block of text becomes one long concatenation joined by
// `" & Chr(13) & Chr(10) & "`, with the embedded expressions inside it, and
// the template's code lines stand between the blocks. Compiled once, then run.

#include <benchmark/benchmark.h>

#include <string>

#include "model_host.h"
#include "qm/vbscript/program.h"

namespace {

using qm::vbscript::ScriptStatus;
using qm::vbscript::testing::TemplateHost;

constexpr const char* kGlobalNamespace = R"vbs(
Function QuoteName(name, quote)
    If quote Then
        QuoteName = """" & Replace(name, """", """""") & """"
    Else
        QuoteName = name
    End If
End Function

Function Indent(level)
    Indent = Space(level * 4)
End Function
)vbs";

constexpr const char* kTemplate = R"vbs(
Option Explicit

Const DELIMITER = ";"

Class StatementBuilder
    Private m_parts()
    Private m_count
    Private m_quote

    Private Sub Class_Initialize()
        ReDim m_parts(15)
        m_count = 0
        m_quote = True
    End Sub

    Public Property Let QuoteNames(value)
        m_quote = value
    End Property

    Public Property Get QuoteNames()
        QuoteNames = m_quote
    End Property

    Public Sub Append(ByVal piece)
        If m_count > UBound(m_parts) Then ReDim Preserve m_parts(m_count * 2)
        m_parts(m_count) = piece
        m_count = m_count + 1
    End Sub

    Public Sub AppendLine(piece)
        Append piece & vbCrLf
    End Sub

    Public Function Quote(name)
        Quote = QuoteName(name, m_quote)
    End Function

    Public Default Property Get Text()
        Text = Join(m_parts, "")
    End Property

    Public Property Get Count()
        Count = m_count
    End Property
End Class

Function TypeText(column)
    Dim dataType, length
    dataType = UCase(column.DataType)
    length = column.Length
    Select Case dataType
        Case "VARCHAR", "CHAR", "NVARCHAR"
            If length > 0 Then
                TypeText = dataType & "(" & length & ")"
            Else
                TypeText = dataType & "(1)"
            End If
        Case "DECIMAL", "NUMERIC"
            TypeText = dataType & "(18, 4)"
        Case "DATE", "DATETIME"
            TypeText = "TIMESTAMP"
        Case Else
            TypeText = dataType
    End Select
End Function

Function NullText(column)
    If column.Nullable Then
        NullText = " NULL"
    Else
        NullText = " NOT NULL"
    End If
End Function

Function IsKeyColumn(column)
    IsKeyColumn = (column.Properties("Primary Key") = "1")
End Function

Function KeyList(table, builder)
    Dim column, names, separator
    names = ""
    separator = ""
    For Each column In table.Columns
        If IsKeyColumn(column) Then
            names = names & separator & builder.Quote(column.Name)
            separator = ", "
        End If
    Next
    KeyList = names
End Function

Sub WriteColumns(table, builder)
    Dim column, index, total, line
    total = table.Columns.Count
    index = 0
    For Each column In table.Columns
        index = index + 1
        line = Indent(1) & builder.Quote(column.Name) & " " & TypeText(column) & NullText(column)
        If index < total Then line = line & ","
        builder.AppendLine line
    Next
End Sub

Sub WriteComment(table, builder)
    Dim comment
    comment = table.Properties("Comment")
    If Len(comment) > 0 Then
        builder.AppendLine "-- " & comment
    End If
End Sub

Sub WriteCreate(table, builder)
    Dim keys
    WriteComment table, builder
    builder.AppendLine "CREATE TABLE " & builder.Quote(table.Owner) & "." & builder.Quote(table.Name) & " ("
    WriteColumns table, builder
    keys = KeyList(table, builder)
    If Len(keys) > 0 Then
        builder.AppendLine Indent(1) & ", CONSTRAINT " & builder.Quote("PK_" & table.Name) & " PRIMARY KEY (" & keys & ")"
    End If
    builder.AppendLine ")" & DELIMITER
End Sub

Sub WriteIndexes(table, builder)
    Dim column, position
    position = 0
    For Each column In table.Columns
        position = position + 1
        Select Case True
            Case IsKeyColumn(column)
                ' the key has its own index
            Case position Mod 4 = 0
                builder.AppendLine "CREATE INDEX " & builder.Quote("IX_" & table.Name & "_" & column.Name) & _
                    " ON " & builder.Quote(table.Name) & " (" & builder.Quote(column.Name) & ")" & DELIMITER
        End Select
    Next
End Sub

Function Summary(table)
    Dim column, counts(4), kind, text, i
    For Each column In table.Columns
        Select Case column.DataType
            Case "INTEGER": kind = 0
            Case "VARCHAR": kind = 1
            Case "DECIMAL": kind = 2
            Case "DATE": kind = 3
            Case Else: kind = 4
        End Select
        counts(kind) = counts(kind) + 1
    Next
    text = "--"
    For i = 0 To 4
        text = text & " " & counts(i)
    Next
    Summary = text
End Function

Sub Evaluate_OnLoad()
    Dim table, builder
    Set table = CurrentObject
    Set builder = New StatementBuilder
    builder.QuoteNames = True
    WriteCreate table, builder
    WriteIndexes table, builder
    builder.AppendLine Summary(table)
    Document.Write builder.Text
    Document.Write vbCrLf
End Sub
)vbs";

// Runs the template for one table after another, one table per iteration.
void runForEachTable(benchmark::State& state, TemplateHost& host, const std::string& templateText) {
    const auto model = qm::vbscript::testing::makeModel("Bench", qm::vbscript::testing::sampleTables(50, 12));
    const auto tables = qm::vbscript::testing::tablesOf(model);
    std::string output;
    std::size_t next = 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        if (host.run(tables[next], templateText, output) != ScriptStatus::Success) {
            state.SkipWithError("template failed");
            break;
        }
        bytes += output.size();
        next = (next + 1) % tables.size();
    }
    state.counters["output_bytes_per_run"] =
        benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}

void BM_TemplatePerObject(benchmark::State& state) {
    TemplateHost host(kGlobalNamespace);
    runForEachTable(state, host, kTemplate);
}
BENCHMARK(BM_TemplatePerObject)->Iterations(10000)->Unit(benchmark::kMicrosecond);

// Appends one translated text block: `lines` lines of text, every fourth one
// with an embedded expression, as one Document.Write of one concatenation.
void appendTextBlock(std::string& script, int lines, const std::string& expression, int& lineNumber) {
    script += "    Document.Write ";
    for (int i = 0; i < lines; ++i, ++lineNumber) {
        if (i > 0) script += " & Chr(13) & Chr(10) & ";
        script += "\"-- line " + std::to_string(lineNumber) + " of the generated DDL";
        if (i % 4 == 0) {
            script += " for \" & " + expression + " & \"";
        }
        script += "\"";
    }
    script += " & Chr(13) & Chr(10)\n";
}

// The translation of a 400-line template: a 120-line header of text, then 14
// sections of 20 lines (8 lines of text, a For Each over the columns around 2
// lines of text per column, 8 more lines of text).
std::string translatedTemplate() {
    std::string script = "Sub Evaluate_OnLoad()\n    Dim column\n";
    int lineNumber = 1;
    appendTextBlock(script, 120, "CurrentObject.Name", lineNumber);
    for (int section = 0; section < 14; ++section) {
        appendTextBlock(script, 8, "CurrentObject.Owner", lineNumber);
        script += "    For Each column In CurrentObject.Columns\n";
        ++lineNumber;
        appendTextBlock(script, 2, "column.Name & \" \" & column.DataType", lineNumber);
        script += "    Next\n";
        ++lineNumber;
        appendTextBlock(script, 8, "CurrentObject.Name", lineNumber);
    }
    script += "End Sub\n";
    return script;
}

void BM_TranslatedTemplateCompile(benchmark::State& state) {
    const std::string script = translatedTemplate();
    for (auto _ : state) {
        const auto parsed = qm::vbscript::parse(script);
        if (!parsed) {
            state.SkipWithError(parsed.error->description.c_str());
            break;
        }
        benchmark::DoNotOptimize(parsed.program.get());
    }
    state.counters["script_bytes"] = static_cast<double>(script.size());
}
BENCHMARK(BM_TranslatedTemplateCompile)->Unit(benchmark::kMillisecond);

void BM_TranslatedTemplateRun(benchmark::State& state) {
    TemplateHost host;
    runForEachTable(state, host, translatedTemplate());
}
BENCHMARK(BM_TranslatedTemplateRun)->Iterations(10000)->Unit(benchmark::kMillisecond);

}  // namespace
