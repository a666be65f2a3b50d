// Templates to scripts: literal text becomes Document.Write statements and
// the "<%" blocks become expressions, code lines and context properties,
// all inside a generated Evaluate_OnLoad.

#include <string>
#include <string_view>

#include "tpx/script_evaluator.h"

namespace tpx {
namespace {

// What every translated template starts with: the procedure and the four
// variables templates use. Five lines, then a tab before the first statement.
constexpr std::string_view kTemplateHeader =
    "Sub Evaluate_OnLoad()\r\n"
    "    Set Context = CreateObject(\"TPX.ScriptContext\")\r\n"
    "    Set Document = Context.ScriptDocument\r\n"
    "\tSet Options = Context.Options\r\n"
    "    Set CurrentObject = Context.Object\r\n"
    "\t";
constexpr std::string_view kTemplateFooter = "\r\nEnd Sub\r\n";
constexpr std::string_view kStatementEnd = "\r\n";
// Line ends of the template stay in its output: inside a string literal each
// becomes a concatenated Chr value. A block therefore must not span a line.
constexpr std::string_view kCarriageReturn = "\" & Chr(13) & \"";
constexpr std::string_view kLineFeed = "\" & Chr(10) & \"";

std::string withLineEndsAsChrValues(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (const char c : text) {
        if (c == '\r') {
            out += kCarriageReturn;
        } else if (c == '\n') {
            out += kLineFeed;
        } else {
            out += c;
        }
    }
    return out;
}

// Literal text is written as it stands: a double quote in it must already be
// doubled, as in any string literal of the language.
void appendWriteOfLiteral(std::string& script, std::string_view literal) {
    script += "Document.Write(\"";
    script += literal;
    script += "\")";
    script += kStatementEnd;
}

}  // namespace

bool TPXScriptEvaluator::TranslateTemplate(std::string& text) {
    if (text.find("<%") == std::string::npos) return false;
    const std::string body = withLineEndsAsChrValues(text);
    std::string script(kTemplateHeader);
    script.reserve(kTemplateHeader.size() + body.size() + body.size() / 2 + kTemplateFooter.size());
    const std::string_view view(body);
    std::size_t position = 0;
    for (std::size_t open = view.find("<%"); open != std::string_view::npos; open = view.find("<%", position)) {
        if (open > position) appendWriteOfLiteral(script, view.substr(position, open - position));
        const std::size_t close = view.find("%>", open + 2);
        if (close == std::string_view::npos) return false;
        const std::string_view block = view.substr(open + 2, close - open - 2);
        if (!block.empty() && block.front() == '=') {
            script += "Document.Write(";
            script += block.substr(1);
            script += ")";
        } else if (!block.empty() && block.front() == '-') {
            script += block.substr(1);
        } else {
            // A context property: <%CurrentPage%>, <%Object.Name%>.
            script += "Document.Write(Context.";
            script += block;
            script += ")";
        }
        script += kStatementEnd;
        position = close + 2;
    }
    if (position < view.size()) appendWriteOfLiteral(script, view.substr(position));
    script += kTemplateFooter;
    text = std::move(script);
    return true;
}

}  // namespace tpx
