#pragma once
// How a plug-in fills its table of built-in scripts: each row names an object
// type, a script file name and the resource id of its built-in text; the key
// is "Scripts\Database\<folder>\<type's name in the family>\<file>", the
// type's name as the family shows it (the same name the model's script
// categories carry), so a key, a script category and an override file name
// the same script.

#include <cstdint>
#include <map>
#include <span>
#include <string>

namespace dbf {

struct script_table_row {
    std::uint32_t type;
    const char* file;
    int resource;
};

// Adds a key per row to `table` (a later row replaces an earlier one of the
// same key); `kind` is the database kind whose names the keys take. A type
// the application meta model does not hold adds nothing.
void fill_script_table(std::uint32_t kind, const std::string& folder, std::span<const script_table_row> rows,
                       std::map<std::string, int>& table);

}  // namespace dbf
