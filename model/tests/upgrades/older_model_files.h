#pragma once
// Model files in an older version's form, for the upgrade tests. The
// program only ever writes the current meta model version; these files are
// what it writes with the version record set back to an older version, the
// old-form values put in beforehand by the tests, or, where this program's
// hooks would undo them, into the file's text.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "model_test_support.h"

namespace opf {
class model;
class object;
class abstract_property;
}  // namespace opf

namespace nbx_test {

// The model's file in the binary or XML form, its version record saying
// major.minor.
std::string olderModelFile(opf::model& m, std::int32_t major, std::int32_t minor, bool xml);

// Takes away the built-in default templates that files of major.minor did
// not have yet (a later version's upgrade adds them), as the file of that
// version would lack them; for files up to 1.x also the graphics themes.
void removeLaterDefaults(opf::model& m, std::int32_t major, std::int32_t minor);

// What opening such a file gave (without the later defaults): the model (null when refused), the
// loader's reason and what the user was told.
struct older_file_read {
    model_handle model;
    std::string reason;
    std::vector<std::string> told;
};
older_file_read readAsOlderFile(opf::model& m, std::int32_t major, std::int32_t minor, bool xml);

// A value as an older program stored it, put into the file's XML form
// directly: the hooks of this program would not let it be (several
// auto-increment columns in one table, a key column without NOT NULL), and
// they run on every change of a model in memory.
struct value_in_file {
    const opf::object* object;
    std::uint32_t property_id;
    std::uint32_t datatype;  // the file's code of the value's kind (opf::datatype)
    std::string value;       // its text: "True", "False", a number
};
// The model's XML file of major.minor (without the later defaults) with
// those values in place of the objects' own and the properties listed in
// `not_inheritable` marked so on their objects.
std::string olderXmlFileWith(opf::model& m, std::int32_t major, std::int32_t minor,
                             const std::vector<value_in_file>& values,
                             const std::vector<std::pair<const opf::object*, std::uint32_t>>& not_inheritable = {});
// Opens a file's text as a model file.
older_file_read readFileText(const std::string& file, bool xml);

// Stores a value, deletes one, makes or deletes an object through the
// framework, the changes marked as not the user's; the hooks run all the
// same (for a value they would refuse or undo, use olderXmlFileWith).
void storeOldValue(opf::object* o, std::uint32_t property_id, const opf::abstract_property& value);
void removeValue(opf::object* o, std::uint32_t property_id);
opf::object* createOldObject(std::uint32_t type, opf::object* owner);
void deleteOldObject(opf::object* o);

// How the upgrade names an object in its messages: its meta type, name and id.
std::string describeForTest(const opf::object* o);

// The object of the read model with the id of `o` (same ids in the file).
opf::object* counterpart(const older_file_read& read, const opf::object* o);

}  // namespace nbx_test

namespace nbx_test {

// Opens the model as a file of major.minor and expects it to open.
older_file_read readUpgraded(opf::model& m, std::int32_t major, std::int32_t minor, bool xml);

}  // namespace nbx_test
