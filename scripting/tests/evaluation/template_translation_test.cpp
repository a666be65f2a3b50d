// Templates to scripts: the header, literal text with its line ends as Chr
// values, the three kinds of block, and texts that hold no complete template.

#include <gtest/gtest.h>

#include <string>

#include "tpx/script_evaluator.h"

namespace tpx {
namespace {

const std::string kHeader =
    "Sub Evaluate_OnLoad()\r\n"
    "    Set Context = CreateObject(\"TPX.ScriptContext\")\r\n"
    "    Set Document = Context.ScriptDocument\r\n"
    "\tSet Options = Context.Options\r\n"
    "    Set CurrentObject = Context.Object\r\n"
    "\t";
const std::string kFooter = "\r\nEnd Sub\r\n";

struct TranslationCase {
    const char* name;
    const char* text;
    std::string script;  // the statements between header and footer
};

void PrintTo(const TranslationCase& c, std::ostream* os) { *os << c.name; }

class TemplateTranslation : public ::testing::TestWithParam<TranslationCase> {};

TEST_P(TemplateTranslation, GivesTheGoldenScript) {
    std::string text = GetParam().text;
    ASSERT_TRUE(TPXScriptEvaluator::TranslateTemplate(text));
    EXPECT_EQ(text, kHeader + GetParam().script + kFooter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TemplateTranslation,
    ::testing::Values(TranslationCase{"ContextProperty", "<%CurrentPage%>", "Document.Write(Context.CurrentPage)\r\n"},
                      TranslationCase{"Expression", "<%=1 + 2%>", "Document.Write(1 + 2)\r\n"},
                      TranslationCase{"Code", "<%-x = 1%>", "x = 1\r\n"},
                      TranslationCase{"PrintHeader",
                                      "<%Object.Owner.Owner.Name%>.<%Object.Owner.Name%>.<%Object.Name%>",
                                      "Document.Write(Context.Object.Owner.Owner.Name)\r\n"
                                      "Document.Write(\".\")\r\n"
                                      "Document.Write(Context.Object.Owner.Name)\r\n"
                                      "Document.Write(\".\")\r\n"
                                      "Document.Write(Context.Object.Name)\r\n"},
                      TranslationCase{"PrintFooter",
                                      "\\l<%CurrentDate%> <%CurrentTime%>\\r<%CurrentPage%>/<%TotalPages%>",
                                      "Document.Write(\"\\l\")\r\n"
                                      "Document.Write(Context.CurrentDate)\r\n"
                                      "Document.Write(\" \")\r\n"
                                      "Document.Write(Context.CurrentTime)\r\n"
                                      "Document.Write(\"\\r\")\r\n"
                                      "Document.Write(Context.CurrentPage)\r\n"
                                      "Document.Write(\"/\")\r\n"
                                      "Document.Write(Context.TotalPages)\r\n"},
                      TranslationCase{"CodeAroundLiteral", "<%-If X Then%>yes<%-End If%>",
                                      "If X Then\r\nDocument.Write(\"yes\")\r\nEnd If\r\n"},
                      TranslationCase{"LineEndsAsChrValues", "a\r\nb<%=c%>\n",
                                      "Document.Write(\"a\" & Chr(13) & \"\" & Chr(10) & \"b\")\r\n"
                                      "Document.Write(c)\r\n"
                                      "Document.Write(\"\" & Chr(10) & \"\")\r\n"},
                      // Every line end becomes a Chr value, also inside a block: a block
                      // spanning a line end does not make valid script.
                      TranslationCase{"LineEndInsideABlock", "<%=a\nb%>", "Document.Write(a\" & Chr(10) & \"b)\r\n"},
                      // Literal text is not escaped: its quotes must already be doubled.
                      TranslationCase{"QuotesStayAsTheyAre", "say \"\"hi\"\"<%=1%>",
                                      "Document.Write(\"say \"\"hi\"\"\")\r\nDocument.Write(1)\r\n"},
                      TranslationCase{"EmptyBlock", "<%%>", "Document.Write(Context.)\r\n"}));

TEST(TemplateTranslationRefuses, TextWithoutACompleteTemplate) {
    for (const char* text : {"", "plain text", "a %> b", "<%=1%> and <% never closed", "<%"}) {
        std::string translated = text;
        EXPECT_FALSE(TPXScriptEvaluator::TranslateTemplate(translated)) << text;
        EXPECT_EQ(translated, text);
    }
}

TEST(TemplateTranslationLength, TranslatesLongTexts) {
    std::string text;
    for (int i = 0; i < 20000; ++i) text += "line <%=" + std::to_string(i) + "%>\n";
    ASSERT_TRUE(TPXScriptEvaluator::TranslateTemplate(text));
    EXPECT_NE(text.find("Document.Write(19999)"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - kFooter.size()), kFooter);
}

}  // namespace
}  // namespace tpx
