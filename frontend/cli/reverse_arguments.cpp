#include "reverse_arguments.h"

#include <cctype>

#include "ddl_arguments.h"
#include "nbx/ddl_generation.h"
#include "nbx/meta_type_ids.h"

namespace dbf::cli {

const char* const reverse_usage =
    "usage: quillmarsh-reverse --database NAME CONNECTION [--user NAME [--password-stdin]]\n"
    "                          [--owners A,B] [--types T,U] [--log] -o MODEL\n"
    "  Reads a live database through its ODBC driver into a new model file.\n"
    "  NAME        the database of the new model, as the window lists it (\"PostgreSQL 13\", \"MySQL 8.0\")\n"
    "  CONNECTION  an ODBC data-source name, or a connection string (DRIVER=...;SERVERNAME=...)\n"
    "  --user      log in as this user; without it the driver's own login is used\n"
    "  --password-stdin  read the password from the first line of standard input\n"
    "  --owners    read only these schemas (databases), comma-separated; each must exist\n"
    "  --types     read only these object types: schema, tablespace, type, domain, table, index,\n"
    "              relation, trigger, rule, view, materialized_view, sequence, function, procedure,\n"
    "              role, user (default: every type the database has); each must be one it has\n"
    "  --log       keep the reader's log, RE_<family>.log beside the user's scripts folder\n"
    "  -o MODEL    the model file to write (.nbx, or .xml for the XML form)\n"
    "Exit status: 0 when the model was written, 1 when the connection, the reading or the writing\n"
    "failed (stderr says why; no file is written), 2 for a usage error.\n";

const std::vector<reverse_type_name>& reverseTypeNames() {
    namespace mt = nbx::meta_type;
    static const std::vector<reverse_type_name> names = {
        {"schema", mt::schema, 0},
        {"tablespace", mt::tablespace, 0},
        {"type", mt::type, 0},
        {"domain", mt::column_template, 0},
        {"table", mt::table, 0},
        {"index", mt::index, mt::table},
        {"relation", mt::relation, mt::table},
        {"trigger", mt::trigger, mt::table},
        {"rule", mt::pgsql_rule, 0},
        {"view", mt::view, 0},
        {"materialized_view", mt::materialized_view, 0},
        {"sequence", mt::sequence, 0},
        {"function", mt::function, 0},
        {"procedure", mt::procedure, 0},
        {"role", mt::role, 0},
        {"user", mt::user, 0},
    };
    return names;
}

std::vector<std::string> reverseTypeList(const std::string& types) {
    std::vector<std::string> names;
    for (std::string& name : nbx::generationNameList(types)) {
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        names.push_back(std::move(name));
    }
    return names;
}

std::optional<reverse_arguments> parseReverseArguments(const std::vector<std::string>& words, std::string& error) {
    reverse_arguments a;
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i];
        const auto value = [&](std::string& into) {
            if (i + 1 >= words.size() || words[i + 1].empty()) {
                error = w + " needs a value";
                return false;
            }
            into = words[++i];
            return true;
        };
        if (w == "-h" || w == "--help") {
            a.help = true;
            return a;
        }
        if (w == "--database") {
            if (!value(a.database)) return std::nullopt;
        } else if (w == "--user") {
            if (!value(a.user)) return std::nullopt;
        } else if (w == "--owners" || w == "--types") {
            std::string& list = w == "--owners" ? a.owners : a.types;
            if (!value(list)) return std::nullopt;
            if (!namesSomething(list)) {
                error = nameListError(w, list);
                return std::nullopt;
            }
        } else if (w == "-o") {
            if (!value(a.output)) return std::nullopt;
        } else if (w == "--password-stdin") {
            a.password_stdin = true;
        } else if (w == "--log") {
            a.log = true;
        } else if (w == "--password" || w.rfind("--password=", 0) == 0) {
            // On the command line a password is seen by every process list.
            error = "a password is never taken on the command line; use --password-stdin";
            return std::nullopt;
        } else if (!w.empty() && w[0] == '-') {
            error = "unknown option " + w;
            return std::nullopt;
        } else {
            positional.push_back(w);
        }
    }
    if (positional.size() != 1) {
        error = positional.empty() ? "no connection given" : "more than one connection given";
        return std::nullopt;
    }
    a.connection = positional.front();
    if (a.database.empty()) {
        error = "no --database given";
        return std::nullopt;
    }
    if (a.output.empty()) {
        error = "no model file given (-o MODEL)";
        return std::nullopt;
    }
    for (const std::string& name : reverseTypeList(a.types)) {
        bool known = false;
        for (const reverse_type_name& t : reverseTypeNames()) known = known || name == t.name;
        if (!known) {
            error = "unknown object type \"" + name + "\" in --types";
            return std::nullopt;
        }
    }
    if (a.password_stdin && a.user.empty()) {
        error = "--password-stdin needs --user";
        return std::nullopt;
    }
    return a;
}

}  // namespace dbf::cli
