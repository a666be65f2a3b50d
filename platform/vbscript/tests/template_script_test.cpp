// A realistic template-like script: the shape the DDL templates and users'
// scripts have (a generated header, string building, loops, classes, With).

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "test_support.h"

namespace qm::vbscript {
namespace {

// Header lines as the template translation writes them, then a hand-written body.
constexpr std::string_view kScript =
    "Sub Evaluate_OnLoad()\r\n"
    "    Set Context = CreateObject(\"TPX.ScriptContext\")\r\n"
    "    Set Document = Context.ScriptDocument\r\n"
    "\tSet Options = Context.Options\r\n"
    "    Set CurrentObject = Context.Object\r\n"
    "\tDocument.Write(\"-- generated\" & Chr(13) & Chr(10))\r\n"
    "    Dim table, builder, i, columnCount\r\n"
    "    Set table = CurrentObject\r\n"
    "    Set builder = New SqlBuilder\r\n"
    "    builder.Delimiter = Options.Value(\"Delim\")\r\n"
    "    builder.QuoteNames = (Options.Value(\"Quote Names\") = \"1\")\r\n"
    "    WriteCreateTable table, builder\r\n"
    "    Document.Write builder.Text\r\n"
    "End Sub\r\n"
    "\r\n"
    "' ---------------------------------------------------------------\r\n"
    "' Builds one statement; every piece goes through Append.\r\n"
    "' ---------------------------------------------------------------\r\n"
    "Class SqlBuilder\r\n"
    "    Private m_parts()\r\n"
    "    Private m_count\r\n"
    "    Public Delimiter\r\n"
    "    Public QuoteNames\r\n"
    "    Private Const GROWTH = 16\r\n"
    "\r\n"
    "    Private Sub Class_Initialize()\r\n"
    "        ReDim m_parts(GROWTH)\r\n"
    "        m_count = 0\r\n"
    "        Delimiter = \";\"\r\n"
    "        QuoteNames = False\r\n"
    "    End Sub\r\n"
    "\r\n"
    "    Private Sub Class_Terminate()\r\n"
    "        Erase m_parts\r\n"
    "    End Sub\r\n"
    "\r\n"
    "    Public Sub Append(ByVal piece)\r\n"
    "        If m_count > UBound(m_parts) Then ReDim Preserve m_parts(m_count * 2)\r\n"
    "        m_parts(m_count) = piece\r\n"
    "        m_count = m_count + 1\r\n"
    "    End Sub\r\n"
    "\r\n"
    "    Public Sub AppendLine(piece)\r\n"
    "        Append piece & vbCrLf\r\n"
    "    End Sub\r\n"
    "\r\n"
    "    Public Function Quote(name)\r\n"
    "        If QuoteNames Then\r\n"
    "            Quote = \"\"\"\" & Replace(name, \"\"\"\", \"\"\"\"\"\") & \"\"\"\"\r\n"
    "        Else\r\n"
    "            Quote = name\r\n"
    "        End If\r\n"
    "    End Function\r\n"
    "\r\n"
    "    Public Default Property Get Text()\r\n"
    "        Dim result, k\r\n"
    "        result = \"\"\r\n"
    "        For k = 0 To m_count - 1\r\n"
    "            result = result & m_parts(k)\r\n"
    "        Next\r\n"
    "        Text = result\r\n"
    "    End Property\r\n"
    "\r\n"
    "    Public Property Get Count\r\n"
    "        Count = m_count\r\n"
    "    End Property\r\n"
    "\r\n"
    "    Public Property Let Count(value)\r\n"
    "        If value < 0 Then Err.Raise 5, \"SqlBuilder\", \"Count must not be negative\"\r\n"
    "        m_count = value\r\n"
    "    End Property\r\n"
    "End Class\r\n"
    "\r\n"
    "Sub WriteCreateTable(table, builder)\r\n"
    "    Dim column, first, name\r\n"
    "    name = QualifiedName(table)\r\n"
    "    builder.AppendLine \"CREATE TABLE \" & name & \" (\"\r\n"
    "    first = True\r\n"
    "    For Each column In table.Columns\r\n"
    "        If Not first Then builder.AppendLine \",\"\r\n"
    "        first = False\r\n"
    "        WriteColumn column, builder\r\n"
    "    Next\r\n"
    "    If table.PrimaryKey Is Nothing Then\r\n"
    "        builder.AppendLine \"\"\r\n"
    "    Else\r\n"
    "        With table.PrimaryKey\r\n"
    "            builder.AppendLine \",\"\r\n"
    "            builder.Append \"    CONSTRAINT \" & builder.Quote(.Name) & \" PRIMARY KEY (\"\r\n"
    "            builder.Append JoinNames(.Columns, builder)\r\n"
    "            builder.AppendLine \")\"\r\n"
    "        End With\r\n"
    "    End If\r\n"
    "    builder.Append \")\" & builder.Delimiter\r\n"
    "End Sub\r\n"
    "\r\n"
    "Sub WriteColumn(column, builder)\r\n"
    "    Dim line\r\n"
    "    With column\r\n"
    "        line = \"    \" & builder.Quote(.Name) & \" \" & DataTypeText(.DataType, .Length, .Scale)\r\n"
    "        If .Nullable Then\r\n"
    "            line = line & \" NULL\"\r\n"
    "        Else\r\n"
    "            line = line & \" NOT NULL\"\r\n"
    "        End If\r\n"
    "        If Len(.DefaultValue) > 0 Then line = line & \" DEFAULT \" & .DefaultValue\r\n"
    "    End With\r\n"
    "    builder.Append line\r\n"
    "End Sub\r\n"
    "\r\n"
    "Function DataTypeText(typeName, length, scale)\r\n"
    "    Select Case UCase(typeName)\r\n"
    "        Case \"VARCHAR\", \"CHAR\", \"NVARCHAR\"\r\n"
    "            If length > 0 Then\r\n"
    "                DataTypeText = typeName & \"(\" & length & \")\"\r\n"
    "            Else\r\n"
    "                DataTypeText = typeName & \"(MAX)\"\r\n"
    "            End If\r\n"
    "        Case \"DECIMAL\", \"NUMERIC\"\r\n"
    "            DataTypeText = typeName & \"(\" & length & \", \" & scale & \")\"\r\n"
    "        Case Else\r\n"
    "            DataTypeText = typeName\r\n"
    "    End Select\r\n"
    "End Function\r\n"
    "\r\n"
    "Function JoinNames(items, builder)\r\n"
    "    Dim parts(), n, item\r\n"
    "    n = 0\r\n"
    "    ReDim parts(items.Count - 1)\r\n"
    "    For Each item In items\r\n"
    "        parts(n) = builder.Quote(item.Name)\r\n"
    "        n = n + 1\r\n"
    "    Next\r\n"
    "    JoinNames = Join(parts, \", \")\r\n"
    "End Function\r\n"
    "\r\n"
    "Function QualifiedName(obj)\r\n"
    "    Dim owner\r\n"
    "    On Error Resume Next\r\n"
    "    owner = obj.Owner.Name\r\n"
    "    If Err.Number <> 0 Then owner = \"\"\r\n"
    "    On Error GoTo 0\r\n"
    "    If Options.Value(\"Generate Schema Names\") = \"1\" And owner <> \"\" Then\r\n"
    "        QualifiedName = owner & \".\" & obj.Name\r\n"
    "    Else\r\n"
    "        QualifiedName = obj.Name\r\n"
    "    End If\r\n"
    "End Function\r\n"
    "\r\n"
    "Function PadRight(text, width)\r\n"
    "    Dim i\r\n"
    "    PadRight = text\r\n"
    "    i = Len(text)\r\n"
    "    Do While i < width\r\n"
    "        PadRight = PadRight & \" \"\r\n"
    "        i = i + 1\r\n"
    "    Loop\r\n"
    "End Function\r\n"
    "\r\n"
    "Function CountMatching(items, prefix)\r\n"
    "    Dim total, item\r\n"
    "    total = 0\r\n"
    "    For Each item In items\r\n"
    "        If Left(LCase(item.Name), Len(prefix)) = LCase(prefix) Then\r\n"
    "            total = total + 1\r\n"
    "            If total >= 1000 Then Exit For\r\n"
    "        End If\r\n"
    "    Next\r\n"
    "    CountMatching = total\r\n"
    "End Function\r\n"
    "\r\n"
    "Function Indent(level)\r\n"
    "    Indent = String(level * 4, \" \")\r\n"
    "End Function\r\n"
    "\r\n"
    "Function Percent(part, whole)\r\n"
    "    If whole = 0 Then Percent = 0 : Exit Function\r\n"
    "    Percent = Round(part / whole * 100, 1)\r\n"
    "End Function\r\n"
    "\r\n"
    "Sub WriteComment(text)\r\n"
    "    Dim lines, k\r\n"
    "    lines = Split(text, vbLf)\r\n"
    "    For k = LBound(lines) To UBound(lines) Step 1\r\n"
    "        Document.Write \"-- \" & Trim(lines(k)) & vbCrLf\r\n"
    "    Next\r\n"
    "End Sub\r\n"
    "\r\n"
    "Function Retry(times)\r\n"
    "    Dim attempt\r\n"
    "    attempt = 0\r\n"
    "    Do\r\n"
    "        attempt = attempt + 1\r\n"
    "        If attempt > times Then Exit Do\r\n"
    "    Loop Until attempt Mod 3 = 0\r\n"
    "    Retry = attempt\r\n"
    "End Function\r\n"
    "\r\n"
    "Function Describe(value)\r\n"
    "    Select Case VarType(value)\r\n"
    "        Case 0: Describe = \"Empty\"\r\n"
    "        Case 1: Describe = \"Null\"\r\n"
    "        Case 2, 3, 4, 5: Describe = \"Number\"\r\n"
    "        Case 8: Describe = \"\"\"\" & value & \"\"\"\"\r\n"
    "        Case 9\r\n"
    "            If value Is Nothing Then Describe = \"Nothing\" Else Describe = TypeName(value)\r\n"
    "        Case Else: Describe = \"?\"\r\n"
    "    End Select\r\n"
    "End Function\r\n"
    "\r\n"
    "\r\n"
    "\r\n"
    "Function GlobalHelper(x)\r\n"
    "    GlobalHelper = x * 2 + _\r\n"
    "                   1\r\n"
    "End Function\r\n";

class TemplateScriptTest : public ::testing::Test {
protected:
    void SetUp() override { program_ = testing::parseOk(kScript); }

    const ProcedureDecl* procedure(std::string_view key) const {
        for (const ProcedureDecl* p : program_->procedures()) {
            if (p->name.key == key) return p;
        }
        return nullptr;
    }

    std::shared_ptr<const Program> program_;
};

TEST_F(TemplateScriptTest, ParsesWholly) {
    ASSERT_TRUE(program_);
    EXPECT_GE(program_->lineCount(), 200u);
    EXPECT_TRUE(program_->body().empty());  // templates hold declarations only
    ASSERT_EQ(program_->classes().size(), 1u);
    std::vector<std::string> names;
    for (const ProcedureDecl* p : program_->procedures()) names.emplace_back(p->name.text);
    EXPECT_EQ(names, (std::vector<std::string>{"Evaluate_OnLoad", "WriteCreateTable", "WriteColumn", "DataTypeText",
                                               "JoinNames", "QualifiedName", "PadRight", "CountMatching", "Indent",
                                               "Percent", "WriteComment", "Retry", "Describe", "GlobalHelper"}));
}

TEST_F(TemplateScriptTest, GeneratedHeaderAndWrites) {
    ASSERT_TRUE(program_);
    const ProcedureDecl* onLoad = procedure("evaluate_onload");
    ASSERT_NE(onLoad, nullptr);
    ASSERT_GE(onLoad->body.size(), 5u);
    EXPECT_EQ(dump(*onLoad->body[0]), "(set Context (call CreateObject \"TPX.ScriptContext\"))");
    EXPECT_EQ(dump(*onLoad->body[3]), "(set CurrentObject (. Context Object))");
    EXPECT_EQ(dump(*onLoad->body[4]),
              "(callstmt (. Document Write) (paren (& (& \"-- generated\" (call Chr 13)) (call Chr 10))))");
    EXPECT_EQ(dump(*onLoad->body[9]),
              "(assign (. builder QuoteNames) (= (call (. Options Value) \"Quote Names\") \"1\"))");
    EXPECT_EQ(onLoad->locals.size(), 4u);
}

TEST_F(TemplateScriptTest, ClassMembers) {
    ASSERT_TRUE(program_);
    const ClassDecl& builder = *program_->classes()[0];
    EXPECT_EQ(builder.name.text, "SqlBuilder");
    EXPECT_EQ(builder.fields.size(), 4u);
    EXPECT_EQ(builder.constants.size(), 1u);
    EXPECT_EQ(builder.procedures.size(), 8u);
    ASSERT_NE(builder.defaultMember, nullptr);
    EXPECT_EQ(builder.defaultMember->name.text, "Text");
    EXPECT_NE(builder.initialize, nullptr);
    EXPECT_NE(builder.terminate, nullptr);
    const ProcedureDecl& quote = *builder.procedures[4];
    EXPECT_EQ(dump(*quote.body[0]),
              "(if (cond QuoteNames (assign Quote (& (& \"\"\"\" (call Replace name \"\"\"\" \"\"\"\"\"\")) \"\"\"\")))"
              " (else (assign Quote name)))");
}

TEST_F(TemplateScriptTest, WithBlocksAndLoops) {
    ASSERT_TRUE(program_);
    const ProcedureDecl* column = procedure("writecolumn");
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->withSlots, 1);
    EXPECT_EQ(dump(*column->body[1]->as<WithStmt>().body[0]),
              "(assign line (& (& (& \"    \" (call (. builder Quote) (. @0 Name))) \" \")"
              " (call DataTypeText (. @0 DataType) (. @0 Length) (. @0 Scale))))");
    const ProcedureDecl* comment = procedure("writecomment");
    ASSERT_NE(comment, nullptr);
    EXPECT_EQ(dump(*comment->body[2]),
              "(for k (call LBound lines) (call UBound lines) (step 1)"
              " (callstmt (. Document Write) (& (& \"-- \" (call Trim (call lines k))) vbCrLf)))");
    const ProcedureDecl* retry = procedure("retry");
    ASSERT_NE(retry, nullptr);
    EXPECT_EQ(
        dump(*retry->body[2]),
        "(do-loop-until (= (mod attempt 3) 0) (assign attempt (+ attempt 1)) (if (cond (> attempt times) (exit do))))");
    const ProcedureDecl* helper = procedure("globalhelper");
    ASSERT_NE(helper, nullptr);
    EXPECT_EQ(dump(*helper->body[0]), "(assign GlobalHelper (+ (* x 2) 1))");
    EXPECT_EQ(helper->body[0]->pos.line, program_->lineCount() - 3);
}

TEST_F(TemplateScriptTest, ReportsSourceLinesForRunTimeErrors) {
    ASSERT_TRUE(program_);
    const ProcedureDecl* describe = procedure("describe");
    ASSERT_NE(describe, nullptr);
    const std::uint32_t line = describe->body[0]->pos.line;
    EXPECT_EQ(program_->lineText(line), "    Select Case VarType(value)");
}

TEST_F(TemplateScriptTest, GlobalNamespaceTextAppendedAfterThreeLineFeeds) {
    // The evaluator appends the shared script after the template with "\n\n\n";
    // line numbers then continue across both.
    const std::string combined = std::string(kScript) + "\n\n\nFunction Shared()\n  Shared = 1\nEnd Function\n";
    const auto program = testing::parseOk(combined);
    ASSERT_TRUE(program);
    EXPECT_EQ(program->procedures().back()->name.text, "Shared");
    const ParseResult clash = parse(std::string(kScript) + "\n\n\nFunction Indent(x)\nEnd Function\n");
    ASSERT_TRUE(clash.error);
    EXPECT_EQ(clash.error->number, SyntaxErrorNumber::NameRedefined);
}

}  // namespace
}  // namespace qm::vbscript
