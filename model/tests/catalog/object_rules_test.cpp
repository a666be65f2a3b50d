// Object privileges, the built-in Types a version change leaves behind, the
// Access long types, DB2 storage objects and the client library names.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalog_model.h"
#include "nbx/database.h"
#include "nbx/database_families.h"
#include "nbx/meta_type_ids.h"
#include "nbx/property_access.h"
#include "opf/string_utils.h"

namespace nbx {
namespace {

using nbx_test::catalog_model;

std::vector<std::string> names(const std::vector<opf::object*>& objects) {
    std::vector<std::string> out;
    for (opf::object* o : objects) {
        std::string name;
        getStringProperty(o, 1, name);
        out.push_back(name);
    }
    return out;
}

TEST(ObjectRules, ObjectPrivilegesOnBuiltInsAndTypes) {
    struct case_row {
        std::uint32_t kind;
        std::int32_t type_kind;
        bool allowed;
    };
    const case_row cases[] = {{351, 1, false}, {351, 2, true}, {62, 5, false},
                              {254, 2, true},  {361, 1, true}, {166, 1, true}};
    for (const case_row& c : cases) {
        catalog_model m(c.kind);
        opf::object* type = m.make(meta_type::type, nullptr, "T");
        m.set<std::int32_t>(type, 227, c.type_kind);
        EXPECT_EQ(NBXDatabase::canSetObjPrivsOn(c.kind, type), c.allowed) << c.kind << " " << c.type_kind;
        opf::object* table = m.make(meta_type::table);
        EXPECT_TRUE(NBXDatabase::canSetObjPrivsOn(c.kind, table));
        m.set<bool>(table, 471, true);
        EXPECT_FALSE(NBXDatabase::canSetObjPrivsOn(c.kind, table));
    }
}

TEST(ObjectRules, ReplacedBuiltInTypesOfAVersionChange) {
    struct case_row {
        std::uint32_t from, to;
        std::vector<std::string> replaced;
    };
    const case_row cases[] = {
        {351, 169, {"date", "datetime2", "datetimeoffset", "time"}},
        {276, 169, {"date", "datetime2", "datetimeoffset", "time"}},
        {169, 197, {}},
        {170, 351, {}},
        {252, 211, {"DECFLOAT", "DB2SECURITYLABEL"}},
        {211, 252, {"DATALINK"}},
        {212, 213, {}},
        {62, 359, {}},
    };
    for (const case_row& c : cases) {
        catalog_model m;
        for (const char* name :
             {"DATETIME2", "date", "Time", "datetimeoffset", "decfloat", "DB2SECURITYLABEL", "DATALINK"})
            m.make(meta_type::type, nullptr, name);
        std::vector<opf::object*> types;
        NBXDatabase::collectReplacedBuiltinTypes(c.from, c.to, types, m.model());
        std::vector<std::string> expected;
        for (const std::string& name : c.replaced) {
            for (opf::object* t : types) {
                std::string n;
                getStringProperty(t, 1, n);
                if (opf::equals_no_case(n, name)) expected.push_back(n);
            }
        }
        EXPECT_EQ(names(types), expected) << c.from << " to " << c.to;
        EXPECT_EQ(types.size(), c.replaced.size()) << c.from << " to " << c.to;
    }
}

TEST(ObjectRules, AccessLongTypes) {
    catalog_model m(277);
    // Only the Types made here: the catalog's own would answer first.
    m.remove_children_of_type(meta_type::type);
    opf::object* longchar = m.make(meta_type::type, nullptr, "longchar");
    opf::object* chr = m.make(meta_type::type, nullptr, "CHAR");
    opf::object* lower = m.make(meta_type::type, nullptr, "varchar");
    opf::object* text = m.make(meta_type::type, nullptr, "TEXT");
    EXPECT_EQ(NBXDatabaseAccess::longType(chr), longchar);
    EXPECT_EQ(NBXDatabaseAccess::longType(lower), lower);  // the short names compare exactly
    EXPECT_EQ(NBXDatabaseAccess::longType(longchar), longchar);
    EXPECT_EQ(NBXDatabaseAccess::longType(text), text);  // the model has no LONGTEXT
}

TEST(ObjectRules, DB2StorageObjectsAreTheTablespacesByName) {
    catalog_model m(252);
    m.make(meta_type::tablespace, nullptr, "USERSPACE1");
    m.make(meta_type::bufferpool, nullptr, "ABP");
    m.make(meta_type::tablespace, nullptr, "SYSCATSPACE");
    m.make(meta_type::tablespace, nullptr, "TEMPSPACE1");
    EXPECT_EQ(names(NBXDatabaseDB2::storageObjects(m.root())),
              (std::vector<std::string>{"SYSCATSPACE", "TEMPSPACE1", "USERSPACE1"}));
    EXPECT_TRUE(NBXDatabaseDB2::storageObjects(nullptr).empty());
}

TEST(ObjectRules, ClientLibraryNamesAreThisPlatformsSharedLibraries) {
    struct case_row {
        std::uint32_t kind;
        const char* library;
    };
    const case_row cases[] = {{62, "libclntsh.so"},
                              {357, "libmysqlclient.so"},
                              {252, "libdb2.so"},
                              {230, "libdb2.so"},
                              {361, "libpq.so"},
                              {168, ""},
                              {351, ""},
                              {254, ""},
                              {277, ""},
                              {321, ""},
                              {322, ""},
                              {337, ""},
                              {34, ""}};
    for (const case_row& c : cases) EXPECT_EQ(NBXDatabase::clientLibraryName(c.kind), c.library) << c.kind;
}

}  // namespace
}  // namespace nbx
