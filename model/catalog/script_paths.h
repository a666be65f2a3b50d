#pragma once
// The names and paths of database scripts. Inside the model and in the
// plug-ins' tables a script is known by its script path, backslashes
// between the parts: "Scripts\Database\<scripts folder>\<type>\<script>.vbs".
// On disk the same parts are folders and a file below the user's scripts
// folder, which stands for the leading "Scripts".

#include <string>
#include <string_view>

namespace nbx::catalog {

// The folder of trigger bodies beside the type folders of a database.
inline constexpr std::string_view trigger_body_folder = "Trigger Body";
// The extension of script files.
inline constexpr std::string_view script_extension = ".vbs";

// Whether a name taken from the catalog or the meta model can stand as one
// folder or file name below the scripts folder without leaving it: not
// empty, not "." or "..", and no slash, backslash or control character (a
// model file can bring user-defined properties of any name).
bool isPlainScriptName(std::string_view name);

// "Scripts\Database\<folder>", the script path of a database's category.
std::string databaseScriptsPath(std::string_view folder);
// "Scripts\Database\<folder>\<type>\<script>.vbs", the key of a master script.
std::string masterScriptKey(std::string_view folder, std::string_view type, std::string_view script);

}  // namespace nbx::catalog
