#pragma once
// Model files in an older version's form, for the upgrade tests. The
// program only ever writes the current meta model version; these files are
// what it writes with the version record set back to an older version, the
// old-form values put in beforehand by the tests (with the hooks suspended,
// as an older program would have stored them).

#include <cstdint>
#include <string>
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
// version would lack them.
void removeLaterDefaults(opf::model& m, std::int32_t major, std::int32_t minor);

// What opening such a file gave (without the later defaults): the model (null when refused), the
// loader's reason and what the user was told.
struct older_file_read {
    model_handle model;
    std::string reason;
    std::vector<std::string> told;
};
older_file_read readAsOlderFile(opf::model& m, std::int32_t major, std::int32_t minor, bool xml);

// Stores a value or deletes one as an older program did: without the hooks.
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
