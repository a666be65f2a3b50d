#pragma once
// How names of one object type must be unique in a model: one record per
// object type in the model's list of unique-name options.

#include <cstdint>

namespace nbx {

// Datatype 21 "Unique Name Option".
struct NBXUniqueNameOption {
    // What happens when a name is not unique.
    enum OPTION : std::int32_t { Allow = 0, Disallow = 1, Ask = 2, AutoRename = 3 };

    std::uint32_t objectType = 0;  // the meta type the record governs
    std::int32_t option = Allow;
    bool perSchema = false;  // unique within the schema
    std::int32_t maxLength = 255;
    bool optionFixed = false;  // the user may not change `option`
    bool schemaFixed = false;  // ... nor `perSchema`
    bool lengthFixed = false;  // ... nor `maxLength`
    bool global = false;       // unique in the whole model

    bool operator==(const NBXUniqueNameOption&) const = default;
};

// Datatype 16, the older form of the same record without `global`, kept so
// that old models still read.
struct NBXUniqueNameOption_Obsolete {
    std::uint32_t objectType = 0;
    std::int32_t option = NBXUniqueNameOption::Allow;
    bool perSchema = false;
    std::int32_t maxLength = 255;
    bool optionFixed = false;
    bool schemaFixed = false;
    bool lengthFixed = false;

    bool operator==(const NBXUniqueNameOption_Obsolete&) const = default;
};

}  // namespace nbx
