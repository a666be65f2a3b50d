#pragma once
// The one computation of a datatype's display text, shared by the display
// from a catalog entry (nbx/datatype_display.h) and the display of a model
// object's datatype (NBXDatabase::datatypeDisplayName and the family forms),
// which reads the settings from the object first.

#include <cstdint>
#include <string>
#include <string_view>

#include "nbx/datatype_display.h"
#include "nbx/meta_datatype.h"

namespace nbx::catalog {

// The form a family writes its datatypes in.
enum class datatype_form { common, mysql, oracle, db2, postgresql };

datatype_form datatypeFormOf(std::uint32_t kind);

// The display text of the datatype `name` whose length, precision and scale
// rules are those of `entry` (a default entry, which allows none of them,
// for a Type without a catalog entry or one that is not scalar: the name
// alone, with the family's additions).
std::string datatypeText(datatype_form form, std::string_view name, const NBXMetaDatatype& entry,
                         const datatype_settings& settings);

// The text shared by the families: the name, then in brackets the length,
// precision and scale that differ from the entry's defaults (a required
// length always). With `mysqlWidths`, an unsigned INT of MySQL's default
// display width shows as the bare name.
std::string commonDatatypeText(std::string_view name, const NBXMetaDatatype& entry, const datatype_settings& settings,
                               bool mysqlWidths);

}  // namespace nbx::catalog
