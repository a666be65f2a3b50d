#pragma once
// The naming options of a model as the naming rules read them for every
// object they name: the root's options (special characters, letter case,
// the model's state), the special characters of its database, and per
// object type whether the options apply, its unique-name record and its
// display name. Reading them from the root took more than the rest of
// naming a column. They are kept per model until any message about the
// root arrives (an option set or deleted, the current database changed, a
// user-defined property, the replays of undo, redo and rollback: every one
// reaches the root's observers) or the model's id changes (a file read into
// it); then they are read again on the next question.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "nbx/unique_name_option.h"

namespace opf {
class model;
}  // namespace opf

namespace nbx::naming {

// The characters a name may not hold in one database kind, replaced by '_'.
// One per kind for the whole run: what a caller holds of it stays valid
// whatever the model does meanwhile.
struct special_characters {
    std::string text;
    std::array<bool, 256> listed{};

    void replaceIn(std::string& name) const;
    // Whether replaceIn would change the name: it holds one of the
    // characters other than '_' (which stays as it is).
    bool changes(std::string_view name) const;
    // Whether replaceIn leaves every digit as it is: a plain stem numbered
    // with '_' stays plain.
    bool digits_stay = true;
};

// What one object type reads of the model's options.
struct type_naming_options {
    std::uint32_t type = 0;
    // The type's meta attribute "apply database naming option".
    bool options_apply = false;
    // The type's record in the model's unique-name list, if any (read
    // whatever the model's state; the caller asks about reverse engineering).
    bool has_record = false;
    NBXUniqueNameOption record;
    // The type's display name in the model's database kind: the stem of its
    // default names; whether it holds none of the database's special
    // characters (they are replaced in it otherwise).
    std::string display_name;
    bool display_name_plain = false;
};

struct model_naming_options {
    std::int16_t state = 0;
    bool allow_special_chars = true;
    std::int32_t name_case = 0;
    std::uint32_t database_kind = 0;
    const special_characters* specials = nullptr;
    std::vector<type_naming_options> types;
};

class kept_options {
public:
    kept_options() = delete;

    // The model's options, read again first when they may have changed. A
    // reference valid until the next call for the model; copy what must
    // outlive a change of the model.
    static const model_naming_options& of(opf::model& m);
    // The options of one object type in the model. A reference valid until
    // the next call for the model.
    static const type_naming_options& ofType(opf::model& m, std::uint32_t type);
    // The options of the model and of one object type in it, checked once
    // for being current; valid as ofType's answer is.
    struct both {
        const model_naming_options& model;
        const type_naming_options& type;
    };
    static both ofModelAndType(opf::model& m, std::uint32_t type);
    // The special characters of a database kind.
    static const special_characters& specialsOf(std::uint32_t kind);
};

}  // namespace nbx::naming
