#include "ddl_run.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "dbf/schema_generation.h"
#include "ddl_progress_context.h"
#include "nbx/database_interfaces.h"
#include "nbx/ddl_generation.h"
#include "nbx/file_replacement.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/notifier.h"
#include "opf/object.h"
#include "opf/object_utils.h"

namespace dbf::cli {
namespace {

std::vector<std::string>& pluginLoaderMessages() {
    static std::vector<std::string> messages;
    return messages;
}

void keepPluginLoaderMessage(const std::string& message) { pluginLoaderMessages().push_back(message); }

// Closes the model when the run ends, whichever way.
struct ddl_open_model {
    opf::model* m = nullptr;
    ~ddl_open_model() {
        // Closing a model has nothing that could refuse.
        if (m != nullptr) (void)opf::framework::instance().delete_object(m->as_object());
    }
};

// The model read from the file; null, with the reason on `err`, when it
// cannot be read. The domain's own report of the failure is left out: the
// one line here says it.
opf::model* readDdlModel(const std::string& path, std::ostream& err) {
    std::string reason;
    const opf::user_notifier previous = opf::set_user_notifier([](const std::string&) {});
    opf::model* m = nbx::NBXModel::load(path.c_str(), &reason);
    opf::set_user_notifier(previous);
    if (m == nullptr) err << "quillmarsh-ddl: cannot read the model " << path << ": " << reason << '\n';
    return m;
}

std::string ddlNamesOf(const opf::model& m, std::uint32_t type) {
    std::vector<opf::object*> found;
    opf::children_by_type(const_cast<opf::model&>(m).as_object(), found, type);
    std::string names;
    for (const opf::object* o : found) names += (names.empty() ? "" : ", ") + opf::object_name(o);
    return names.empty() ? "none" : names;
}

// The top-level object of the type with that name; an error on `err` when
// a name is given that finds none (the library would ignore it).
bool findNamedDdlObject(const opf::model& m, std::uint32_t type, const char* what, const std::string& name,
                        opf::object*& found, std::ostream& err) {
    found = nullptr;
    if (name.empty()) return true;
    found = opf::child_by_name(const_cast<opf::model&>(m).as_object(), name, type, true);
    if (found == nullptr) {
        err << "quillmarsh-ddl: the model has no " << what << " named \"" << name << "\" (" << what
            << "s: " << ddlNamesOf(m, type) << ")\n";
    }
    return found != nullptr;
}

bool findNamedDdlObjects(const opf::model& m, std::uint32_t type, const char* what, const std::string& names,
                         std::vector<opf::object*>& found, std::ostream& err) {
    std::vector<std::string> unknown;
    found = nbx::topLevelObjectsNamed(&m, type, names, &unknown);
    if (unknown.empty()) return true;
    err << "quillmarsh-ddl: the model has no " << what << " named \"" << unknown.front() << "\" (" << what
        << "s: " << ddlNamesOf(m, type) << ")\n";
    return false;
}

// The changes the file's saved history holds: all of them, or those of the
// last `last` transactions. Null when they come to nothing.
std::shared_ptr<opf::delta> savedChanges(opf::model& m, std::optional<unsigned> last) {
    const opf::tran_begin_message* begin = nullptr;  // the start of the history
    if (last) {
        begin = m.last_transaction();
        for (unsigned n = 1; n < *last && begin != nullptr; ++n) {
            const opf::tran_begin_message* previous = m.previous_transaction(begin);
            if (previous == nullptr) break;
            begin = previous;
        }
    }
    return m.transaction_delta(begin);
}

std::string databaseNameOf(opf::model& m, std::uint32_t kind) {
    const opf::meta_object* meta = m.meta_model().meta_object(kind);
    return meta != nullptr ? meta->name() : "database kind " + std::to_string(kind);
}

}  // namespace

void keepPluginLoaderMessages() { nbx::NBXDBFInterfaces::setMessageCallback(&keepPluginLoaderMessage); }

ddl_status runDdl(const ddl_arguments& arguments, const std::string& pluginFolder, std::ostream& out,
                  std::ostream& err) {
    // The script must never take the place of the model it comes from.
    if (!arguments.output.empty() && nbx::sameExistingFile(arguments.output, arguments.model)) {
        err << "quillmarsh-ddl: the output " << arguments.output << " is the model file " << arguments.model
            << "; the script would replace the model\n";
        return ddl_failed;
    }
    ddl_open_model model{readDdlModel(arguments.model, err)};
    if (model.m == nullptr) return ddl_failed;
    opf::model& m = *model.m;

    opf::object* optionSet = nullptr;
    opf::object* subset = nullptr;
    std::vector<opf::object*> schemas;
    std::vector<opf::object*> tablespaces;
    if (!findNamedDdlObject(m, nbx::meta_type::schema_gen_option_set, "option set", arguments.optionSet, optionSet,
                            err) ||
        !findNamedDdlObject(m, nbx::meta_type::model_subset, "model subset", arguments.subset, subset, err) ||
        !findNamedDdlObjects(m, nbx::meta_type::schema, "schema", arguments.schemas, schemas, err) ||
        !findNamedDdlObjects(m, nbx::meta_type::tablespace, "tablespace", arguments.storage, tablespaces, err))
        return ddl_failed;

    std::shared_ptr<opf::delta> summary;
    if (arguments.alter) {
        if (m.history_size() == 0) {
            err << "quillmarsh-ddl: the model " << arguments.model
                << " holds no saved history to alter from (save it with \"Save Undo Stack\" on)\n";
            return ddl_failed;
        }
        summary = savedChanges(m, arguments.last);
    }

    const std::uint32_t kind = nbx::NBXModel::databaseType(&m);
    dbf::schema_generation* made = nullptr;
    if (!nbx::NBXDBFInterfaces::loadDBSchemaGenerationInterface(kind, made)) {
        const std::vector<std::string>& said = pluginLoaderMessages();
        err << "quillmarsh-ddl: no DDL generator for " << databaseNameOf(m, kind) << ": "
            << (said.empty() ? "no plug-in in " + pluginFolder + " makes one for it"
                             : said.back() + " from " + pluginFolder)
            << '\n';
        return ddl_failed;
    }
    const std::unique_ptr<dbf::schema_generation> generator(made);

    ddl_progress_context context(&m, summary, arguments.alter, err);
    if (optionSet != nullptr) context.set_option_set(optionSet);
    if (!arguments.alter) {
        context.set_model_subset(subset);
        nbx::selectObjectsToGenerate(&m, context, subset, schemas, tablespaces);
    }
    generator->set_context(&context);
    const bool completed = generator->do_schema_generation();
    if (!completed || context.errors() > 0) {
        err << "quillmarsh-ddl: the generation " << (completed ? "reported errors" : "failed")
            << "; no script written\n";
        return ddl_failed;
    }

    std::string script;
    std::size_t size = 0;
    for (const std::string& text : generator->generated_scripts()) size += text.size();
    script.reserve(size);
    for (const std::string& text : generator->generated_scripts()) script += text;

    if (arguments.output.empty()) {
        errno = 0;
        out << script << std::flush;
        if (out) return ddl_success;
        const int error = errno;
        err << "quillmarsh-ddl: cannot write the script to standard output"
            << (error != 0 ? std::string(": ") + std::strerror(error) : std::string()) << '\n';
        return ddl_failed;
    }
    // By the rules of a model save: the script is whole or not there.
    std::string reason;
    if (!nbx::replaceFile(arguments.output, script, reason)) {
        err << "quillmarsh-ddl: " << reason << '\n';
        return ddl_failed;
    }
    return ddl_success;
}

}  // namespace dbf::cli
