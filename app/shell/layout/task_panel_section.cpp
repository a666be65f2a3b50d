#include "layout/task_panel_section.h"

#include "layout/layout_xml.h"

namespace qm::shell {
namespace {

void writeTaskPanelItem(const TaskPanelItem& item, LayoutSection& element) {
    element.setInteger("Id", item.id);
    element.setText("Caption", item.caption);
}

void writeTaskPanelGroup(const TaskPanelGroup& group, LayoutSection& element) {
    element.setText("Caption", group.caption);
    element.setBoolean("Expanded", group.expanded);
    element.setBoolean("ListView", group.listView);
    for (const TaskPanelItem& item : group.items) writeTaskPanelItem(item, element.addSection("Item"));
}

std::optional<TaskPanelItem> readTaskPanelItem(const LayoutSection& element, const CommandExists& exists) {
    bool isNumber = false;
    const int id = element.text("Id").toInt(&isNumber);
    if (!isNumber || !exists(id) || !element.has("Caption") || !element.sections().empty()) return std::nullopt;
    return TaskPanelItem{id, element.text("Caption")};
}

std::optional<TaskPanelGroup> readTaskPanelGroup(const LayoutSection& element, const CommandExists& exists) {
    if (!element.has("Caption")) return std::nullopt;
    TaskPanelGroup group{
        element.text("Caption"), element.boolean("Expanded", false), element.boolean("ListView", true), {}};
    group.items.reserve(element.sections().size());
    for (const LayoutSection& child : element.sections()) {
        if (child.name() != "Item") return std::nullopt;
        std::optional<TaskPanelItem> item = readTaskPanelItem(child, exists);
        if (!item) return std::nullopt;
        group.items.push_back(std::move(*item));
    }
    return group;
}

}  // namespace

void writeTaskPanelSection(const TaskPanelContent& content, LayoutSection& section) {
    for (const TaskPanelGroup& group : content) writeTaskPanelGroup(group, section.addSection("Group"));
}

std::optional<TaskPanelContent> readTaskPanelSection(const LayoutSection& section, const CommandExists& exists) {
    TaskPanelContent content;
    content.reserve(section.sections().size());
    for (const LayoutSection& child : section.sections()) {
        if (child.name() != "Group") return std::nullopt;
        std::optional<TaskPanelGroup> group = readTaskPanelGroup(child, exists);
        if (!group) return std::nullopt;
        content.push_back(std::move(*group));
    }
    return content;
}

QByteArray taskPanelEntryText(const TaskPanelEntry& entry) {
    if (const auto* group = std::get_if<TaskPanelGroup>(&entry)) {
        LayoutSection element("Group");
        writeTaskPanelGroup(*group, element);
        return layoutSectionText(element);
    }
    LayoutSection element("Item");
    writeTaskPanelItem(std::get<TaskPanelItem>(entry), element);
    return layoutSectionText(element);
}

std::optional<TaskPanelEntry> readTaskPanelEntryText(const QByteArray& text, const CommandExists& exists) {
    LayoutSection element;
    if (!readLayoutSectionText(text, element)) return std::nullopt;
    if (element.name() == "Group") {
        if (std::optional<TaskPanelGroup> group = readTaskPanelGroup(element, exists)) return TaskPanelEntry(*group);
    } else if (element.name() == "Item") {
        if (std::optional<TaskPanelItem> item = readTaskPanelItem(element, exists)) return TaskPanelEntry(*item);
    }
    return std::nullopt;
}

}  // namespace qm::shell
