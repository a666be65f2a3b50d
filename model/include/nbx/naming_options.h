#pragma once
// Names of model objects and the model's naming options: which characters a
// name may hold, its letter case, its length, and whether (and where) it
// must be unique among the objects of its type. New objects get a unique
// default name ("Table_1"); a name that is not unique is renamed, refused,
// or questioned through the host's handler of non-unique names.

#include <cstdint>
#include <string>

#include "nbx/unique_name_option.h"

namespace opf {
class abstract_property;
class model;
class object;
}  // namespace opf

namespace nbx::NBXNamingOptions {

class NBXNamingOptionsUtil {
public:
    NBXNamingOptionsUtil() = delete;

    // How often the host is asked about one name before the question ends in
    // a refusal: a handler that keeps answering with names that clash must
    // not hold the program in the question for ever.
    static constexpr int max_questions = 100;

    static bool isUniqueName(opf::object* o, const std::string& name, bool global, bool schema,
                             const std::string& schemaName);
    // False (and `record` untouched) without a record for the type, and while
    // the model is being reverse engineered.
    static bool retrieveUniqueNameOptions(opf::model* m, NBXUniqueNameOption& record, std::uint32_t type);
    // The index of the type's record in the model's list; -1 without one.
    static int objectTypeIndex(opf::model* m, std::uint32_t type);
    static void retrieveNameOptions(opf::model* m, opf::object* o, bool& allowed, int& nameCase, std::string& replace,
                                    bool reverseEngineering);
    static bool hasModelDefaultName(opf::object* o);
    // Whether `name` would be the object's default name (its own name for
    // hasModelDefaultName): what the object's name was or becomes.
    static bool isModelDefaultName(opf::object* o, const std::string& name);
    static bool generateBaseName(opf::object* o, std::string& base);
    // Stem (the type's display name when empty), separator and the lowest
    // free number, cut to the record's maximum length. `settled`, when given,
    // tells whether processNameProperty would take the name as it is: the
    // options change it no further and it fits the record's length (the
    // stem is not cut below one character, so a very short length may not
    // hold it).
    static bool generateUniqueName(opf::object* o, std::string& name, const std::string& stem, bool reverseEngineering,
                                   bool* settled = nullptr);
    static void processNameLength(std::string& name, std::int32_t maxLength);
    static void processNameCase(std::string& name, int nameCase);
    static void processSpecialCharacters(std::string& name, const std::string& replace);
    // Asks the host until the name is unique. False when there is no
    // handler, the user aborts, the handler gives no new name or schema, or
    // `max_questions` answers have not made the name unique.
    static bool runUniqueNameException(opf::object* o, bool changeName, const NBXUniqueNameOption& record,
                                       std::string& name, std::string& schemaName, opf::object*& schema, bool& noSchema,
                                       bool allowed, const std::string& replace, int nameCase);
    // The rule before a Name is set; false refuses the change.
    static bool processNameProperty(opf::object* o, const std::string& newName);
    // The rule before a Schema is set; false refuses the change.
    static bool processDbOwnerProperty(opf::object* o, const opf::abstract_property* newSchema);
    // After the Name (1) or Schema (54) was deleted or blocked.
    static bool processNameAndDbOwnerPropertiesOnDelete(opf::object* o, std::uint32_t property_id,
                                                        const std::string& oldName, opf::object* source);
};

}  // namespace nbx::NBXNamingOptions
