#include "print_templates.h"

#include <chrono>

#include "nbx/model.h"
#include "opf/framework.h"
#include "settings/settings_store.h"
#include "tpx/client_context.h"
#include "tpx/script_evaluator.h"

namespace qm::diagram::print {
namespace {

enum class Target { left, centre, right };

// A header is drawn on every page: a script that loops stops soon.
constexpr std::chrono::milliseconds kPartTimeLimit{2000};

// Keeps the first error of the evaluators made while it lives.
class FirstError final : public tpx::ErrorOutput {
public:
    FirstError() : previous_(tpx::TPXScriptEvaluator::PendingErrorOutput()) {
        tpx::TPXScriptEvaluator::SetErrorOutput(this);
    }
    ~FirstError() override { tpx::TPXScriptEvaluator::SetErrorOutput(previous_); }
    FirstError(const FirstError&) = delete;
    FirstError& operator=(const FirstError&) = delete;
    void Output(const std::string& message) override {
        if (text.empty()) text = message;
    }
    std::string text;

private:
    tpx::ErrorOutput* previous_;
};

const QString kReporting = QStringLiteral("Reporting");
const QString kHeader = QStringLiteral("Print Header");
const QString kFooter = QStringLiteral("Print Footer");

}  // namespace

PrintTemplateParts splitPrintTemplate(std::string_view text) {
    PrintTemplateParts parts;
    std::string* current = &parts.centre;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\\' && i + 1 < text.size()) {
            switch (text[i + 1]) {
            case 'l': current = &parts.left; break;
            case 'c': current = &parts.centre; break;
            case 'r': current = &parts.right; break;
            case 'n': current->append("\r\n"); break;
            case 't': current->push_back('\t'); break;
            default: current->append(text.substr(i, 2)); break;
            }
            i += 2;
            continue;
        }
        if (c == '<' && i + 1 < text.size() && text[i + 1] == '%') {
            const std::size_t close = text.find("%>", i + 2);
            if (close != std::string_view::npos) {
                // Evaluated later, escapes inside it included.
                current->append(text.substr(i, close + 2 - i));
                i = close + 2;
                continue;
            }
        }
        current->push_back(c);
        ++i;
    }
    return parts;
}

std::string evaluatePrintPart(opf::object* diagram, const std::string& part, int page, int totalPages,
                              std::string* error) {
    if (part.empty()) return {};
    opf::model* model = diagram != nullptr ? opf::framework::instance().model_of(diagram) : nullptr;
    if (model == nullptr) return part;
    FirstError errors;
    tpx::TPXScriptEvaluator evaluator(false);
    tpx::ScriptRunLimits limits;
    limits.time = kPartTimeLimit;
    evaluator.SetRunLimits(limits);
    tpx::TPXClientContext context(diagram, nbx::NBXModel::currentSchemaGenOptionSet(model, true));
    context.setCurrentPage(page);
    context.setTotalPages(totalPages);
    std::string text = part;
    std::string written = evaluator.Evaluate(text, context, true, true);
    if (!errors.text.empty()) {
        if (error != nullptr && error->empty()) *error = errors.text;
        return {};
    }
    return written;
}

QString printHeaderTemplate() { return qm::shell::settings().readString(kReporting, kHeader); }
QString printFooterTemplate() { return qm::shell::settings().readString(kReporting, kFooter); }
void setPrintHeaderTemplate(const QString& text) { qm::shell::settings().writeString(kReporting, kHeader, text); }
void setPrintFooterTemplate(const QString& text) { qm::shell::settings().writeString(kReporting, kFooter, text); }

}  // namespace qm::diagram::print
