// The DB2 for z/OS front end's exports, its script table and its generator's
// rules.

#include <gtest/gtest.h>

#include <boost/shared_ptr.hpp>
#include <memory>
#include <string>

#include "db2_zos_parser.h"
#include "dbf/base_schema_generation.h"
#include "dbf/database_scripts_impl.h"
#include "dbf/parser.h"
#include "dbf/schema_generation.h"
#include "dbf/sg_context_impl.h"
#include "fake_change.h"
#include "nbx/database_interfaces.h"
#include "nbx/meta_type_ids.h"
#include "opf/delta.h"
#include "plugin_library.h"
#include "plugin_test_model.h"

namespace {

namespace type = nbx::meta_type;

const std::string zos_plugin_path = std::string(QM_PLUGIN_FOLDER) + "/FE_DB2zOS.so";

TEST(Db2ZosExports, ServeTheZosKindsAndNoOther) {
    // The keys take their type names from the meta model a model sets up.
    plugin_test::plugin_model m(230, QM_PLUGIN_FOLDER);
    plugin_test::plugin_library library(zos_plugin_path);
    ASSERT_TRUE(library.complete());
    for (std::int32_t kind : {0, 6, 210, 212, 252, 347, 361}) {
        boost::shared_ptr<dbf::parser> parser;
        library.parser_instance(kind, &parser);
        EXPECT_FALSE(parser) << kind;
        EXPECT_EQ(library.sg_database_instance(kind), nullptr) << kind;
        boost::shared_ptr<dbf::database_scripts> scripts;
        library.database_script_instance(kind, &scripts);
        EXPECT_FALSE(scripts) << kind;
    }
    for (std::int32_t kind : {228, 229, 230}) {
        boost::shared_ptr<dbf::parser> parser;
        library.parser_instance(kind, &parser);
        ASSERT_TRUE(parser) << kind;
        EXPECT_EQ(parser->database_type(), static_cast<unsigned>(kind));
        std::unique_ptr<dbf::schema_generation> generation(library.sg_database_instance(kind));
        ASSERT_NE(generation, nullptr);
        EXPECT_EQ(generation->database_type(), static_cast<unsigned>(kind));
    }
}

TEST(Db2ZosParser, TriggerAndRoutineTextsAreNotRead) {
    dbf::db2_zos_parser parser(230);
    std::string text = "CREATE TRIGGER T AFTER INSERT ON X FOR EACH ROW MODE DB2SQL BEGIN ATOMIC END";
    EXPECT_FALSE(parser.parse_trigger_text(nullptr, text));
    EXPECT_FALSE(parser.parse_routine_text(nullptr, text, type::function));
}

TEST(Db2ZosScriptTable, TheTableKeysEveryScriptOfTheFamilyUnderTheDb2Folder) {
    // The keys take their type names from the meta model a model sets up.
    plugin_test::plugin_model m(230, QM_PLUGIN_FOLDER);
    plugin_test::plugin_library library(zos_plugin_path);
    boost::shared_ptr<dbf::database_scripts> scripts;
    library.database_script_instance(230, &scripts);
    const auto* impl = dynamic_cast<const dbf::database_scripts_impl*>(scripts.get());
    ASSERT_NE(impl, nullptr);
    const std::map<std::string, int>& table = impl->script_table();
    // The family's 84 keys, and the alter and drop scripts of sequences.
    EXPECT_EQ(table.size(), 86U);
    const std::pair<const char*, int> rows[] = {
        {"Scripts\\Database\\DB2\\Table\\Create Script.vbs", 101},
        {"Scripts\\Database\\DB2\\Table Space\\Create Script.vbs", 108},
        {"Scripts\\Database\\DB2\\Database\\Alter Script.vbs", 218},
        {"Scripts\\Database\\DB2\\Storage Group\\Create Script.vbs", 134},
        {"Scripts\\Database\\DB2\\Partition\\Physical Properties.vbs", 517},
        {"Scripts\\Database\\DB2\\Param\\Create Script.vbs", 133},
        {"Scripts\\Database\\DB2\\Alias\\Create Script.vbs", 132},
        {"Scripts\\Database\\DB2\\Schema\\Create Script.vbs", 130},
        {"Scripts\\Database\\DB2\\Sequence\\Alter Script.vbs", 208},
        {"Convert Property.vbs", 515},
    };
    for (const auto& [key, id] : rows) {
        ASSERT_EQ(table.count(key), 1U) << key;
        EXPECT_EQ(table.at(key), id) << key;
    }
}

// A generation context that keeps what the run reports.
class zos_recording_context : public dbf::sg_context_impl {
public:
    using dbf::sg_context_impl::sg_context_impl;
    void write_warning(const std::string& text) override { warnings += text; }
    std::string warnings;
};

class Db2ZosRules : public ::testing::Test {
protected:
    std::unique_ptr<dbf::base_schema_generation> generator(dbf::sg_context_impl& context) {
        dbf::schema_generation* made = nullptr;
        EXPECT_TRUE(nbx::NBXDBFInterfaces::loadDBSchemaGenerationInterface(230, made));
        std::unique_ptr<dbf::base_schema_generation> generation(dynamic_cast<dbf::base_schema_generation*>(made));
        EXPECT_NE(generation, nullptr);
        if (generation != nullptr) generation->set_context(&context);
        return generation;
    }

    plugin_test::plugin_model m{230, QM_PLUGIN_FOLDER};
};

TEST_F(Db2ZosRules, TypeListsOfForwardAndAlterScripts) {
    const std::vector<std::uint32_t> forward = {238, 236, 37, 9, 55, 36, 6, 14, 75, 8, 249, 17, 18, 13};
    zos_recording_context forward_context(&m.model(), nullptr, false);
    EXPECT_EQ(generator(forward_context)->object_types(), forward);
    std::vector<std::uint32_t> alter = forward;
    alter.insert(alter.end(), {57, 7, 47, 206, 46, 65, 11, 25, 12, 66});
    zos_recording_context alter_context(&m.model(), nullptr, true);
    EXPECT_EQ(generator(alter_context)->object_types(), alter);
}

TEST_F(Db2ZosRules, ChangesWithoutASafeStatementAreReported) {
    opf::object* space = m.create(type::tablespace, nullptr, "TSA");
    opf::object* table = m.create(type::table, nullptr, "T");
    opf::object* column = m.column(table, "C", "INTEGER");
    m.commit();
    zos_recording_context context(&m.model(), nullptr, true);
    auto generation = generator(context);
    plugin_test::fake_change renamed_space(opf::detail_kind::modified, type::tablespace, space->id());
    renamed_space.changed_ = {1};
    plugin_test::fake_change nullability(opf::detail_kind::modified, type::column, column->id());
    nullability.changed_ = {38};
    plugin_test::fake_change member(opf::detail_kind::modified, type::index_member, column->id());
    EXPECT_TRUE(generation->is_valid_delta(&renamed_space));
    EXPECT_TRUE(generation->is_valid_delta(&nullability));
    EXPECT_FALSE(generation->is_valid_delta(&member));
    EXPECT_EQ(context.warnings,
              "Table space changed: DB2 for z/OS cannot rename a table space, and dropping it drops its tables; the "
              "script keeps it under its old name\n"
              "Column changed: DB2 for z/OS cannot change whether a column takes NULL in place; the script leaves it "
              "as it is\n");
}

}  // namespace
