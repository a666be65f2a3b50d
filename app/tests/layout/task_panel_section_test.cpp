// The task panel's section of the frame layout file and the clipboard text
// of one group or item: read back as written; a damaged one is not read.

#include <gtest/gtest.h>

#include "layout/layout_xml.h"
#include "layout/task_panel_section.h"

namespace qm::shell {
namespace {

// The commands the cases know: 33032 and 33064 exist, no others.
bool taskSectionTestCommandExists(int id) { return id == 33032 || id == 33064; }

const TaskPanelContent& taskSectionTestContent() {
    static const TaskPanelContent content{
        {"Links & \"Tools\" <mine>\n", true, false, {{33032, "Validate"}, {33064, ""}, {33032, "Twice"}}},
        {"Empty", false, true, {}},
    };
    return content;
}

TEST(TaskPanelSection, ThePanelReadsBackAsWrittenThroughTheFile) {
    LayoutSection root;
    writeTaskPanelSection(taskSectionTestContent(), root.sectionToWrite("TaskPanel"));
    LayoutSection read;
    ASSERT_TRUE(readLayoutSectionText(layoutSectionText(root), read));
    ASSERT_NE(read.section("TaskPanel"), nullptr);
    const std::optional<TaskPanelContent> content =
        readTaskPanelSection(*read.section("TaskPanel"), taskSectionTestCommandExists);
    ASSERT_TRUE(content.has_value());
    EXPECT_EQ(*content, taskSectionTestContent());

    const std::optional<TaskPanelContent> none =
        readTaskPanelSection(LayoutSection("TaskPanel"), taskSectionTestCommandExists);
    ASSERT_TRUE(none.has_value()) << "a panel without groups is a panel";
    EXPECT_TRUE(none->empty());
}

TEST(TaskPanelSection, ADamagedSectionIsNotRead) {
    const char* damaged[] = {
        R"(<TaskPanel><Group Caption="A"><Item Caption="no id"/></Group></TaskPanel>)",
        R"(<TaskPanel><Group Caption="A"><Item Id="abc" Caption="x"/></Group></TaskPanel>)",
        R"(<TaskPanel><Group Caption="A"><Item Id="99999" Caption="no such command"/></Group></TaskPanel>)",
        R"(<TaskPanel><Group Caption="A"><Item Id="33032"/></Group></TaskPanel>)",
        R"(<TaskPanel><Group><Item Id="33032" Caption="no group caption"/></Group></TaskPanel>)",
        R"(<TaskPanel><Tab Caption="A"/></TaskPanel>)",
        R"(<TaskPanel><Group Caption="A"><Item Id="33032" Caption="x"><Item Id="33032" Caption="y"/></Item></Group></TaskPanel>)",
        R"(<TaskPanel><Group Caption="A"><Folder/></Group></TaskPanel>)",
    };
    for (const char* text : damaged) {
        LayoutSection section;
        ASSERT_TRUE(readLayoutSectionText(text, section)) << text;
        EXPECT_FALSE(readTaskPanelSection(section, taskSectionTestCommandExists).has_value()) << text;
    }
}

TEST(TaskPanelSection, AGroupOrAnItemReadsBackFromItsClipboardText) {
    const TaskPanelGroup& group = taskSectionTestContent().front();
    const std::optional<TaskPanelEntry> readGroup =
        readTaskPanelEntryText(taskPanelEntryText(group), taskSectionTestCommandExists);
    ASSERT_TRUE(readGroup.has_value());
    EXPECT_EQ(std::get<TaskPanelGroup>(*readGroup), group);
    const std::optional<TaskPanelEntry> readItem =
        readTaskPanelEntryText(taskPanelEntryText(group.items[0]), taskSectionTestCommandExists);
    ASSERT_TRUE(readItem.has_value());
    EXPECT_EQ(std::get<TaskPanelItem>(*readItem), group.items[0]);

    for (const char* text : {"", "<Item Id=\"33032\"", "<Item Id=\"1\" Caption=\"x\"/>", "<TaskPanel/>",
                             "<Group Caption=\"A\"><Item/></Group>"})
        EXPECT_FALSE(readTaskPanelEntryText(text, taskSectionTestCommandExists).has_value()) << text;
}

}  // namespace
}  // namespace qm::shell
