#include "reverse_run.h"

#include <algorithm>
#include <memory>

#include "dbf/database.h"
#include "dbf/reverse_engineer.h"
#include "nbx/database.h"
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
#include "opf/string_utils.h"
#include "reverse_context.h"
#include "reverse_layout.h"

namespace dbf::cli {
namespace {

// The database kinds by the names the window lists them under.
std::uint32_t kindNamed(const std::string& name, std::string& known) {
    std::vector<std::string> names;
    std::uint32_t found = 0;
    for (const opf::meta_object* meta : opf::framework::instance().meta_model().meta_object_list()) {
        const std::uint32_t kind = meta->id();
        if (!nbx::NBXDatabase::isDatabaseObject(kind)) continue;
        const std::string kind_name = nbx::NBXDatabase::databaseName(kind);
        if (kind_name.empty()) continue;
        if (opf::equals_no_case(kind_name, name)) found = kind;
        names.push_back(kind_name);
    }
    std::sort(names.begin(), names.end());
    for (const std::string& n : names) known += (known.empty() ? "" : ", ") + n;
    return found;
}

// The types to read as the reader's selection: a child item per type, the
// types read with tables under the table item, each list in type order.
// Without types named, every type the reader's databases have.
opf::meta_types_filter::filter_item selectionOf(const std::string& types, dbf::reverse_engineer& engine) {
    std::vector<std::string> wanted = reverseTypeList(types);
    const auto asked = [&](const reverse_type_name& t) {
        return wanted.empty() ? engine.reads_object_type(t.type)
                              : std::find(wanted.begin(), wanted.end(), t.name) != wanted.end();
    };
    opf::meta_types_filter::filter_item selection;
    selection.type = opf::meta_type::model;
    std::vector<opf::meta_types_filter::filter_item> under_tables;
    for (const reverse_type_name& t : reverseTypeNames()) {
        if (!asked(t)) continue;
        opf::meta_types_filter::filter_item item;
        item.type = t.type;
        (t.under != 0 ? under_tables : selection.childs).push_back(item);
    }
    const auto by_type = [](const auto& a, const auto& b) { return a.type < b.type; };
    // What is read with tables is read only when tables are.
    for (auto& item : selection.childs)
        if (item.type == nbx::meta_type::table) {
            item.childs = under_tables;
            std::sort(item.childs.begin(), item.childs.end(), by_type);
        }
    std::sort(selection.childs.begin(), selection.childs.end(), by_type);
    return selection;
}

std::vector<std::string>& pluginMessages() {
    static std::vector<std::string> messages;
    return messages;
}
void keepPluginMessage(const std::string& message) { pluginMessages().push_back(message); }

std::string pluginReason() {
    std::string reason;
    for (const std::string& m : pluginMessages()) reason += (reason.empty() ? "" : "; ") + m;
    return reason.empty() ? "" : " (" + reason + ")";
}

// A model made for the run, closed when the run ends whichever way.
struct new_model {
    opf::model* m = nullptr;
    explicit new_model(std::uint32_t kind) {
        const std::uint32_t saved = nbx::NBXModel::m_defaultDatabaseType;
        nbx::NBXModel::m_defaultDatabaseType = kind;
        opf::object* root = opf::framework::instance().create_object(opf::meta_type::model, nullptr);
        nbx::NBXModel::m_defaultDatabaseType = saved;
        m = root != nullptr ? root->model() : nullptr;
    }
    ~new_model() {
        if (m != nullptr) (void)opf::framework::instance().delete_object(m->as_object());
    }
    new_model(const new_model&) = delete;
    new_model& operator=(const new_model&) = delete;
};

}  // namespace

ddl_status runReverse(const reverse_arguments& arguments, const std::string& password, std::ostream& err) {
    std::string known;
    const std::uint32_t kind = kindNamed(arguments.database, known);
    if (kind == 0) {
        err << "quillmarsh-reverse: no database named \"" << arguments.database << "\" (databases: " << known << ")\n";
        return ddl_usage_error;
    }
    const std::string database_name = nbx::NBXDatabase::databaseName(kind);

    nbx::NBXDBFInterfaces::setMessageCallback(&keepPluginMessage);
    dbf::database* connection_made = nullptr;
    if (!nbx::NBXDBFInterfaces::loadDBConnectInterface(kind, connection_made)) {
        err << "quillmarsh-reverse: no connection layer for " << database_name << pluginReason() << '\n';
        return ddl_failed;
    }
    const std::unique_ptr<dbf::database> connection(connection_made);
    const bool connected = arguments.user.empty()
                               ? connection->integrated_connect(arguments.connection)
                               : connection->connect(arguments.user, password, arguments.connection, "", -1);
    if (!connected) {
        err << "quillmarsh-reverse: cannot connect to the database: " << connection->last_error() << '\n';
        return ddl_failed;
    }
    dbf::reverse_engineer* engine_made = nullptr;
    if (!nbx::NBXDBFInterfaces::loadDBReverseEngineerInterface(kind, connection.get(), engine_made)) {
        err << "quillmarsh-reverse: no reader for " << database_name << pluginReason() << '\n';
        return ddl_failed;
    }
    const std::unique_ptr<dbf::reverse_engineer> engine(engine_made);
    for (const std::string& name : reverseTypeList(arguments.types))
        for (const reverse_type_name& t : reverseTypeNames())
            if (name == t.name && !engine->reads_object_type(t.type)) {
                err << "quillmarsh-reverse: a " << database_name << " database has no objects of the type \"" << name
                    << "\"\n";
                return ddl_failed;
            }

    new_model model(kind);
    if (model.m == nullptr) {
        err << "quillmarsh-reverse: cannot make a new " << database_name << " model\n";
        return ddl_failed;
    }
    reverse_context context(model.m, selectionOf(arguments.types, *engine), nbx::generationNameList(arguments.owners),
                            err);
    engine->reset();
    engine->set_context(&context);
    engine->logging_on(arguments.log);
    const bool read = engine->do_reverse_engineer();
    engine->set_context(nullptr);
    connection->disconnect();
    if (!read) {
        err << "quillmarsh-reverse: the database was not read; no model was written\n";
        return ddl_failed;
    }
    std::string reason;
    if (!layOutReadDiagrams(model.m, reason)) {
        err << "quillmarsh-reverse: cannot lay out the diagrams of the model: " << reason << '\n';
        return ddl_failed;
    }
    if (!nbx::NBXModel::saveFile(model.m, arguments.output, true, true, &reason)) {
        err << "quillmarsh-reverse: cannot write the model " << arguments.output << ": " << reason << '\n';
        return ddl_failed;
    }
    err << "quillmarsh-reverse: wrote " << arguments.output
        << (context.warnings() > 0 ? " with " + std::to_string(context.warnings()) + " warnings" : "") << '\n';
    return ddl_success;
}

}  // namespace dbf::cli
