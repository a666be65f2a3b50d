#pragma once
// The task panel in the frame layout file: the section "TaskPanel" holds a
// "Group" element per group (its "Caption", "Expanded" and "ListView") with
// an "Item" element per item (its command "Id" and its "Caption"). The
// clipboard carries one group or item of the panel as the same element.
//
// A section that names a command the program lacks, or lacks a value, or
// holds an element of another name, is damaged: it is not read at all.

#include <QByteArray>
#include <functional>
#include <optional>
#include <variant>

#include "frame/task_panel_content.h"

namespace qm::shell {

class LayoutSection;

// Whether a command of that id exists.
using CommandExists = std::function<bool(int id)>;

void writeTaskPanelSection(const TaskPanelContent& content, LayoutSection& section);
// The panel the section holds; nothing when it is damaged.
std::optional<TaskPanelContent> readTaskPanelSection(const LayoutSection& section, const CommandExists& exists);

// One group or item of the panel as the text the clipboard carries, and
// read back (nothing when the text is no such entry).
using TaskPanelEntry = std::variant<TaskPanelGroup, TaskPanelItem>;
QByteArray taskPanelEntryText(const TaskPanelEntry& entry);
std::optional<TaskPanelEntry> readTaskPanelEntryText(const QByteArray& text, const CommandExists& exists);

}  // namespace qm::shell
