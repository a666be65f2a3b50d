// The stub front end of the PostgreSQL family (see CMakeLists.txt): a
// generator with a fixed type list and templates that write one line
// "pass:Type:Name" each.

#include <boost/make_shared.hpp>
#include <cstdint>
#include <string>
#include <vector>

#include "dbf/base_schema_generation.h"
#include "dbf/database_scripts.h"
#include "nbx/database.h"
#include "nbx/database_families.h"
#include "nbx/database_interfaces.h"

namespace {

class stub_generation : public dbf::base_schema_generation {
public:
    explicit stub_generation(std::uint32_t kind) : kind_(kind) {
        set_meta_filter(nbx::NBXDatabase::databaseMetaFilter(kind, true));
    }
    unsigned database_type() const override { return kind_; }
    std::vector<std::uint32_t> object_types() const override {
        // Roles, types, tables, views, triggers; an alter run adds columns,
        // indexes, relations and materialized views.
        std::vector<std::uint32_t> types{10, 55, 6, 14, 13};
        if (is_alter()) types.insert(types.end(), {7, 11, 12, 75});
        return types;
    }

private:
    std::uint32_t kind_;
};

// The pass a script property stands for; empty for properties the stub has no template of.
std::string stub_pass_of(const std::string& property) {
    if (property == "Create Script") return "create";
    if (property == "Drop Script") return "drop";
    if (property == "Alter Script") return "alter";
    if (property == "Rename To Temporary Script") return "rename";
    if (property == "Insert Data Script") return "copy";
    if (property == "Drop Temporary Script") return "droptemp";
    return {};
}

std::string stub_template(const std::string& pass, const std::string& type) {
    std::string marks;
    if (pass == "create" && type == "Table")
        marks = "    If Not GlobalNamespaceOption(Options, \"Generate FK\") Then Name = Name & \" nofk\"\n";
    if (pass == "create" && type == "Relation")
        marks = "    If GlobalNamespaceOption(Options, \"Generate FK With Alter\") Then Name = Name & \" asalter\"\n";
    return "Sub Evaluate_OnLoad()\n"
           "    Set Context = CreateObject(\"TPX.ScriptContext\")\n"
           "    Set Document = Context.ScriptDocument\n"
           "    Set Options = Context.Options\n"
           "    Set CurrentObject = Context.Object\n"
           "    Name = CurrentObject.Name\n"
           "    If Left(Name, 6) = \"Broken\" Then Name = 1 / 0\n" +
           marks + "    Document.Write \"" + pass + ":" + type + ":\" & Name & Chr(10)\n" + "End Sub\n";
}

class stub_scripts : public dbf::database_scripts {
public:
    explicit stub_scripts(std::uint32_t kind)
        : prefix_("Scripts\\Database\\" + nbx::NBXDatabase::databaseScriptsFolder(kind) + "\\") {}

    bool script_text(const std::string& path, std::string& text) const override {
        return master_script_text(path, text);
    }
    // "<prefix><Type>\<Property>.vbs"
    bool master_script_text(const std::string& path, std::string& text) const override {
        text.clear();
        const std::string suffix = ".vbs";
        if (path.size() <= prefix_.size() + suffix.size() || path.compare(0, prefix_.size(), prefix_) != 0 ||
            path.compare(path.size() - suffix.size(), suffix.size(), suffix) != 0)
            return false;
        const std::string rest = path.substr(prefix_.size(), path.size() - prefix_.size() - suffix.size());
        const std::size_t separator = rest.find('\\');
        if (separator == std::string::npos || rest.find('\\', separator + 1) != std::string::npos) return false;
        const std::string pass = stub_pass_of(rest.substr(separator + 1));
        if (pass.empty()) return false;
        text = stub_template(pass, rest.substr(0, separator));
        return true;
    }

private:
    std::string prefix_;
};

bool stub_serves(std::int32_t kind) { return nbx::NBXDatabasePSQL::isPSQLDatabase(static_cast<std::uint32_t>(kind)); }

}  // namespace

#define QM_STUB_EXPORT extern "C" __attribute__((visibility("default")))

QM_STUB_EXPORT nbx::sg_database_instance_fn sg_database_instance;
QM_STUB_EXPORT nbx::database_script_instance_fn database_script_instance;

dbf::schema_generation* sg_database_instance(std::int32_t kind) {
    return stub_serves(kind) ? new stub_generation(static_cast<std::uint32_t>(kind)) : nullptr;
}

void database_script_instance(std::int32_t kind, boost::shared_ptr<dbf::database_scripts>* out) {
    if (stub_serves(kind)) *out = boost::make_shared<stub_scripts>(static_cast<std::uint32_t>(kind));
}
