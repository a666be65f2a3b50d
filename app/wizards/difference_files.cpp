#include "difference_files.h"

#include <QMessageBox>
#include <QString>
#include <QTemporaryFile>
#include <QTreeWidget>
#include <memory>

#include "dialogs/install_folder.h"
#include "host/modal_runner.h"
#include "report_commands.h"
#include "settings/settings_store.h"

namespace qm::wizards {
namespace {

// The continuation lines of a text sit one level deeper than its first line.
QString indentedText(QString text, int depth) {
    const QString deeper(4 * (depth + 1), ' ');
    const QString breakAt = text.contains("\r\n") ? QStringLiteral("\r\n")
                            : text.contains('\r') ? QStringLiteral("\r")
                                                  : QStringLiteral("\n");
    text.replace(breakAt, breakAt + deeper);
    return QString(4 * depth, ' ') + text;
}

void writeItem(const QTreeWidget& tree, const QTreeWidgetItem* item, bool withSiblings, int depth, QByteArray& out) {
    for (const QTreeWidgetItem* at = item; at != nullptr;) {
        out += indentedText(at->text(0), depth).toUtf8() + "\r\n";
        if (at->isExpanded() && at->childCount() > 0) writeItem(tree, at->child(0), true, depth + 1, out);
        if (!withSiblings) break;
        const QTreeWidgetItem* parent = at->parent();
        auto* self = const_cast<QTreeWidgetItem*>(at);  // the look-ups take no const item; nothing changes
        const int next = (parent != nullptr ? parent->indexOfChild(self) : tree.indexOfTopLevelItem(self)) + 1;
        at = parent != nullptr ? (next < parent->childCount() ? parent->child(next) : nullptr)
                               : tree.topLevelItem(next);
    }
}

const QTreeWidgetItem* selectedRow(const QTreeWidget& tree) {
    const QList<QTreeWidgetItem*> selected = tree.selectedItems();
    return selected.size() == 1 ? selected.front() : nullptr;
}

}  // namespace

QByteArray itemText(const QTreeWidget& tree, const QTreeWidgetItem* item, bool withSiblings, int depth) {
    QByteArray out;
    writeItem(tree, item, withSiblings, depth, out);
    return out;
}

bool exploreDifference(const QTreeWidget& source, const QTreeWidget& target) {
    const QString lines = shell::settings().readString("Reporting", "Compare Diff Cmd");
    if (lines.trimmed().isEmpty()) return false;
    // Held until the last program started on them ends, then removed.
    auto files = std::make_shared<std::pair<QTemporaryFile, QTemporaryFile>>();
    for (auto [file, tree] : {std::pair{&files->first, &source}, std::pair{&files->second, &target}}) {
        const QByteArray text = itemText(*tree, selectedRow(*tree), false, 0);
        if (!file->open() || file->write(text) != text.size() || !file->flush()) {
            shell::showMessage(QMessageBox::Warning,
                               "The file " + file->fileName() + " cannot be written:\n" + file->errorString());
            return false;
        }
        file->close();
    }
    const CommandRun run = runCommandLines(lines,
                                           {{"%File1", files->first.fileName()},
                                            {"%File2", files->second.fileName()},
                                            {"%InstallDir", shell::installFolder() + '/'}},
                                           0, [files]() mutable { files.reset(); });
    return run.failure.isEmpty();
}

}  // namespace qm::wizards
