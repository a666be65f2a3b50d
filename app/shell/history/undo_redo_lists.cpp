#include "history/undo_redo_lists.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>

#include "frame/command_ids.h"
#include "opf/model.h"

namespace qm::shell {

QStringList undoRedoNames(const opf::model* model, bool undo, int limit) {
    QStringList names;
    if (model == nullptr) return names;
    if (undo ? !model->can_undo() : !model->can_redo()) return names;
    opf::transaction_names found;
    if (undo) {
        model->undo_names(found, limit);
    } else {
        model->redo_names(found, limit);
    }
    for (const auto& entry : found) names << QString::fromStdString(entry.second);
    return names;
}

int undoRedoSteps(opf::model* model, int steps, bool undo) {
    if (model == nullptr) return 0;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    int done = 0;
    for (; done < steps; ++done) {
        if (undo) {
            if (!model->can_undo()) break;
            model->undo();
        } else {
            if (!model->can_redo()) break;
            model->redo();
        }
    }
    QGuiApplication::restoreOverrideCursor();
    return done;
}

UndoRedoListMenu::UndoRedoListMenu(QMenu* menu, bool undo, std::function<opf::model*()> model,
                                   std::function<void()> done)
    : QObject(menu), menu_(menu), undo_(undo), model_(std::move(model)), done_(std::move(done)) {
    connect(menu_, &QMenu::aboutToShow, this, &UndoRedoListMenu::refill);
}

void UndoRedoListMenu::refill() {
    menu_->clear();
    const QStringList names = undoRedoNames(model_(), undo_, command::undoListLength);
    const int first = undo_ ? command::undoListFirst : command::redoListFirst;
    for (int i = 0; i < names.size(); ++i) {
        QAction* entry = menu_->addAction(names[i]);
        entry->setData(first + i);
        entry->setObjectName(QString("command%1").arg(first + i));
        const int steps = i + 1;
        connect(entry, &QAction::triggered, this, [this, steps] {
            undoRedoSteps(model_(), steps, undo_);
            if (done_) done_();
        });
    }
    if (names.isEmpty()) menu_->addAction(undo_ ? "Nothing to undo" : "Nothing to redo")->setEnabled(false);
}

}  // namespace qm::shell
