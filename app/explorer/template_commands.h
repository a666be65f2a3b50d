#pragma once
// What the Template Explorer's trees add to the item menu of a template:
// while its category shows the templates' hierarchy, New on a template makes
// a template that inherits from it ("Create New Template"), opening the
// parent's item so that the new one shows, and the entry names no type. A
// category's menu is the pane's.

#include <QObject>

#include "explorer_item_commands.h"

class QTreeView;

namespace qm::explorer {

class TemplatesTree;

class TemplateCommands : public QObject, public OwnItemEntries {
    Q_OBJECT
public:
    TemplateCommands(QTreeView* view, TemplatesTree* tree);
    bool entriesFirst() const override { return false; }
    bool hasMenuAt(const QModelIndex& item) const override;
    bool newIsGeneric(const QModelIndex& item) const override;
    bool createNew(const QModelIndex& item, opf::object* owner, std::uint32_t type) override;
    void addOwnEntries(QMenu& menu, const QModelIndex& item) override;
    bool run(int command) override;

private:
    QTreeView* view_;
    TemplatesTree* tree_;
};

}  // namespace qm::explorer
