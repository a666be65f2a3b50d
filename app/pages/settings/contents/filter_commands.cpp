#include "filter_commands.h"

#include <QAction>
#include <QBoxLayout>
#include <QToolBar>
#include <vector>

#include "check_tree.h"
#include "display_path.h"
#include "framework/prop_page.h"
#include "nbx/object_filters.h"
#include "object_filter/object_filter_editor.h"
#include "opf/framework.h"
#include "opf/object.h"
#include "opf/transaction_object.h"

namespace qm::pages::settings {
namespace {

constexpr std::uint32_t ownedFilterType = 268;
constexpr std::uint32_t ownerCandidates = 1173;

}  // namespace

std::vector<widgets::FormControl> formWithFilterControls(std::span<const widgets::FormControl> head,
                                                         std::span<const widgets::FormControl> tail, int row) {
    std::vector<widgets::FormControl> rows(head.begin(), head.end());
    const std::vector<widgets::FormControl> filter = object_filter::filterFormControls(
        "Filter", "&Filter By:", "Filter &Value:", widgets::DialogForm::outside, row);
    rows.insert(rows.end(), filter.begin(), filter.end());
    rows.insert(rows.end(), tail.begin(), tail.end());
    return rows;
}

opf::object* selectedFilter(const CheckBoxTree* tree) {
    const TreeRow* row = tree != nullptr ? tree->selectedRow() : nullptr;
    return row != nullptr && row->object != nullptr && row->object->type() == ownedFilterType ? row->object : nullptr;
}

QTreeWidgetItem* treeRowOf(const CheckBoxTree* tree, const opf::object* o) {
    return tree != nullptr ? findTreeItemOfObject(*tree, o) : nullptr;
}

void showFilter(CnubixPropPage& page, object_filter::CObjectFilterEditor& editor, opf::object* f) {
    const bool wasRefreshing = page.isRefreshing();
    page.setRefreshing(true);
    editor.refreshFromFilter(f);
    page.setRefreshing(wasRefreshing);
    if (QAction* end = editor.commandAction(object_filter::filter_cmd::endEdit)) end->setEnabled(editor.valueTyped());
}

void wireFilterCommandBar(CnubixPropPage& page, object_filter::CObjectFilterEditor& editor, QWidget* focusAfterEdit,
                          std::function<void()> create, std::function<void()> remove) {
    namespace filter_ctl = object_filter::filter_ctl;
    namespace filter_cmd = object_filter::filter_cmd;
    QToolBar* bar = editor.commandBar();
    if (bar == nullptr) return;
    if (QWidget* group = page.control(filter_ctl::group))
        if (auto* column = qobject_cast<QBoxLayout*>(group->layout())) column->addWidget(bar);
    QObject::connect(editor.commandAction(filter_cmd::create), &QAction::triggered, &page, std::move(create));
    QObject::connect(editor.commandAction(filter_cmd::remove), &QAction::triggered, &page, std::move(remove));
    QObject::connect(editor.commandAction(filter_cmd::endEdit), &QAction::triggered, &page, [&page, focusAfterEdit] {
        page.setEditing(false);
        if (focusAfterEdit != nullptr) focusAfterEdit->setFocus();
    });
    editor.onEditingChanged = [&page, &editor](bool editing) {
        if (!page.isRefreshing()) page.setEditing(editing);
        if (QAction* end = editor.commandAction(filter_cmd::endEdit)) end->setEnabled(editing);
    };
}

opf::object* createOwnedFilter(opf::model* m, const std::string& changeName, std::uint32_t type,
                               const std::function<opf::object*()>& owner) {
    if (m == nullptr || type == 0) return nullptr;
    opf::transaction_object change(m, changeName);
    opf::object* at = owner();
    opf::object* f = at != nullptr ? opf::framework::instance().create_object(ownedFilterType, at) : nullptr;
    if (f == nullptr || !nbx::NBXObjectFilter::setObjectType(f, type) || !change.commit()) return nullptr;
    return f;
}

bool deleteOwnedFilter(opf::model* m, const std::string& changeName, opf::object* f) {
    if (m == nullptr || f == nullptr) return false;
    opf::object* owner = f->owner();
    opf::transaction_object change(m, changeName);
    if (!opf::framework::instance().delete_object(f)) return false;
    std::vector<opf::object*> candidates;
    if (owner != nullptr) appendReferencedObjects(owner, candidates, ownerCandidates);
    for (opf::object* x : candidates) {
        const bool passes = nbx::NBXObjectFilterOwner::evalObject(owner, x);
        if (passes == nbx::NBXObjectFilterOwner::containsObject(owner, x)) continue;
        if (!(passes ? nbx::NBXObjectFilterOwner::addObject(owner, x) : nbx::NBXObjectFilterOwner::removeObject(owner, x)))
            return false;
    }
    return change.commit();
}

}  // namespace qm::pages::settings
