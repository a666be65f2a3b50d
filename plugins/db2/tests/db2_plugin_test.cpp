// The DB2 front end's exports, its script tables and its generator's rules.

#include <gtest/gtest.h>

#include <boost/shared_ptr.hpp>
#include <memory>
#include <string>

#include "db2_parser.h"
#include "db2_scripts.h"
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

const std::string db2_plugin_path = std::string(QM_PLUGIN_FOLDER) + "/FE_DB2.so";

TEST(Db2Exports, ServeTheDb2KindsAndNoOther) {
    // The keys take their type names from the meta model a model sets up.
    plugin_test::plugin_model m(252, QM_PLUGIN_FOLDER);
    plugin_test::plugin_library library(db2_plugin_path);
    ASSERT_TRUE(library.complete());
    for (std::int32_t kind : {0, 6, 228, 229, 230, 361}) {
        boost::shared_ptr<dbf::parser> parser;
        library.parser_instance(kind, &parser);
        EXPECT_FALSE(parser) << kind;
        EXPECT_EQ(library.sg_database_instance(kind), nullptr) << kind;
        boost::shared_ptr<dbf::database_scripts> scripts;
        library.database_script_instance(kind, &scripts);
        EXPECT_FALSE(scripts) << kind;
    }
    for (std::int32_t kind : {210, 211, 212, 213, 252, 347}) {
        boost::shared_ptr<dbf::parser> parser;
        library.parser_instance(kind, &parser);
        ASSERT_TRUE(parser) << kind;
        EXPECT_EQ(parser->database_type(), static_cast<unsigned>(kind));
        EXPECT_TRUE(parser->option_flag());
        EXPECT_EQ(parser->option_text(), "");
        std::unique_ptr<dbf::schema_generation> first(library.sg_database_instance(kind));
        std::unique_ptr<dbf::schema_generation> second(library.sg_database_instance(kind));
        ASSERT_NE(first, nullptr);
        EXPECT_NE(first.get(), second.get());
        EXPECT_EQ(first->database_type(), static_cast<unsigned>(kind));
    }
}

TEST(Db2Exports, KindsBefore95TakeTheOlderTypeScript) {
    // The keys take their type names from the meta model a model sets up.
    plugin_test::plugin_model m(252, QM_PLUGIN_FOLDER);
    plugin_test::plugin_library library(db2_plugin_path);
    ASSERT_TRUE(library.complete());
    const std::string type_key = "Scripts\\Database\\DB2\\Type\\Create Script.vbs";
    boost::shared_ptr<dbf::database_scripts> older;
    boost::shared_ptr<dbf::database_scripts> newer;
    library.database_script_instance(212, &older);
    library.database_script_instance(252, &newer);
    ASSERT_TRUE(older && newer);
    const auto* older_impl = dynamic_cast<const dbf::database_scripts_impl*>(older.get());
    const auto* newer_impl = dynamic_cast<const dbf::database_scripts_impl*>(newer.get());
    ASSERT_TRUE(older_impl != nullptr && newer_impl != nullptr);
    EXPECT_EQ(older_impl->script_table().at(type_key), 131);
    EXPECT_EQ(newer_impl->script_table().at(type_key), 112);
    // Every other key agrees.
    auto older_table = older_impl->script_table();
    auto newer_table = newer_impl->script_table();
    older_table.erase(type_key);
    newer_table.erase(type_key);
    EXPECT_EQ(older_table, newer_table);
}

TEST(Db2ScriptTable, TheTableKeysEveryScriptOfTheFamily) {
    // The keys take their type names from the meta model a model sets up.
    plugin_test::plugin_model m(252, QM_PLUGIN_FOLDER);
    plugin_test::plugin_library library(db2_plugin_path);
    boost::shared_ptr<dbf::database_scripts> scripts;
    library.database_script_instance(252, &scripts);
    const auto* impl = dynamic_cast<const dbf::database_scripts_impl*>(scripts.get());
    ASSERT_NE(impl, nullptr);
    const std::map<std::string, int>& table = impl->script_table();
    // The family's 74 keys, and the alter and drop scripts of sequences.
    EXPECT_EQ(table.size(), 76U);
    const std::pair<const char*, int> rows[] = {
        {"Scripts\\Database\\DB2\\Table\\Create Script.vbs", 101},
        {"Scripts\\Database\\DB2\\Table\\Insert Data Script.vbs", 503},
        {"Scripts\\Database\\DB2\\Column\\Options Script.vbs", 516},
        {"Scripts\\Database\\DB2\\Relation\\Drop Script.vbs", 305},
        {"Scripts\\Database\\DB2\\Relation\\Auto Rename Migrating Column.vbs", 0},
        {"Scripts\\Database\\DB2\\Key Constraint\\Details Script.vbs", 401},
        {"Scripts\\Database\\DB2\\Function\\Create Script.vbs", 127},
        {"Scripts\\Database\\DB2\\Sequence\\Create Script.vbs", 109},
        {"Scripts\\Database\\DB2\\Sequence\\Alter Script.vbs", 208},
        {"Scripts\\Database\\DB2\\Tablespace\\Alter Script.vbs", 207},
        {"Convert Property.vbs", 515},
    };
    for (const auto& [key, id] : rows) {
        ASSERT_EQ(table.count(key), 1U) << key;
        EXPECT_EQ(table.at(key), id) << key;
    }
}

// A generation context that keeps what the run reports.
class db2_recording_context : public dbf::sg_context_impl {
public:
    using dbf::sg_context_impl::sg_context_impl;
    void write_warning(const std::string& text) override { warnings += text; }
    std::string warnings;
};

class Db2Rules : public ::testing::Test {
protected:
    std::unique_ptr<dbf::base_schema_generation> generator(dbf::sg_context_impl& context) {
        dbf::schema_generation* made = nullptr;
        EXPECT_TRUE(nbx::NBXDBFInterfaces::loadDBSchemaGenerationInterface(252, made));
        std::unique_ptr<dbf::base_schema_generation> generation(dynamic_cast<dbf::base_schema_generation*>(made));
        EXPECT_NE(generation, nullptr);
        if (generation != nullptr) generation->set_context(&context);
        return generation;
    }

    plugin_test::plugin_model m{252, QM_PLUGIN_FOLDER};
};

TEST_F(Db2Rules, TypeListsOfForwardAndAlterScripts) {
    const std::vector<std::uint32_t> forward = {37, 9, 55, 36, 6, 14, 75, 8, 17, 18, 13};
    db2_recording_context forward_context(&m.model(), nullptr, false);
    auto forward_generation = generator(forward_context);
    EXPECT_EQ(forward_generation->object_types(), forward);
    std::vector<std::uint32_t> alter = forward;
    // Dimensions (219) and key sequences (220) are looked at for the table
    // they make build again.
    alter.insert(alter.end(),
                 {57, 7, 47, 206, 46, 65, 11, 25, 12, 66, 219, 220, 69, 70, 71, 72, 42, 43, 330, 331, 332});
    db2_recording_context alter_context(&m.model(), nullptr, true);
    EXPECT_EQ(generator(alter_context)->object_types(), alter);
    // Kept for the generator's life, whatever context comes next.
    forward_generation->set_context(&alter_context);
    EXPECT_EQ(forward_generation->object_types(), forward);
}

TEST_F(Db2Rules, MemberChangesGoWithTheirIndexOrRelation) {
    db2_recording_context context(&m.model(), nullptr, true);
    auto generation = generator(context);
    for (int kind : {opf::detail_kind::modified, opf::detail_kind::deleted})
        for (std::uint32_t member_type : {type::member, type::index_member}) {
            plugin_test::fake_change change(kind, member_type, 1);
            change.changed_ = {1003};  // Sort Order
            EXPECT_FALSE(generation->is_valid_delta(&change)) << kind << " " << member_type;
        }
    EXPECT_FALSE(generation->is_valid_delta(nullptr));
}

TEST_F(Db2Rules, ARenamedSequenceIsReportedOnce) {
    opf::object* sequence = m.create(type::sequence, nullptr, "SEQ_A");
    m.commit();
    db2_recording_context context(&m.model(), nullptr, true);
    auto generation = generator(context);
    plugin_test::fake_change renamed(opf::detail_kind::modified, type::sequence, sequence->id());
    renamed.changed_ = {1};
    EXPECT_TRUE(generation->is_valid_delta(&renamed));
    EXPECT_TRUE(generation->is_valid_delta(&renamed));
    EXPECT_EQ(context.warnings,
              "Sequence changed: DB2 cannot rename a sequence, and dropping and creating it would restart its "
              "numbers; the script keeps the sequence under its old name (rename it by hand)\n");
    plugin_test::fake_change restarted(opf::detail_kind::modified, type::sequence, sequence->id());
    restarted.changed_ = {142};  // Start With
    db2_recording_context other(&m.model(), nullptr, true);
    auto second = generator(other);
    EXPECT_TRUE(second->is_valid_delta(&restarted));
    EXPECT_EQ(other.warnings, "");
}

}  // namespace
