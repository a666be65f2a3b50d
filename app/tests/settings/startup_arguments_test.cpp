#include <gtest/gtest.h>

#include "application/model_files.h"
#include "application/startup_arguments.h"

namespace {

using qm::shell::parseStartupArguments;

TEST(StartupArguments, ModelFileAndTemplate) {
    struct Case {
        QStringList arguments;
        QString model;
        QString templatePath;
    };
    const Case cases[] = {
        {{}, "", ""},
        {{"orders.nbx"}, "orders.nbx", ""},
        {{"/template=/t/T.nbx"}, "", "/t/T.nbx"},
        {{"/TEMPLATE=/t/T.nbx"}, "/TEMPLATE=/t/T.nbx", ""},     // not the option: case-sensitive
        {{"/template=a.nbx", "/template=b.nbx"}, "", "b.nbx"},  // a later one replaces an earlier one
        {{"m.xml", "/template=t.nbx"}, "m.xml", "t.nbx"},
        {{"/template="}, "", ""},
        {{"-style", "first.nbx", "second.nbx"}, "first.nbx", ""},
        {{"/template=with space/T.nbx"}, "", "with space/T.nbx"},
    };
    for (const Case& c : cases) {
        const auto parsed = parseStartupArguments(c.arguments);
        EXPECT_EQ(parsed.modelPath, c.model) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(parsed.templatePath, c.templatePath) << c.arguments.join(' ').toStdString();
    }
}

TEST(ModelFilePaths, TitleExtensionAndNewInstanceArguments) {
    EXPECT_EQ(qm::shell::fileTitleOf("/dir/model.nbx"), "model");
    EXPECT_EQ(qm::shell::fileTitleOf("/dir/model.report.xml"), "model.report");
    EXPECT_EQ(qm::shell::fileTitleOf(""), "");
    EXPECT_EQ(qm::shell::changeFileExtension("/dir/model.nbx", ".nbs"), "/dir/model.nbs");
    EXPECT_EQ(qm::shell::changeFileExtension("model.xml", ".nbs"), "model.nbs");
    EXPECT_TRUE(qm::shell::hasModelFileExtension("A.XML"));
    EXPECT_TRUE(qm::shell::hasModelFileExtension("/x/a.nbx"));
    EXPECT_FALSE(qm::shell::hasModelFileExtension("a.txt"));
    EXPECT_FALSE(qm::shell::hasModelFileExtension("nbx"));
    // Each piece its own argument: a path with blanks or quotes reaches the new process whole.
    EXPECT_EQ(qm::shell::newInstanceArguments("/m/a b.nbx", {}), QStringList({"/m/a b.nbx"}));
    EXPECT_EQ(qm::shell::newInstanceArguments("", {"/template=/T/\"x\".nbx"}), QStringList({"/template=/T/\"x\".nbx"}));
}

}  // namespace
