// The factory binders: true only with a usable object in hand, which the
// plug-in made for the kind asked about; false with `out` untouched otherwise.

#include "plugins/factory_binders.h"

#include <gtest/gtest.h>

#include <boost/weak_ptr.hpp>
#include <memory>

#include "nbx/database_interfaces.h"
#include "plugin_fixture.h"
#include "test_dbf_types.h"

namespace {

using nbx_test::PluginFolder;
namespace plugins = nbx::plugins;

TEST_F(PluginFolder, ParserAndScriptsAreSharedObjectsOfTheFamilysPlugin) {
    boost::shared_ptr<dbf::parser> parser;
    ASSERT_TRUE(plugins::bindParser(loader, 361, parser));
    ASSERT_TRUE(parser);
    EXPECT_EQ(dbf::made(*parser).kind(), 361);

    boost::shared_ptr<dbf::database_scripts> scripts;
    ASSERT_TRUE(plugins::bindScripts(loader, 216, scripts));
    ASSERT_TRUE(scripts);
    EXPECT_EQ(dbf::made(*scripts).kind(), 216);
    EXPECT_EQ(dbf::made(*scripts).module(), dbf::made(*parser).module());
    EXPECT_TRUE(messages().empty());
}

TEST_F(PluginFolder, ASharedObjectReplacesWhatTheOutArgumentHeld) {
    boost::shared_ptr<dbf::parser> parser;
    ASSERT_TRUE(plugins::bindParser(loader, 216, parser));
    const boost::weak_ptr<dbf::parser> first = parser;
    ASSERT_TRUE(plugins::bindParser(loader, 306, parser));
    EXPECT_EQ(dbf::made(*parser).kind(), 306);
    EXPECT_TRUE(first.expired());
}

TEST_F(PluginFolder, TheSchemaGenerationObjectBelongsToTheCaller) {
    dbf::schema_generation* generation = nullptr;
    ASSERT_TRUE(plugins::bindSchemaGeneration(loader, 351, generation));
    std::unique_ptr<dbf::schema_generation> owned(generation);
    ASSERT_NE(owned, nullptr);
    EXPECT_EQ(dbf::made(*owned).kind(), 351);
}

TEST_F(PluginFolder, AKindThePluginDoesNotServeGivesFalseAndLeavesOutAlone) {
    // The SQL Server plug-in loads for the Compact kinds but serves none of them.
    auto* sentinel = reinterpret_cast<dbf::schema_generation*>(&loader);
    dbf::schema_generation* generation = sentinel;
    EXPECT_FALSE(plugins::bindSchemaGeneration(loader, 254, generation));
    EXPECT_EQ(generation, sentinel);

    boost::shared_ptr<dbf::parser> parser;
    ASSERT_TRUE(plugins::bindParser(loader, 306, parser));
    const boost::shared_ptr<dbf::parser> held = parser;
    EXPECT_FALSE(plugins::bindParser(loader, 253, parser));
    EXPECT_EQ(parser, held);

    boost::shared_ptr<dbf::database_scripts> scripts;
    EXPECT_FALSE(plugins::bindScripts(loader, 254, scripts));
    EXPECT_FALSE(scripts);
    EXPECT_TRUE(messages().empty());
}

TEST_F(PluginFolder, APluginWithoutTheExportsGivesFalseWithoutAMessage) {
    boost::shared_ptr<dbf::parser> parser;
    dbf::schema_generation* generation = nullptr;
    EXPECT_FALSE(plugins::bindParser(loader, 252, parser));
    EXPECT_FALSE(plugins::bindSchemaGeneration(loader, 347, generation));
    EXPECT_FALSE(parser);
    EXPECT_EQ(generation, nullptr);
    EXPECT_TRUE(messages().empty());
}

TEST_F(PluginFolder, AMissingPluginIsReportedOnceAcrossEveryBinder) {
    boost::shared_ptr<dbf::parser> parser;
    boost::shared_ptr<dbf::database_scripts> scripts;
    dbf::schema_generation* generation = nullptr;
    EXPECT_FALSE(plugins::bindParser(loader, 166, parser));
    EXPECT_FALSE(plugins::bindScripts(loader, 305, scripts));
    EXPECT_FALSE(plugins::bindSchemaGeneration(loader, 357, generation));
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages().front(), "Unable to load library - FE_MySQL, 2");
}

TEST_F(PluginFolder, KindsWithoutTheLibraryGiveFalseWithoutAMessage) {
    dbf::database* connection = nullptr;
    dbf::reverse_engineer* engineer = nullptr;
    dbf::schema_generation* generation = nullptr;
    EXPECT_FALSE(plugins::bindConnect(loader, 321, connection));
    EXPECT_FALSE(plugins::bindReverseEngineer(loader, 322, nullptr, engineer));
    EXPECT_FALSE(plugins::bindSchemaGeneration(loader, 34, generation));
    EXPECT_EQ(connection, nullptr);
    EXPECT_EQ(engineer, nullptr);
    EXPECT_EQ(generation, nullptr);
    EXPECT_TRUE(messages().empty());
}

TEST_F(PluginFolder, ODBCConnectsThroughItsBridgeAndReadsBackThroughItsReverseEngineer) {
    dbf::database* connection = nullptr;
    ASSERT_TRUE(plugins::bindConnect(loader, 168, connection));
    std::unique_ptr<dbf::database> owned_connection(connection);
    EXPECT_EQ(owned_connection->kind(), 168);

    dbf::reverse_engineer* engineer = nullptr;
    ASSERT_TRUE(plugins::bindReverseEngineer(loader, 168, connection, engineer));
    std::unique_ptr<dbf::reverse_engineer> owned_engineer(engineer);
    EXPECT_EQ(owned_engineer->connection(), connection);
    EXPECT_NE(owned_engineer->module(), owned_connection->module());
}

TEST_F(PluginFolder, OtherFamiliesConnectThroughTheirReverseEngineeringLibrary) {
    dbf::database* connection = nullptr;
    ASSERT_TRUE(plugins::bindConnect(loader, 355, connection));
    std::unique_ptr<dbf::database> owned_connection(connection);

    dbf::reverse_engineer* engineer = nullptr;
    ASSERT_TRUE(plugins::bindReverseEngineer(loader, 355, connection, engineer));
    std::unique_ptr<dbf::reverse_engineer> owned_engineer(engineer);
    EXPECT_EQ(owned_engineer->module(), owned_connection->module());
}

// The program's own loader, as the rest of the system reaches it. This is the
// one test of the process-wide state; the others work on loaders of their own.
TEST(ProgramBinders, LoadFromTheFolderTheProgramSet) {
    nbx_test::reported_messages().clear();
    nbx::NBXDBFInterfaces::setMessageCallback(&nbx_test::record_message);
    EXPECT_FALSE(nbx::NBXDBFInterfaces::setPluginFolder("relative/plugins"));
    ASSERT_TRUE(nbx::NBXDBFInterfaces::setPluginFolder(QM_TEST_PLUGIN_FOLDER));

    boost::shared_ptr<dbf::parser> parser;
    ASSERT_TRUE(nbx::NBXDBFInterfaces::loadDBParserInterface(353, parser));
    EXPECT_EQ(dbf::made(*parser).kind(), 353);
    boost::shared_ptr<dbf::database_scripts> scripts;
    EXPECT_TRUE(nbx::NBXDBFInterfaces::loadDBScriptsInterface(353, scripts));
    dbf::schema_generation* generation = nullptr;
    ASSERT_TRUE(nbx::NBXDBFInterfaces::loadDBSchemaGenerationInterface(353, generation));
    delete generation;
    dbf::database* connection = nullptr;
    ASSERT_TRUE(nbx::NBXDBFInterfaces::loadDBConnectInterface(168, connection));
    dbf::reverse_engineer* engineer = nullptr;
    EXPECT_TRUE(nbx::NBXDBFInterfaces::loadDBReverseEngineerInterface(168, connection, engineer));
    delete engineer;
    delete connection;

    EXPECT_FALSE(nbx::NBXDBFInterfaces::loadDBParserInterface(62, parser));
    EXPECT_FALSE(nbx::NBXDBFInterfaces::loadDBParserInterface(359, parser));
    EXPECT_EQ(dbf::made(*parser).kind(), 353);
    EXPECT_EQ(nbx_test::reported_messages(), std::vector<std::string>{"Unable to load library - FE_Oracle, 8"});
    nbx::NBXDBFInterfaces::setMessageCallback(nullptr);
}

}  // namespace
