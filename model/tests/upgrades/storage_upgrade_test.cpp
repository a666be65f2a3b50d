// Storage of older files: unit letters applied to sizes (in 64 bits), old
// storage sub-objects folded into their owners, 32-bit sizes widened,
// renamed properties, PARALLEL from DEGREE, Oracle storage scripts, and
// tablespace groups and profiles that were plain names.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "hooks/models/model_post_load.h"
#include "model_test_support.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "object_test_model.h"
#include "older_model_files.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/observer.h"
#include "opf/property.h"
#include "opf/value_read.h"
#include "upgrades/upgrade_sequence.h"

namespace nbx {
namespace {

using nbx_test::object_test_model;
using nbx_test::storeOldValue;

constexpr std::int64_t kilo = std::int64_t{1} << 10;
constexpr std::int64_t mega = std::int64_t{1} << 20;
constexpr std::int64_t giga = std::int64_t{1} << 30;
constexpr std::int64_t tera = std::int64_t{1} << 40;

std::int64_t wide(const opf::object* o, std::uint32_t id) { return opf::value_of<std::int64_t>(*o, id, -1); }

struct oracle_storage_model {
    oracle_storage_model() {
        EXPECT_NE(t.useDatabase(meta_type::oracle_11g), nullptr);
        tablespace = t.create(meta_type::tablespace, nullptr, "DATA");
        datafile = t.create(meta_type::datafile, tablespace, "DATA01");
        temporary = t.create(meta_type::tablespace, nullptr, "TEMP");
        t.commit();
    }
    object_test_model t;
    opf::object* tablespace = nullptr;
    opf::object* datafile = nullptr;
    opf::object* temporary = nullptr;
};

// Unit letters multiply their sizes in 64 bits; T only for the 64-bit
// sizes; a size of 0 or none is left alone; the letters always go. A
// product too large for its 32-bit property goes to the 64-bit property
// that replaces it.
TEST(StorageUpgrade, UnitLettersBecomeSizesInBytes) {
    oracle_storage_model s;
    ASSERT_TRUE(s.tablespace != nullptr && s.datafile != nullptr && s.temporary != nullptr);
    opf::object* ts = s.tablespace;
    opf::object* df = s.datafile;
    opf::object* temp = s.temporary;
    storeOldValue(ts, 120, opf::long_property(64));  // DEP INITIAL
    storeOldValue(ts, 114, opf::string_property("K"));
    storeOldValue(ts, 121, opf::long_property(4));  // DEP NEXT: 4G needs 33 bits
    storeOldValue(ts, 115, opf::string_property("G"));
    storeOldValue(ts, 125, opf::long_property(5));  // MINIMUM EXTENT: no terabytes in 32 bits
    storeOldValue(ts, 418, opf::string_property("T"));
    storeOldValue(temp, 115, opf::string_property("K"));  // DEP NEXT unset
    storeOldValue(df, 411, opf::long_property(10));       // DEP NEXT SIZE
    storeOldValue(df, 412, opf::string_property("M"));
    storeOldValue(df, 413, opf::long_property(2));  // DEP MAX SIZE
    storeOldValue(df, 414, opf::string_property("T"));
    storeOldValue(df, 407, opf::long_property(0));  // DEP SIZE 0
    storeOldValue(df, 408, opf::string_property("M"));
    for (const bool xml : {false, true}) {
        const nbx_test::older_file_read read = nbx_test::readUpgraded(s.t.model(), 3, 5, xml);
        const opf::object* tablespace = nbx_test::counterpart(read, ts);
        const opf::object* datafile = nbx_test::counterpart(read, df);
        const opf::object* temporary = nbx_test::counterpart(read, temp);
        ASSERT_TRUE(tablespace != nullptr && datafile != nullptr && temporary != nullptr) << xml;
        EXPECT_EQ(wide(tablespace, 792), 64 * kilo) << "INITIAL " << nbx_test::describe_tree(*tablespace);
        EXPECT_EQ(wide(tablespace, 793), 4 * giga) << "NEXT, not wrapped round";
        EXPECT_EQ(opf::value_of<opf::long_int>(*tablespace, 125, -1), 5) << "MINIMUM EXTENT";
        EXPECT_FALSE(temporary->has_local_property(793) || temporary->has_local_property(115));
        EXPECT_EQ(wide(datafile, 791), 10 * mega) << "NEXT SIZE";
        EXPECT_EQ(wide(datafile, 790), 2 * tera) << "MAX SIZE";
        EXPECT_EQ(wide(datafile, 794), 0) << "SIZE";
        for (const std::uint32_t gone : {114u, 115u, 418u, 120u, 121u})
            EXPECT_FALSE(tablespace->has_local_property(gone)) << gone;
        for (const std::uint32_t gone : {407u, 408u, 411u, 412u, 413u, 414u})
            EXPECT_FALSE(datafile->has_local_property(gone)) << gone;
        EXPECT_TRUE(read.told.empty());
    }
}

// A size that no property of its kind can hold refuses the file, which
// says which object and which size.
TEST(StorageUpgrade, ASizeTooLargeForItsPropertyRefusesTheFile) {
    oracle_storage_model s;
    ASSERT_NE(s.tablespace, nullptr);
    storeOldValue(s.tablespace, 125, opf::long_property(4));  // MINIMUM EXTENT 4G
    storeOldValue(s.tablespace, 418, opf::string_property("G"));
    const nbx_test::older_file_read read = nbx_test::readAsOlderFile(s.t.model(), 3, 5, true);
    EXPECT_EQ(read.model, nullptr);
    const std::string reason =
        "The model could not be upgraded from meta model version 3.5: folding old storage "
        "objects into their owners and applying size units failed: " +
        nbx_test::describeForTest(s.tablespace) +
        ": the size 4G of \"MINIMUM EXTENT\" does not fit its 32-bit property.";
    EXPECT_EQ(read.reason, reason);
    ASSERT_EQ(read.told.size(), 1u);
    EXPECT_NE(read.told[0].find(reason), std::string::npos) << read.told[0];
}

// Old storage sub-objects disappear; what they held lands on the nearest
// owner that is no storage sub-object.
TEST(StorageUpgrade, OldStorageObjectsFoldIntoTheirOwners) {
    object_test_model t;
    ASSERT_NE(t.useDatabase(meta_type::oracle_11g), nullptr);
    opf::object* table = t.create(meta_type::table, nullptr, "ORDERS");
    t.commit();
    opf::object* storage = nbx_test::createOldObject(meta_type::dep_storage, table);
    opf::object* attributes = nbx_test::createOldObject(89, table);  // DEP_Physical Attributes
    ASSERT_TRUE(storage != nullptr && attributes != nullptr);
    opf::object* nested = nbx_test::createOldObject(meta_type::dep_storage, attributes);
    ASSERT_NE(nested, nullptr);
    storeOldValue(storage, 120, opf::long_property(16));  // DEP INITIAL
    storeOldValue(storage, 114, opf::string_property("M"));
    storeOldValue(attributes, 145, opf::long_property(20));  // PCTFREE
    storeOldValue(attributes, 147, opf::long_property(3));   // INITRANS
    storeOldValue(nested, 121, opf::long_property(2));       // DEP NEXT
    storeOldValue(nested, 115, opf::string_property("K"));
    const nbx_test::older_file_read read = nbx_test::readUpgraded(t.model(), 3, 5, false);
    const opf::object* read_table = nbx_test::counterpart(read, table);
    ASSERT_NE(read_table, nullptr);
    EXPECT_EQ(opf::value_of<opf::long_int>(*read_table, 145, -1), 20);
    EXPECT_EQ(opf::value_of<opf::long_int>(*read_table, 147, -1), 3);
    EXPECT_EQ(wide(read_table, 792), 16 * mega);
    EXPECT_EQ(wide(read_table, 793), 2 * kilo) << "from the storage inside the physical attributes";
    EXPECT_EQ(nbx_test::counterpart(read, storage), nullptr);
    EXPECT_EQ(nbx_test::counterpart(read, attributes), nullptr);
    EXPECT_EQ(nbx_test::counterpart(read, nested), nullptr);
}

// Refuses every change of the object it observes.
class refusing_storage_observer final : public opf::observer {
public:
    bool notify(opf::subject&, const opf::message&) override { return false; }
};

struct partial_case {
    const char* step;
    std::int32_t major, minor;
    // Puts the old value on an object of the model and answers that object.
    std::function<opf::object*(oracle_storage_model&)> arrange;
};

// A conversion that an object refuses is no success: the step stops the
// upgrade and names the object.
TEST(StorageUpgrade, ARefusedConversionStopsTheUpgrade) {
    const partial_case cases[] = {
        {"widening INITIAL and NEXT to 64 bits", 3, 6,
         [](oracle_storage_model& s) {
             storeOldValue(s.tablespace, 120, opf::long_property(8));
             return s.tablespace;
         }},
        {"widening SIZE to 64 bits", 3, 7,
         [](oracle_storage_model& s) {
             storeOldValue(s.datafile, 407, opf::long_property(8));
             return s.datafile;
         }},
        {"converting sort orders, datatype lengths, partitioning keys and endpoints", 3, 99,
         [](oracle_storage_model& s) {
             opf::object* table = s.t.create(meta_type::table, nullptr, "T");
             opf::object* index = s.t.create(meta_type::index, table, "I");
             opf::object* member = s.t.create(meta_type::index_member, index);
             s.t.commit();
             storeOldValue(member, 64, opf::bool_property(true));
             return member;
         }},
        {"turning tablespace group names into Tablespace Groups", 7, 9,
         [](oracle_storage_model& s) {
             storeOldValue(s.tablespace, 429, opf::string_property("G1"));
             return s.tablespace;
         }},
        {"turning user profile names into Profiles", 7, 11,
         [](oracle_storage_model& s) {
             opf::object* user = s.t.create(meta_type::user, nullptr, "SCOTT");
             s.t.commit();
             storeOldValue(user, 1304, opf::string_property("APP"));
             return user;
         }},
    };
    for (const partial_case& c : cases) {
        oracle_storage_model s;
        opf::object* refusing = c.arrange(s);
        ASSERT_NE(refusing, nullptr) << c.step;
        refusing_storage_observer refuser;
        ASSERT_TRUE(refusing->add_observer(&refuser));
        nbx_test::removeLaterDefaults(s.t.model(), c.major, c.minor);
        const std::string before = s.t.bytesWithoutIdCounter();
        EXPECT_FALSE(models::repairLoadedModel(&s.t.model(), c.major, c.minor)) << c.step;
        EXPECT_TRUE(s.t.bytesWithoutIdCounter() == before) << c.step;
        const std::string failure = upgrades::takeUpgradeFailure();
        EXPECT_NE(failure.find(std::string(c.step) + " failed: "), std::string::npos) << failure;
        EXPECT_NE(failure.find("(id " + std::to_string(refusing->id()) + ")"), std::string::npos) << failure;
        EXPECT_NE(failure.find("was refused."), std::string::npos) << failure;
        ASSERT_TRUE(refusing->remove_observer(&refuser));
    }
}

// Group and profile names become one object per name whatever its letter
// case; the objects refer to them.
TEST(StorageUpgrade, GroupAndProfileNamesBecomeObjects) {
    oracle_storage_model s;
    opf::object* second = s.t.create(meta_type::tablespace, nullptr, "INDEXES");
    opf::object* third = s.t.create(meta_type::tablespace, nullptr, "ARCHIVE");
    opf::object* scott = s.t.create(meta_type::user, nullptr, "SCOTT");
    opf::object* adams = s.t.create(meta_type::user, nullptr, "ADAMS");
    s.t.commit();
    storeOldValue(s.tablespace, 429, opf::string_property("Fast"));
    storeOldValue(second, 429, opf::string_property("FAST"));
    storeOldValue(third, 429, opf::string_property("slow"));
    storeOldValue(scott, 1304, opf::string_property("App"));
    storeOldValue(adams, 1304, opf::string_property("app"));
    const nbx_test::older_file_read read = nbx_test::readUpgraded(s.t.model(), 7, 9, true);
    ASSERT_NE(read.model, nullptr);
    const auto group_of = [&](const opf::object* o) {
        const opf::object* ts = nbx_test::counterpart(read, o);
        EXPECT_NE(ts, nullptr);
        EXPECT_FALSE(ts != nullptr && ts->has_local_property(429));
        return ts != nullptr ? opf::value_of<opf::object*>(*ts, 748, nullptr) : nullptr;
    };
    const opf::object* fast = group_of(s.tablespace);
    ASSERT_NE(fast, nullptr);
    EXPECT_EQ(fast->type(), meta_type::tablespace_group);
    EXPECT_EQ(opf::object_name(fast), "Fast");
    EXPECT_EQ(group_of(second), fast);
    const opf::object* slow = group_of(third);
    ASSERT_NE(slow, nullptr);
    EXPECT_NE(slow, fast);
    EXPECT_EQ(read.model->as_object()->num_children_of_type(meta_type::tablespace_group), 2u);
    const opf::object* profile = opf::value_of<opf::object*>(*nbx_test::counterpart(read, scott), 1375, nullptr);
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->type(), meta_type::profile);
    EXPECT_EQ(opf::value_of<opf::object*>(*nbx_test::counterpart(read, adams), 1375, nullptr), profile);
    EXPECT_FALSE(nbx_test::counterpart(read, adams)->has_local_property(1304));
}

// Sort orders from the descending flag; partitioning key columns become
// children in the list's order; PARALLEL from DEGREE.
TEST(StorageUpgrade, RenamedPropertiesAndParallelTakeTheirNewForm) {
    object_test_model t;
    ASSERT_NE(t.useDatabase(meta_type::oracle_11g), nullptr);
    opf::object* table = t.create(meta_type::table, nullptr, "ORDERS");
    std::vector<opf::object*> columns;
    for (const char* name : {"A", "B", "C"}) columns.push_back(t.create(meta_type::column, table, name));
    opf::object* index = t.create(meta_type::index, table, "ORDERS_I");
    opf::object* down = t.create(meta_type::index_member, index);
    opf::object* up = t.create(meta_type::index_member, index);
    opf::object* procedure = t.create(meta_type::procedure, nullptr, "RECALC");
    t.commit();
    storeOldValue(down, 64, opf::bool_property(true));
    storeOldValue(up, 64, opf::bool_property(false));
    opf::vector_property keys;
    for (opf::object* column : {columns[2], columns[0], columns[1]})
        keys.push_back(new opf::reference_property(column));
    storeOldValue(table, 382, keys);
    storeOldValue(procedure, 168, opf::bool_property(false));
    storeOldValue(index, 168, opf::long_property(4));
    const nbx_test::older_file_read read = nbx_test::readUpgraded(t.model(), 3, 20, false);
    ASSERT_NE(read.model, nullptr);
    EXPECT_EQ(opf::value_of<std::int16_t>(*nbx_test::counterpart(read, down), 1003, -1), 1);
    EXPECT_EQ(opf::value_of<std::int16_t>(*nbx_test::counterpart(read, up), 1003, -1), 0);
    EXPECT_FALSE(nbx_test::counterpart(read, down)->has_local_property(64));
    const opf::object* read_table = nbx_test::counterpart(read, table);
    std::vector<std::uint32_t> key_columns;
    for (const opf::object* child : read_table->children())
        if (child->type() == meta_type::partitioning_key_column)
            key_columns.push_back(opf::value_of<opf::object*>(*child, 882, nullptr)->id());
    EXPECT_EQ(key_columns, (std::vector<std::uint32_t>{columns[2]->id(), columns[0]->id(), columns[1]->id()}));
    EXPECT_FALSE(read_table->has_local_property(382));
    const opf::object* read_procedure = nbx_test::counterpart(read, procedure);
    EXPECT_FALSE(opf::value_of<bool>(*read_procedure, 827, true));
    EXPECT_FALSE(read_procedure->has_local_property(168));
    const opf::object* read_index = nbx_test::counterpart(read, index);
    EXPECT_TRUE(opf::value_of<bool>(*read_index, 827, false));
    EXPECT_TRUE(read_index->has_local_property(168)) << "DEGREE stays on what is no routine";
}

// Built-in objects named after Oracle's storage scripts go from models of
// other databases and stay in Oracle models.
TEST(StorageUpgrade, OracleStorageScriptsLeaveOtherDatabases) {
    for (const std::uint32_t kind : {meta_type::oracle_11g, meta_type::db2_luw_9}) {
        object_test_model t;
        ASSERT_NE(t.useDatabase(kind), nullptr);
        t.commit();
        opf::object* storage = t.create(meta_type::table_template, nullptr, "Storage");
        ASSERT_NE(storage, nullptr);
        t.commit();
        storeOldValue(storage, 471, opf::bool_property(true));
        const nbx_test::older_file_read read = nbx_test::readUpgraded(t.model(), 3, 33, false);
        ASSERT_NE(read.model, nullptr) << kind;
        EXPECT_EQ(nbx_test::counterpart(read, storage) != nullptr, kind == meta_type::oracle_11g) << kind;
    }
}

}  // namespace
}  // namespace nbx
