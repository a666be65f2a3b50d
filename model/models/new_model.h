#pragma once
// What every new model holds before the user adds anything.

#include <cstdint>

namespace opf {
class meta_filter;
class model;
class object;
}  // namespace opf

namespace nbx::new_model {

// Fills a new model's root: its database object of the default kind, the
// built-in types of that database's catalog, the script categories, the
// default templates and themes, the main model subset, the explorer lists,
// the option sets, the naming options, the notation of the user's settings
// and the theme preview subset. False only when that notation is refused.
bool setUpNewModel(opf::object* root);

// One built-in Type per datatype of the database's catalog. With a previous
// database, a datatype its catalog has too keeps the model's Type of that
// name (only its schema follows the new catalog's owner), and no Type is
// made for it.
// Brings the explorer lists, default templates, per-kind extras and option
// sets in line with the kind; `filter` (during a change of database: what a
// model of the new kind holds) removes the explorer lists of types the kind
// lacks. False when the explorer lists or the per-kind extras were refused.
bool applyDatabaseDefaults(opf::model* m, std::uint32_t kind, const opf::meta_filter* filter);

void syncBuiltinTypes(opf::model* m, const opf::object* database, const opf::object* previous);

// The "Printer Friendly" graphics theme with its diagram template and
// graphics templates (older files lack it). Null when its creation was
// refused; refused values leave it plainer.
opf::object* createPrinterFriendlyTheme(opf::model* m);

// Makes the internal model subset that the program's theme picker draws as
// its preview: two internal tables joined by a relation and, unless the
// model is logical or conceptual, an internal view, on one small diagram.
// Refused steps leave the preview smaller; nothing is reported.
void createThemePreviewSubset(opf::object* root);

}  // namespace nbx::new_model
