// Tablespaces, their datafiles and logfile groups belong to a storage engine
// that the MariaDB server of the tests does not have (it refuses them), so
// their texts are kept as a golden file, reviewed line by line.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "nbx/meta_type_ids.h"
#include "opf/object.h"
#include "plugin_test_model.h"

namespace {

namespace type = nbx::meta_type;

std::string mysql_storage_golden(const char* name) {
    std::ifstream in(std::string(QM_GOLDEN_FOLDER) + "/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(MysqlStorageGolden, TablespacesDatafilesAndLogfileGroupsWriteTheirGoldenText) {
    plugin_test::plugin_model m{357, QM_PLUGIN_FOLDER};
    m.set_option("Generate Headers", true);
    opf::object* group = m.create(type::logfile_group, nullptr, "LG_MAIN");
    m.set_text(group, "UNDOFILE", "undo_1.log");
    m.set_int(group, "INITIAL_SIZE", 16777216);
    m.set_int(group, "UNDO_BUFFER_SIZE", 2097152);
    m.set_int(group, "Engine", 10);  // NDBCLUSTER
    opf::object* space = m.create(type::tablespace, nullptr, "TS_DATA");
    m.set_reference(space, "LOGFILE GROUP", group);
    m.set_int(space, "EXTENT_SIZE", 1048576);
    m.set_int(space, "Engine", 10);
    opf::object* first = m.create(type::datafile, space, "data_1.dat");
    m.set_int(first, "SIZE", 33554432);
    m.create(type::datafile, space, "it's_2.dat");
    opf::object* bare = m.create(type::tablespace, nullptr, "TS_BARE");
    m.commit();
    std::string text = "-- logfile group\n" + m.evaluate(group, "Create Script") + "-- tablespace\n" +
                       m.evaluate(space, "Create Script") + "-- tablespace without a datafile\n" +
                       m.evaluate(bare, "Create Script") + "-- tablespace drop\n" + m.evaluate(space, "Drop Script") +
                       "-- logfile group drop\n" + m.evaluate(group, "Drop Script");
    m.begin_span();
    m.set_text(space, "Name", "TS_MAIN");
    m.end_span();
    text += "-- tablespace rename\n" + m.alter_of(space);
    m.begin_span();
    m.set_int(space, "EXTENT_SIZE", 2097152);
    m.end_span();
    text += "-- tablespace extent size (nothing)\n" + m.alter_of(space);
    EXPECT_EQ(text, mysql_storage_golden("storage_objects.sql")) << text;
}

}  // namespace
