#pragma once
// The script source every front-end plug-in derives from: a plug-in names
// its table from script path to built-in text and the embedded texts that
// table points into; the lookup, the user's override files and the limits
// live here, once for all plug-ins.
//
// A script path ("Scripts\Database\Postgres\Table\Create Script.vbs") is
// looked up byte for byte, backslashes and letter case as given. A file the
// user keeps at that path in their scripts folder (nbx::NBXModel::
// userScriptsFolder, every piece of the path checked to stay inside it)
// wins over the built-in text, but only for a path the table knows. Every
// path ending in "Convert Property.vbs" shares the table's one entry of that
// bare name. An id of 0 in the table means the plug-in has no built-in text:
// only a file can supply one. Texts hold at most nbx::NBXScript::
// max_script_length characters; every failure is the answer false.

#include <map>
#include <string>

#include "dbf/database_scripts.h"

namespace nbx {
struct script_resource_table;
}

namespace dbf {

class database_scripts_impl : public database_scripts {
public:
    database_scripts_impl() = default;
    database_scripts_impl(const database_scripts_impl&) {}
    database_scripts_impl& operator=(const database_scripts_impl&) { return *this; }
    ~database_scripts_impl() override {}

    bool script_text(const std::string& path, std::string& text) const override;
    bool master_script_text(const std::string& path, std::string& text) const override;

    // The plug-in's table from script path to resource id; it outlives every
    // script source object.
    virtual const std::map<std::string, int>& script_table() const = 0;
    // The plug-in's embedded texts, searched first while one is loaded.
    virtual const nbx::script_resource_table* resource_module() const = 0;

private:
    // The user's file at `path`, else (id not 0) the built-in text of `id`.
    bool script_text(const std::string& path, int id, std::string& text) const;
    bool load_script_from_resource(int id, std::string& text) const;
};

}  // namespace dbf
