#pragma once
// The names a PostgreSQL server refuses although a model holds them: a name
// that is no well-formed UTF-8 (the server's encoding), and a name that two of
// the tables, views, materialized views, sequences and indexes of one schema
// share as the server keeps them (a name written plain folded to lower case,
// one in double quotes as it stands; without schema names in the script every
// object in the one schema the script runs in). The validation of a
// PostgreSQL model lists them, and the PostgreSQL generator writes no script
// that the server would stop at one of them.

#include <functional>
#include <string>
#include <vector>

namespace opf {
class model;
class object;
}  // namespace opf

namespace nbx {

// An object whose name the server refuses, and why.
struct NBXRefusedName {
    opf::object* object = nullptr;
    std::string reason;
};

class NBXPostgreSQLNames {
public:
    NBXPostgreSQLNames() = delete;

    // The refused names of the model's objects under the option set's "Quote
    // Names" and "Generate Schema Names" (the model's current forward option
    // set when null). With `generated`, only those of the objects it holds
    // for, and the names they share with another object, whichever of the
    // two it holds for. Objects that are not generated have none.
    static std::vector<NBXRefusedName> refusedNames(opf::model* m, const opf::object* option_set,
                                                    const std::function<bool(const opf::object*)>& generated = {});

    // The object as the messages name it: its type, and its path after the
    // schema it has.
    static std::string shownObject(const opf::object* o);

    // The name as the server keeps it: as it stands when it is quoted (the
    // option set asks it, or it is no plain identifier of PostgreSQL), else
    // in lower case.
    static std::string catalogName(const std::string& name, bool quote_names);
};

}  // namespace nbx
