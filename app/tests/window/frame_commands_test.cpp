#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QStandardPaths>

#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "support/window_fixture.h"

namespace qm::shell::testing {
namespace {

class FrameCommandsTest : public WindowTest {};

TEST_F(FrameCommandsTest, TheMasterScriptsGoIntoTheUsersScriptsFolder) {
    start({examplePath("orders-postgresql.nbx")});
    ASSERT_TRUE(frame().commands().isEnabled(command::writeMasterScripts));
    ASSERT_TRUE(frame().commands().run(command::writeMasterScripts));
    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
    const QString scripts = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/Scripts";
    EXPECT_TRUE(QFile::exists(scripts + "/GlobalNamespace.vbs"));
    QStringList written;
    for (QDirIterator it(scripts + "/Database", QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        written << it.next();
    EXPECT_FALSE(written.isEmpty()) << "the database's own scripts";
    for (const QString& file : written) EXPECT_TRUE(file.endsWith(".vbs")) << file.toStdString();

    ASSERT_TRUE(frame().commands().run(command::fileClose));
    EXPECT_FALSE(frame().commands().isEnabled(command::writeMasterScripts)) << "no model, no database";
}

}  // namespace
}  // namespace qm::shell::testing
