// The task panel's context menu: cut, copy, paste and delete of an item or
// a group (the clipboard carries one of them in the panel's own format),
// renaming in place, a new group, the list or icon layout of a group, and
// moving an item within its group or a group among the groups.

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QToolButton>
#include <utility>

#include "frame/task_panel.h"
#include "layout/task_panel_section.h"

namespace qm::shell {
namespace {

// The caption of a group made by Add Tab, until the user names it.
constexpr char kNewTaskGroupCaption[] = "New Tab";

// Edits a caption in place: Return (or leaving the field) keeps the text,
// Escape drops it. `finish` is called once.
class TaskPanelRenameEdit final : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    std::function<void(bool keep)> finish;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            end(event->key() != Qt::Key_Escape);
            return;
        }
        QLineEdit::keyPressEvent(event);
    }
    void focusOutEvent(QFocusEvent* event) override {
        QLineEdit::focusOutEvent(event);
        end(true);
    }

private:
    void end(bool keep) {
        if (!finish) return;
        const std::function<void(bool)> call = std::move(finish);
        finish = nullptr;
        call(keep);
    }
};

std::optional<TaskPanelEntry> clipboardTaskPanelEntry(const CommandExists& exists) {
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (data == nullptr || !data->hasFormat(TaskPanel::entryMimeType)) return std::nullopt;
    return readTaskPanelEntryText(data->data(TaskPanel::entryMimeType), exists);
}

}  // namespace

void TaskPanel::addMenuEntries(QMenu& menu, Target target) {
    const bool onItem = target.item >= 0;
    const bool onGroup = target.group >= 0;
    const int count = !onGroup ? 0
                      : onItem ? static_cast<int>(content_[static_cast<std::size_t>(target.group)].items.size())
                               : groupCount();
    const int position = onItem ? target.item : target.group;
    // An entry acts only on the panel the menu was made for.
    auto add = [this, &menu, revision = revision_](const QString& text, bool enabled, auto act) {
        QAction* entry = menu.addAction(text);
        entry->setEnabled(enabled);
        connect(entry, &QAction::triggered, this, [this, revision, act] {
            if (revision == revision_) act();
        });
        return entry;
    };
    add("Cu&t", onGroup, [this, target] {
        copyEntry(target);
        removeEntry(target);
    });
    add("&Copy", onGroup, [this, target] { copyEntry(target); });
    add("&Paste", canPaste(target), [this, target] { pasteEntry(target); });
    add(onItem ? "&Delete" : "Delete Ta&b", onGroup, [this, target] { removeEntry(target); });
    add("Re&name", onGroup, [this, target] { startRename(target); });
    add("&Add Tab", true, [this] { addGroup(); });
    QAction* listView = add("&List View", onGroup, [this, target] { toggleListView(target.group); });
    listView->setCheckable(true);
    listView->setChecked(onGroup && content_[static_cast<std::size_t>(target.group)].listView);
    add("Move &Up", onGroup && position > 0, [this, target] { moveEntry(target, -1); });
    add("Move Do&wn", onGroup && position + 1 < count, [this, target] { moveEntry(target, 1); });
}

void TaskPanel::copyEntry(Target target) const {
    const TaskPanelGroup& group = content_[static_cast<std::size_t>(target.group)];
    const TaskPanelEntry entry =
        target.item >= 0 ? TaskPanelEntry(group.items[static_cast<std::size_t>(target.item)]) : TaskPanelEntry(group);
    auto* data = new QMimeData;
    data->setData(TaskPanel::entryMimeType, taskPanelEntryText(entry));
    QApplication::clipboard()->setMimeData(data);
}

void TaskPanel::removeEntry(Target target) {
    const auto g = static_cast<std::size_t>(target.group);
    if (target.item >= 0) {
        std::vector<TaskPanelItem>& items = content_[g].items;
        items.erase(items.begin() + target.item);
    } else {
        content_.erase(content_.begin() + target.group);
    }
    rebuild();
}

bool TaskPanel::canPaste(Target target) const {
    const std::optional<TaskPanelEntry> entry = clipboardTaskPanelEntry([this](int id) { return commandExists(id); });
    // An item goes into a group; a group may be pasted anywhere.
    return entry.has_value() && (target.group >= 0 || std::holds_alternative<TaskPanelGroup>(*entry));
}

void TaskPanel::pasteEntry(Target target) {
    std::optional<TaskPanelEntry> entry = clipboardTaskPanelEntry([this](int id) { return commandExists(id); });
    if (!entry) return;
    if (auto* item = std::get_if<TaskPanelItem>(&*entry)) {
        if (target.group < 0) return;
        content_[static_cast<std::size_t>(target.group)].items.push_back(std::move(*item));
    } else {
        content_.push_back(std::get<TaskPanelGroup>(std::move(*entry)));
    }
    rebuild();
}

void TaskPanel::startRename(Target target) {
    TaskPanelGroup& group = content_[static_cast<std::size_t>(target.group)];
    if (target.item < 0 && !group.listView) {
        // A group is renamed in its list layout.
        group.listView = true;
        rebuild();
    }
    QToolButton* button = target.item >= 0 ? itemAt(target.group, target.item) : groupHeader(target.group);
    if (button == nullptr) return;
    auto* editor = new TaskPanelRenameEdit(this);
    editor->setObjectName("taskPanelRename");
    editor->setText(button->text());
    editor->setGeometry(QRect(button->mapTo(this, QPoint(0, 0)), button->size()));
    editor->selectAll();
    editor->show();
    editor->setFocus(Qt::OtherFocusReason);
    renameEditor_ = editor;
    editor->finish = [this, editor, target, revision = revision_](bool keep) {
        const QString text = editor->text().trimmed();
        if (renameEditor_ == editor) endRename();
        // An empty caption keeps the old one.
        if (!keep || text.isEmpty() || revision != revision_) return;
        TaskPanelGroup& renamed = content_[static_cast<std::size_t>(target.group)];
        QString& caption =
            target.item >= 0 ? renamed.items[static_cast<std::size_t>(target.item)].caption : renamed.caption;
        if (caption == text) return;
        caption = text;
        rebuild();
    };
}

QLineEdit* TaskPanel::renameEditor() const { return renameEditor_; }

void TaskPanel::endRename() {
    QLineEdit* editor = renameEditor_;
    renameEditor_ = nullptr;
    if (editor == nullptr) return;
    if (auto* rename = dynamic_cast<TaskPanelRenameEdit*>(editor)) rename->finish = nullptr;
    editor->hide();
    editor->deleteLater();
}

void TaskPanel::addGroup() {
    content_.push_back({kNewTaskGroupCaption, true, true, {}});
    rebuild();
    startRename({groupCount() - 1, -1});
}

void TaskPanel::toggleListView(int group) {
    TaskPanelGroup& toggled = content_[static_cast<std::size_t>(group)];
    toggled.listView = !toggled.listView;
    rebuild();
}

void TaskPanel::moveEntry(Target target, int step) {
    const auto g = static_cast<std::size_t>(target.group);
    if (target.item >= 0) {
        std::vector<TaskPanelItem>& items = content_[g].items;
        std::swap(items[static_cast<std::size_t>(target.item)], items[static_cast<std::size_t>(target.item + step)]);
    } else {
        std::swap(content_[g], content_[static_cast<std::size_t>(target.group + step)]);
    }
    rebuild();
}

}  // namespace qm::shell
