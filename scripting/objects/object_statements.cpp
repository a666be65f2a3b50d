// The statements of an object (CreateStatement, AlterStatement,
// DropStatement) and Evaluate: the object's own template, or a database
// script named by the caller, run as a script nested in the running
// evaluation, whose text comes back as the member's answer.

#include <memory>
#include <string>
#include <vector>

#include "nbx/schema_gen_options.h"
#include "nbx/scripts.h"
#include "objects/object_members.h"
#include "objects/object_wrapper.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "qm/automation/conversions.h"
#include "tpx/client_context.h"
#include "tpx/script_evaluator.h"
#include "values/meta_property_names.h"
#include "values/property_reader.h"
#include "values/template_text.h"

namespace tpx {
namespace {

using qm::automation::Arguments;
using qm::automation::HResult;
using qm::automation::Variant;

// The script properties of the statements.
constexpr std::uint32_t kCreateScript = 242;
constexpr std::uint32_t kDropScript = 299;
constexpr std::uint32_t kAlterScript = 320;

// Which option sets a statement asked outside any run uses: CreateStatement,
// DropStatement and Evaluate those of alter scripts, AlterStatement the forward ones.
enum class StatementOptionSets { Forward, AlterScript };

// The template in the target's property, as the property members read it: a
// deleted object's recorded text, else the product's generic template of its
// type. Null when there is none.
std::shared_ptr<const std::string> readStatementTemplate(const TPXObject& wrapper, std::uint32_t property) {
    opf::model* model = wrapper.model();
    return model != nullptr ? readSharedTemplateText(*model, wrapper.target(), property) : nullptr;
}

// Runs the template as a script about the wrapper's target, nested in the
// running evaluation (whose option set, model subset, transaction summary
// and selection it sees), or, outside any run, with the model's first option
// set of the kind asked for.
std::string runNestedStatement(TPXObject& wrapper, const std::shared_ptr<const std::string>& text,
                               StatementOptionSets optionSets) {
    TPXClientContext context;
    if (const TPXClientContext* running = TPXClientContext::currentContext) {
        context = *running;
        // An alter template asked for a statement of an object it walks
        // needs the summary it walks.
        context.SetTransactionSummary(running->TransactionSummary());
    } else if (opf::model* model = wrapper.model()) {
        std::vector<opf::object*> sets;
        nbx::NBXSchemaGenOptionSet::schemaGenOptionSets(model, sets, optionSets == StatementOptionSets::AlterScript);
        if (!sets.empty()) context.SetOptionSet(sets.front());
    }
    context.SetObject(wrapper.target(), wrapper.modelId());
    return wrapper.evaluator().Evaluate(text, context, true);
}

HResult statement(TPXObject& wrapper, std::uint32_t property, StatementOptionSets optionSets, Variant& result) {
    const std::shared_ptr<const std::string> text = readStatementTemplate(wrapper, property);
    if (text == nullptr) return qm::automation::S_FALSE;
    result = Variant::ofString(runNestedStatement(wrapper, text, optionSets));
    return qm::automation::S_OK;
}

// The template Evaluate(name) runs: the target's script property of that
// name, else the model's database script of that name for the target's type.
std::shared_ptr<const std::string> readNamedTemplate(const TPXObject& wrapper, const std::string& name) {
    const TPXObject::Lookup found = wrapper.lookUp();
    opf::model* model = found.model;
    if (model == nullptr || found.type == nullptr) return nullptr;
    const opf::meta_property* property = metaPropertyNamed(*model, *found.type, name);
    if (property != nullptr) return readSharedTemplateText(*model, wrapper.target(), property->id());
    const opf::object* script = nbx::NBXScript::findDbScriptByName(model, wrapper.targetType(), name);
    if (script == nullptr) return nullptr;
    return std::make_shared<const std::string>(nbx::NBXScript::text(script));
}

HResult evaluateNamed(TPXObject& wrapper, Arguments arguments, Variant& result) {
    std::string converted;
    const std::shared_ptr<const std::string> text = readNamedTemplate(wrapper, nameArgument(arguments[0], converted));
    if (text == nullptr || text->empty()) return qm::automation::S_FALSE;
    result = Variant::ofString(runNestedStatement(wrapper, text, StatementOptionSets::AlterScript));
    return qm::automation::S_OK;
}

const ObjectMemberRegistrar statementMembers{{
    {"CreateStatement",
     [](TPXObject& self, Arguments, Variant& result) {
         return statement(self, kCreateScript, StatementOptionSets::AlterScript, result);
     }},
    {"AlterStatement",
     [](TPXObject& self, Arguments, Variant& result) {
         return statement(self, kAlterScript, StatementOptionSets::Forward, result);
     }},
    {"DropStatement",
     [](TPXObject& self, Arguments, Variant& result) {
         return statement(self, kDropScript, StatementOptionSets::AlterScript, result);
     }},
    {"Evaluate", evaluateNamed},
}};

}  // namespace
}  // namespace tpx
