#pragma once
// What every new model holds before the user adds anything.

namespace opf {
class object;
}

namespace nbx::new_model {

// Fills a new model's root: its database object of the default kind, the
// built-in types of that database's catalog, the script categories, the
// default templates and themes, the main model subset, the explorer lists,
// the option sets, the naming options and the notation of the user's
// settings. False only when that notation is refused.
bool setUpNewModel(opf::object* root);

}  // namespace nbx::new_model
