// The effective Oracle storage, physical and segment attributes of an object:
// its own value, else what its owners, its tablespace or the built-in
// defaults give; the owner that decides its physical attributes; and a set
// made only when the value differs.

#include <gtest/gtest.h>

#include "opf/object_utils.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "catalog_model.h"
#include "nbx/database_families.h"
#include "nbx/meta_type_ids.h"
#include "opf/meta_model.h"
#include "opf/transaction_object.h"
#include "opf/value_read.h"

namespace nbx {
namespace {

using nbx_test::catalog_model;

// Property ids as the model files know them.
constexpr std::uint32_t schema = 54, blocksize = 119, minextents = 122, maxextents = 123, pctincrease = 124,
                        logging = 127, allocation_type = 129, tablespace = 131, pctfree = 145, pctused = 146,
                        initrans = 147, maxtrans = 148, buffer_pool = 150, storage_text = 393,
                        physical_attributes = 394, segment_attributes = 395, key_index = 308, primary_key = 314,
                        script_text = 339, organization = 371, model_default_tablespace = 426, uniform_size = 438,
                        initial = 792, next = 793, use_iot_table_properties = 819;

struct oracle_model : catalog_model {
    oracle_model() : catalog_model(meta_type::oracle_11g) {}

    // What the post-get hook of the property would answer: the value the read
    // found (own or inherited) handed to the rule.
    struct answer {
        bool handled;
        std::unique_ptr<opf::abstract_property> value;
    };
    static answer read(const opf::object* o, std::uint32_t property) {
        answer a;
        if (auto found = o->get_property(property)) a.value.reset(found->clone());
        a.handled = NBXDatabaseOracle::effectiveStorageProperty(o, property, a.value);
        return a;
    }
    static std::optional<std::int32_t> longValue(const opf::object* o, std::uint32_t property) {
        const answer a = read(o, property);
        EXPECT_TRUE(a.handled) << property;
        const opf::long_int* v = opf::value_ref(a.value.get()).as<opf::long_int>();
        if (a.value != nullptr) {
            EXPECT_NE(v, nullptr) << "not a Long: " << property;
        }
        return v ? std::optional<std::int32_t>(*v) : std::nullopt;
    }
    static std::optional<std::int64_t> sizeValue(const opf::object* o, std::uint32_t property) {
        const answer a = read(o, property);
        EXPECT_TRUE(a.handled) << property;
        const std::int64_t* v = opf::value_ref(a.value.get()).as<std::int64_t>();
        if (a.value != nullptr) {
            EXPECT_NE(v, nullptr) << "not a Long Long: " << property;
        }
        return v ? std::optional<std::int64_t>(*v) : std::nullopt;
    }
    static opf::object* tablespaceOf(const opf::object* o) {
        const answer a = read(o, tablespace);
        EXPECT_TRUE(a.handled);
        opf::object* const* v = opf::value_ref(a.value.get()).as<opf::object*>();
        return v ? *v : nullptr;
    }

    void setLong(opf::object* o, std::uint32_t property, std::int32_t v) { set<opf::long_int>(o, property, v); }
    void setNotInheritable(opf::object* o, std::uint32_t property) {
        opf::transaction_object t(model(), "Not inheritable");
        EXPECT_TRUE(o->set_not_inheritable(property, true));
        EXPECT_TRUE(t.commit());
    }
    void inheritFrom(opf::object* o, opf::object* parent) {
        opf::transaction_object t(model(), "Inherit");
        EXPECT_TRUE(o->add_inherits_from(parent));
        EXPECT_TRUE(t.commit());
    }
    // An index-organized table whose primary key is implemented by `index`.
    opf::object* indexOrganizedTable(opf::object* index = nullptr) {
        opf::object* table = make(meta_type::table);
        set<std::int16_t>(table, organization, 2);
        if (index == nullptr) index = make(meta_type::index, table, "PK_INDEX");
        setPrimaryKeyIndex(table, index);
        return table;
    }
    void setPrimaryKeyIndex(opf::object* table, opf::object* index) {
        opf::object* key = make(meta_type::key_constraint, table);
        setRef(key, key_index, index);
        setRef(table, primary_key, key);
    }
};

TEST(OracleStorage, HandlesTheStorageGroupsOnly) {
    oracle_model m;
    opf::object* table = m.make(meta_type::table);
    for (std::uint32_t handled : {120u, 121u, 122u, 123u, 124u, 127u, 131u, 145u, 146u, 147u, 148u, 150u, 160u,
                                  161u, 266u, 393u, 394u, 395u, 400u, 401u, 403u, 787u, 788u, 792u, 793u})
        EXPECT_TRUE(oracle_model::read(table, handled).handled) << handled;
    // DEGREE and PARALLEL, though Oracle physical settings, are left to the
    // caller's own defaults, as is every other property.
    for (std::uint32_t other : {1u, 54u, 119u, 130u, 168u, 402u, 789u, 827u}) {
        std::unique_ptr<opf::abstract_property> value = std::make_unique<opf::long_property>(7);
        EXPECT_FALSE(NBXDatabaseOracle::effectiveStorageProperty(table, other, value)) << other;
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(*opf::value_ref(value.get()).as<opf::long_int>(), 7) << other;
    }
    std::unique_ptr<opf::abstract_property> none;
    EXPECT_TRUE(NBXDatabaseOracle::effectiveStorageProperty(nullptr, pctfree, none));
    EXPECT_EQ(none, nullptr);
}

TEST(OracleStorage, BuiltInPhysicalAttributesByObjectType) {
    oracle_model m;
    opf::object* table = m.make(meta_type::table);
    opf::object* index = m.make(meta_type::index, table);
    opf::object* log = m.make(meta_type::materialized_view_log, table);
    opf::object* log_template = m.make(meta_type::materialized_view_log_template);
    opf::object* index_template = m.make(meta_type::index_template);
    opf::object* cluster = m.make(meta_type::cluster);
    opf::object* table_partition = m.make(meta_type::partition, table);
    opf::object* index_partition = m.make(meta_type::partition, index);
    opf::object* index_subpartition = m.make(meta_type::subpartition, index_partition);
    struct case_row {
        opf::object* o;
        std::uint32_t property;
        std::optional<std::int32_t> expected;
    };
    const case_row cases[] = {
        {table, pctfree, 10},
        {log, pctfree, 60},
        {log_template, pctfree, 60},
        {index, pctfree, 10},
        {table, pctused, 40},
        {log, pctused, 30},
        {log_template, pctused, 30},
        {index, pctused, std::nullopt},
        {index_template, pctused, std::nullopt},
        {table, initrans, 1},
        {index, initrans, 2},
        {index_template, initrans, 2},
        {cluster, initrans, 2},
        {index_partition, initrans, 2},
        {table_partition, initrans, 1},
        // Only a partition directly under an index counts as an index partition.
        {index_subpartition, initrans, 1},
        {table, maxtrans, 255},
        {table, minextents, 1},
        {table, 160, 1},
        {table, 161, 1},
        {table, maxextents, 2147483645},
        {table, pctincrease, 50},
    };
    for (const case_row& c : cases)
        EXPECT_EQ(oracle_model::longValue(c.o, c.property), c.expected)
            << "type " << c.o->type() << " property " << c.property;

    const oracle_model::answer pool = oracle_model::read(table, buffer_pool);
    ASSERT_NE(pool.value, nullptr);
    EXPECT_EQ(*opf::value_ref(pool.value.get()).as<std::string>(), "DEFAULT");
    const oracle_model::answer logs = oracle_model::read(table, logging);
    ASSERT_NE(logs.value, nullptr);
    EXPECT_TRUE(*opf::value_ref(logs.value.get()).as<bool>());
    for (std::uint32_t none : {120u, 121u, 131u, 266u, 403u}) {
        const oracle_model::answer a = oracle_model::read(table, none);
        EXPECT_TRUE(a.handled) << none;
        EXPECT_EQ(a.value, nullptr) << none;
    }
}

TEST(OracleStorage, AnOwnOrInheritedValueStays) {
    oracle_model m;
    opf::object* table_template = m.make(meta_type::table_template);
    m.setLong(table_template, pctfree, 33);
    opf::object* table = m.make(meta_type::table);
    m.setLong(table, pctused, 70);
    m.inheritFrom(table, table_template);
    EXPECT_EQ(oracle_model::longValue(table, pctused), 70);
    EXPECT_EQ(oracle_model::longValue(table, pctfree), 33);

    // A value the object neither holds nor inherits is replaced.
    std::unique_ptr<opf::abstract_property> stray = std::make_unique<opf::long_property>(99);
    EXPECT_TRUE(NBXDatabaseOracle::effectiveStorageProperty(table, initrans, stray));
    EXPECT_EQ(*opf::value_ref(stray.get()).as<opf::long_int>(), 1);
    // One no rule gives stays as it was.
    std::unique_ptr<opf::abstract_property> kept = std::make_unique<opf::long_property>(99);
    EXPECT_TRUE(NBXDatabaseOracle::effectiveStorageProperty(table, 120, kept));
    EXPECT_EQ(*opf::value_ref(kept.get()).as<opf::long_int>(), 99);
}

TEST(OracleStorage, APropertyMarkedNotInheritableTakesOnlyTheBuiltInValue) {
    oracle_model m;
    opf::object* model_default = m.make(meta_type::tablespace, nullptr, "USERS");
    m.setRef(m.root(), model_default_tablespace, model_default);
    opf::object* quiet = m.make(meta_type::tablespace, nullptr, "QUIET");
    m.set<bool>(quiet, logging, false);
    opf::object* table = m.make(meta_type::table);
    m.setRef(table, tablespace, quiet);
    EXPECT_EQ(oracle_model::tablespaceOf(m.make(meta_type::table)), model_default);

    opf::object* marked = m.make(meta_type::table);
    m.setNotInheritable(marked, tablespace);
    EXPECT_EQ(oracle_model::tablespaceOf(marked), nullptr);
    m.setNotInheritable(table, logging);
    const oracle_model::answer a = oracle_model::read(table, logging);
    ASSERT_NE(a.value, nullptr);
    EXPECT_TRUE(*opf::value_ref(a.value.get()).as<bool>()) << "not the tablespace's NOLOGGING";
}

TEST(OracleStorage, PartsLieWhereTheirTableOrIndexLies) {
    oracle_model m;
    opf::object* users = m.make(meta_type::tablespace, nullptr, "USERS");
    opf::object* parts = m.make(meta_type::tablespace, nullptr, "PARTS");
    opf::object* table = m.make(meta_type::table);
    opf::object* partition = m.make(meta_type::partition, table);
    opf::object* subpartition = m.make(meta_type::subpartition, partition);
    opf::object* index = m.make(meta_type::index, table);
    opf::object* index_partition = m.make(meta_type::partition, index);
    m.setRef(partition, tablespace, parts);

    // While the table has no tablespace, a subpartition takes its partition's.
    EXPECT_EQ(oracle_model::tablespaceOf(subpartition), parts);
    EXPECT_EQ(oracle_model::tablespaceOf(index), nullptr);
    // Once the table yields one (here the model's default), that comes first.
    m.setRef(m.root(), model_default_tablespace, users);
    EXPECT_EQ(oracle_model::tablespaceOf(subpartition), users);
    EXPECT_EQ(oracle_model::tablespaceOf(index), users);
    EXPECT_EQ(oracle_model::tablespaceOf(index_partition), users);
    opf::object* indexes = m.make(meta_type::tablespace, nullptr, "INDEXES");
    m.setRef(index, tablespace, indexes);
    EXPECT_EQ(oracle_model::tablespaceOf(index_partition), indexes);
    EXPECT_EQ(oracle_model::tablespaceOf(partition), parts);
}

TEST(OracleStorage, AnIndexOrganizedTableLiesWhereItsPrimaryKeyIndexLies) {
    oracle_model m;
    opf::object* users = m.make(meta_type::tablespace, nullptr, "USERS");
    opf::object* iot_space = m.make(meta_type::tablespace, nullptr, "IOT");
    m.setRef(m.root(), model_default_tablespace, users);
    opf::object* table = m.indexOrganizedTable();
    opf::object* pk_index = m.make(meta_type::index, table);
    m.setPrimaryKeyIndex(table, pk_index);
    opf::object* partition = m.make(meta_type::partition, table);

    EXPECT_EQ(oracle_model::tablespaceOf(table), users) << "the index has none of its own";
    EXPECT_EQ(oracle_model::tablespaceOf(pk_index), users);
    m.setRef(pk_index, tablespace, iot_space);
    EXPECT_EQ(oracle_model::tablespaceOf(table), iot_space);
    EXPECT_EQ(oracle_model::tablespaceOf(partition), iot_space);
    m.set<bool>(table, use_iot_table_properties, true);
    EXPECT_EQ(oracle_model::tablespaceOf(table), users);
    m.set<std::int16_t>(table, organization, 1);
    m.set<bool>(table, use_iot_table_properties, false);
    EXPECT_EQ(oracle_model::tablespaceOf(table), users);
    EXPECT_EQ(oracle_model::tablespaceOf(partition), users);
}

TEST(OracleStorage, ATableInASchemaTakesTheSchemasDefaultTablespace) {
    oracle_model m;
    opf::object* users = m.make(meta_type::tablespace, nullptr, "USERS");
    opf::object* sales_space = m.make(meta_type::tablespace, nullptr, "SALES_DATA");
    m.setRef(m.root(), model_default_tablespace, users);
    opf::object* sales = m.make(meta_type::schema, nullptr, "SALES");
    opf::object* hr = m.make(meta_type::schema, nullptr, "HR");
    m.setRef(sales, tablespace, sales_space);
    for (std::uint32_t type : {meta_type::table, meta_type::materialized_view, meta_type::table_template}) {
        opf::object* in_sales = m.make(type);
        m.setRef(in_sales, schema, sales);
        opf::object* in_hr = m.make(type);
        m.setRef(in_hr, schema, hr);
        EXPECT_EQ(oracle_model::tablespaceOf(in_sales), sales_space) << type;
        EXPECT_EQ(oracle_model::tablespaceOf(in_hr), users) << type;
        EXPECT_EQ(oracle_model::tablespaceOf(m.make(type)), users) << type;
    }
}

TEST(OracleStorage, StorageComesFromTheTablespace) {
    oracle_model m;
    opf::object* quiet = m.make(meta_type::tablespace, nullptr, "QUIET");
    m.set<bool>(quiet, logging, false);
    m.setLong(quiet, minextents, 4);
    m.setLong(quiet, pctfree, 25);
    opf::object* table = m.make(meta_type::table);
    m.setRef(table, tablespace, quiet);
    const oracle_model::answer a = oracle_model::read(table, logging);
    ASSERT_NE(a.value, nullptr);
    EXPECT_FALSE(*opf::value_ref(a.value.get()).as<bool>());
    EXPECT_EQ(oracle_model::longValue(table, minextents), 4);
    // Physical attributes are never the tablespace's.
    EXPECT_EQ(oracle_model::longValue(table, pctfree), 10);

    // In a UNIFORM tablespace extents keep their size and never grow.
    opf::object* uniform = m.make(meta_type::tablespace, nullptr, "UNIFORM");
    m.set<std::int32_t>(uniform, allocation_type, 2);
    m.setLong(uniform, pctincrease, 20);
    opf::object* in_uniform = m.make(meta_type::table);
    m.setRef(in_uniform, tablespace, uniform);
    EXPECT_EQ(oracle_model::longValue(in_uniform, pctincrease), 0);
    // Without a UNIFORM SIZE the extents are blocks of the model's (8192 unless set).
    EXPECT_EQ(oracle_model::sizeValue(in_uniform, initial), 65536);
    m.set<std::int64_t>(uniform, uniform_size, 1048576);
    EXPECT_EQ(oracle_model::sizeValue(in_uniform, initial), 1048576);
    EXPECT_EQ(oracle_model::sizeValue(in_uniform, next), 1048576);
}

TEST(OracleStorage, ExtentSizesAreBlocksOfTheTablespaceOrModel) {
    oracle_model m;
    opf::object* space = m.make(meta_type::tablespace, nullptr, "DATA");
    opf::object* space_template = m.make(meta_type::tablespace_template);
    m.setLong(space, blocksize, 8192);
    m.setLong(space_template, blocksize, 4096);
    opf::object* table = m.make(meta_type::table);
    m.setRef(table, tablespace, space);
    opf::object* loose = m.make(meta_type::table);

    EXPECT_EQ(oracle_model::sizeValue(space, initial), 65536);
    EXPECT_EQ(oracle_model::sizeValue(space, next), 40960);
    EXPECT_EQ(oracle_model::sizeValue(space_template, initial), 32768);
    EXPECT_EQ(oracle_model::sizeValue(table, initial), 65536) << "the tablespace's own extent";
    EXPECT_EQ(oracle_model::sizeValue(loose, initial), 65536) << "the model's block size reads 8192 unless set";
    m.setLong(m.root(), blocksize, 2048);
    EXPECT_EQ(oracle_model::sizeValue(loose, initial), 16384);
    EXPECT_EQ(oracle_model::sizeValue(loose, next), 10240);
}

TEST(OracleStorage, ExtentSizesOfLargeBlocksDoNotWrap) {
    struct case_row {
        std::int32_t blocksize;
        std::optional<std::int64_t> initial, next;
    };
    const case_row cases[] = {
        {268435456, 2147483648, 1342177280},    {1073741824, 8589934592, 5368709120},
        {2147483647, 17179869176, 10737418235}, {0, std::nullopt, std::nullopt},
        {-8192, std::nullopt, std::nullopt},
    };
    for (const case_row& c : cases) {
        oracle_model m;
        opf::object* space = m.make(meta_type::tablespace, nullptr, "BIG");
        m.setLong(space, blocksize, c.blocksize);
        m.setLong(m.root(), blocksize, c.blocksize);
        opf::object* table = m.make(meta_type::table);
        EXPECT_EQ(oracle_model::sizeValue(space, initial), c.initial) << c.blocksize;
        EXPECT_EQ(oracle_model::sizeValue(space, next), c.next) << c.blocksize;
        EXPECT_EQ(oracle_model::sizeValue(table, initial), c.initial) << c.blocksize;
        EXPECT_EQ(oracle_model::sizeValue(table, next), c.next) << c.blocksize;
    }
}

TEST(OracleStorage, PrimaryKeyIndexesThatLeadBackToEachOtherEnd) {
    oracle_model m;
    opf::object* users = m.make(meta_type::tablespace, nullptr, "USERS");
    m.setRef(m.root(), model_default_tablespace, users);
    // Each table's primary key is implemented by an index under the other.
    opf::object* a = m.indexOrganizedTable();
    opf::object* b = m.indexOrganizedTable();
    opf::object* index_a = m.make(meta_type::index, a);
    opf::object* index_b = m.make(meta_type::index, b);
    m.setPrimaryKeyIndex(a, index_b);
    m.setPrimaryKeyIndex(b, index_a);
    opf::object* partition = m.make(meta_type::partition, index_a);

    EXPECT_EQ(oracle_model::tablespaceOf(index_a), users);
    EXPECT_EQ(oracle_model::tablespaceOf(index_b), users);
    EXPECT_EQ(oracle_model::tablespaceOf(partition), users);
    EXPECT_EQ(oracle_model::longValue(partition, minextents), 1);
}

TEST(OracleStorage, TablespacesThatLeadBackToEachOtherEnd) {
    oracle_model m;
    // A damaged model: two tables each named as the other's tablespace, and a
    // third naming itself.
    opf::object* a = m.make(meta_type::table);
    opf::object* b = m.make(meta_type::table);
    opf::object* self = m.make(meta_type::table);
    m.setRef(a, tablespace, b);
    m.setRef(b, tablespace, a);
    m.setRef(self, tablespace, self);
    m.setLong(b, minextents, 3);
    EXPECT_EQ(oracle_model::longValue(a, minextents), 3);
    EXPECT_EQ(oracle_model::longValue(b, minextents), 3);
    EXPECT_EQ(oracle_model::longValue(a, pctincrease), 50);
    EXPECT_EQ(oracle_model::longValue(self, pctincrease), 50);
    const oracle_model::answer logs = oracle_model::read(a, logging);
    ASSERT_NE(logs.value, nullptr);
    EXPECT_TRUE(*opf::value_ref(logs.value.get()).as<bool>());
}

TEST(OracleStorage, ALongChainOfTablespaceReferencesEndsWithAnAnswer) {
    oracle_model m;
    // Far longer than any real chain and than the lookup's nesting bound.
    // (Each new table is given a unique default name among its siblings, a
    // pass over them all, so the chain is not made longer than that allows.)
    constexpr int length = 3000;
    opf::transaction_object t(m.model(), "Chain");
    opf::object* first = opf::framework::instance().create_object(meta_type::table, m.root());
    opf::object* at = first;
    for (int i = 1; i < length; ++i) {
        opf::object* next_table = opf::framework::instance().create_object(meta_type::table, m.root());
        ASSERT_TRUE(at->set_property(tablespace, opf::reference_property(next_table)));
        at = next_table;
    }
    ASSERT_TRUE(at->set_property(minextents, opf::long_property(9)));
    ASSERT_TRUE(t.commit());
    const std::optional<std::int32_t> found = oracle_model::longValue(first, minextents);
    ASSERT_TRUE(found.has_value());
}

TEST(OracleStorage, ClauseTextsAreTheModelsDatabaseScripts) {
    oracle_model m;
    // A new model has its database scripts already; the ones missing are made.
    const auto find_or_make = [&](std::uint32_t type, opf::object* owner, const std::string& name) {
        opf::object* found = opf::child_by_name(owner != nullptr ? owner : m.root(), name, type, true);
        return found != nullptr ? found : m.make(type, owner, name);
    };
    opf::object* scripts = find_or_make(meta_type::script_category, nullptr, "Scripts");
    opf::object* database = find_or_make(meta_type::script_category, scripts, "DATABASE");
    opf::object* oracle = find_or_make(meta_type::script_category, database, NBXDatabase::databaseScriptsFolder(62));
    const opf::meta_object* table_type = opf::framework::instance().meta_model().meta_object(meta_type::table);
    ASSERT_NE(table_type, nullptr);
    opf::object* tables = find_or_make(meta_type::script_category, oracle, NBXDatabase::metaName(62, *table_type));
    opf::object* physical = find_or_make(meta_type::script, tables, "physical attributes");
    m.set<std::string>(physical, script_text, "PCTFREE 10 INITRANS 1");
    find_or_make(meta_type::script, tables, "Segment Attributes");
    // Without a script there is no text: the Storage script of tables (and of
    // the table template a new table inherits from) and the physical
    // attributes script of clusters are taken away.
    const auto remove_script = [&](const opf::meta_object* type, const std::string& name) {
        opf::object* category =
            opf::child_by_name(oracle, NBXDatabase::metaName(62, *type), meta_type::script_category, true);
        opf::object* script =
            category != nullptr ? opf::child_by_name(category, name, meta_type::script, true) : nullptr;
        if (script == nullptr) return;
        opf::transaction_object t(m.model(), "Remove Script");
        EXPECT_TRUE(opf::framework::instance().delete_object(script)) << name;
        EXPECT_TRUE(t.commit());
    };
    remove_script(table_type, "Storage");
    remove_script(opf::framework::instance().meta_model().meta_object(meta_type::table_template), "Storage");
    remove_script(opf::framework::instance().meta_model().meta_object(meta_type::cluster), "Physical Attributes");
    opf::object* table = m.make(meta_type::table);

    const oracle_model::answer text = oracle_model::read(table, physical_attributes);
    ASSERT_NE(text.value, nullptr);
    EXPECT_EQ(*opf::value_ref(text.value.get()).as<std::string>(), "PCTFREE 10 INITRANS 1");
    const oracle_model::answer empty = oracle_model::read(table, segment_attributes);
    ASSERT_NE(empty.value, nullptr);
    EXPECT_EQ(*opf::value_ref(empty.value.get()).as<std::string>(), "");
    EXPECT_EQ(oracle_model::read(table, storage_text).value, nullptr) << "no Storage script";
    EXPECT_EQ(oracle_model::read(m.make(meta_type::cluster), physical_attributes).value, nullptr);
}

TEST(OracleStorage, PhysicalAttributesOwnerPassesOverOverflowStorage) {
    oracle_model m;
    opf::object* table = m.make(meta_type::table);
    opf::object* partition = m.make(meta_type::partition, table);
    opf::object* table_overflow = m.make(meta_type::overflow_storage, table);
    opf::object* partition_overflow = m.make(meta_type::overflow_storage, partition);
    opf::object* clause = m.make(meta_type::dep_segment_attributes, partition_overflow);
    EXPECT_EQ(NBXDatabaseOracle::physicalAttributesOwner(table_overflow), table);
    EXPECT_EQ(NBXDatabaseOracle::physicalAttributesOwner(partition_overflow), partition);
    EXPECT_EQ(NBXDatabaseOracle::physicalAttributesOwner(clause), partition);
    EXPECT_EQ(NBXDatabaseOracle::physicalAttributesOwner(partition), table);
    EXPECT_EQ(NBXDatabaseOracle::physicalAttributesOwner(table), m.root());
    EXPECT_EQ(NBXDatabaseOracle::physicalAttributesOwner(nullptr), nullptr);
}

TEST(OracleStorage, SetPhysicalPropSetsOnlyADifferentValue) {
    oracle_model m;
    opf::object* table = m.make(meta_type::table);
    m.setLong(table, pctfree, 20);
    opf::transaction_object t(m.model(), "Physical");
    const std::uint32_t before = m.model()->history_size();
    bool was_set = true;
    EXPECT_TRUE(NBXDatabaseOracle::setPhysicalProp(table, pctfree, opf::long_property(20), &was_set));
    EXPECT_FALSE(was_set);
    EXPECT_EQ(m.model()->history_size(), before) << "an equal value is not set again";
    EXPECT_TRUE(NBXDatabaseOracle::setPhysicalProp(table, pctfree, opf::long_property(30), &was_set));
    EXPECT_TRUE(was_set);
    EXPECT_EQ(*table->read_property(pctfree).as<opf::long_int>(), 30);
    // A value of another class is never equal, whatever its number.
    EXPECT_TRUE(NBXDatabaseOracle::setPhysicalProp(table, pctused, opf::long_property(40), nullptr));
    EXPECT_TRUE(NBXDatabaseOracle::setPhysicalProp(table, pctused, opf::int_property(40), &was_set));
    EXPECT_TRUE(was_set);
    EXPECT_TRUE(t.commit());
    EXPECT_FALSE(NBXDatabaseOracle::setPhysicalProp(nullptr, pctfree, opf::long_property(1), &was_set));
    EXPECT_FALSE(was_set);
}

}  // namespace
}  // namespace nbx
