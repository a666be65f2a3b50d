// DDL through the front-end plug-in of the model's database kind: the plug-in
// makes the generator, the generator runs over a context, and the texts it
// generated are joined into one script. The generator belongs to this call
// and goes with it; the plug-in stays loaded.

#include <memory>
#include <string>
#include <vector>

#include "dbf/context.h"
#include "dbf/schema_generation.h"
#include "nbx/database_interfaces.h"
#include "nbx/ddl_generation.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/model.h"
#include "opf/object_utils.h"

namespace nbx {
namespace {

// The generator of the model's database kind, or null when its plug-in is
// missing, lacks the factory, or does not serve the kind.
std::unique_ptr<dbf::schema_generation> ddlGeneratorFor(const opf::model* m) {
    dbf::schema_generation* generator = nullptr;
    if (!NBXDBFInterfaces::loadDBSchemaGenerationInterface(NBXModel::databaseType(m), generator)) return nullptr;
    return std::unique_ptr<dbf::schema_generation>(generator);
}

// The generated texts appended to `output`, without separators.
void appendGeneratedScripts(const dbf::schema_generation& generator, std::string& output) {
    const std::vector<std::string>& scripts = generator.generated_scripts();
    std::size_t total = output.size();
    for (const std::string& text : scripts) total += text.size();
    output.reserve(total);
    for (const std::string& text : scripts) output += text;
}

}  // namespace

std::string NBXModel::generateCreateScript(opf::model* m, std::string subsetName, std::string optionSetName,
                                           std::string schemaNames, std::string storageNames) {
    if (m == nullptr || m->as_object() == nullptr) return {};
    const std::unique_ptr<dbf::schema_generation> generator = ddlGeneratorFor(m);
    if (!generator) return {};
    // The context belongs to the generator that made it.
    auto* context = dynamic_cast<dbf::sg_context*>(generator->create_context(m, false));
    if (context == nullptr) return {};

    const opf::object* root = m->as_object();
    // Names that find nothing are ignored: the script then covers what it
    // would without them.
    if (!optionSetName.empty()) {
        if (opf::object* set = opf::child_by_name(root, optionSetName, meta_type::schema_gen_option_set, true))
            context->set_option_set(set);
    }
    opf::object* subset = nullptr;
    if (!subsetName.empty()) {
        subset = opf::child_by_name(root, subsetName, meta_type::model_subset, true);
        if (subset != nullptr) context->set_model_subset(subset);
    }
    generator->set_context(context);
    const std::vector<opf::object*> schemas = topLevelObjectsNamed(m, meta_type::schema, schemaNames);
    const std::vector<opf::object*> tablespaces = topLevelObjectsNamed(m, meta_type::tablespace, storageNames);
    selectObjectsToGenerate(m, *context, subset, schemas, tablespaces);

    // A run that fails part-way still gives what it generated; the context
    // has been told why.
    (void)generator->do_schema_generation();
    std::string script;
    appendGeneratedScripts(*generator, script);
    return script;
}

bool NBXModel::generateAlterScript(opf::model* m, dbf::sg_context& context, std::string& output) {
    if (m == nullptr) return false;
    const std::unique_ptr<dbf::schema_generation> generator = ddlGeneratorFor(m);
    if (!generator) return false;
    generator->set_context(&context);
    // As above: what was generated is kept; the context was told the rest.
    (void)generator->do_schema_generation();
    appendGeneratedScripts(*generator, output);
    return !output.empty();
}

}  // namespace nbx
