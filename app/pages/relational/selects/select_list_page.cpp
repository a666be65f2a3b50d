#include "select_list_page.h"

#include <QTimer>

#include "framework/page_ids.h"
#include "framework/prop_edit_bar.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/transaction_object.h"
#include "select_grids.h"
#include "select_page_form.h"

namespace qm::pages {

CnubixSelectListPP::CnubixSelectListPP(CnubixPropSheet* sheet, int templateId, const QString& caption,
                                       const Ids& ids)
    : CnubixPropPage(sheet, templateId, caption), ids_(ids) {}

CnubixSelectListPP::~CnubixSelectListPP() { observedList_.release(); }

void CnubixSelectListPP::clearObjects() {
    observedList_.release();
    CnubixPropPage::clearObjects();
}

QWidget* CnubixSelectListPP::control(int id) const {
    if (id == ids_.available && available_ != nullptr) return available_;
    if (id == ids_.list && list_ != nullptr) return list_;
    return CnubixPropPage::control(id);
}

void CnubixSelectListPP::bindGrids(const QStringList& availableHeaders, const QStringList& listHeaders) {
    available_ = replaceGrid(*this, ids_.available, availableHeaders, 1);
    list_ = replaceGrid(*this, ids_.list, listHeaders, 1);
    if (available_ == nullptr || list_ == nullptr) return;
    connectButton(*this, ids_.add, [this] { addChosen(); });
    connectButton(*this, ids_.remove, [this] { removeChosen(); });
    connectButton(*this, ids_.up, [this] { move(-1); });
    connectButton(*this, ids_.down, [this] { move(+1); });
    connect(list_, &QTableWidget::cellDoubleClicked, this, [this](int, int column) {
        if (column != aliasColumn) removeChosen();
    });
    connect(list_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (list_->isFilling() || isRefreshing() || item->column() != aliasColumn || select() == nullptr) return;
        if (opf::object* o = list_->rowObject(select()->model(), item->row())) applyAlias(o, item->text());
    });
    for (const std::pair<SelectPageGrid*, SelectPageGrid*>& pair :
         {std::pair{available_, list_}, std::pair{list_, available_}}) {
        SelectPageGrid* grid = pair.first;
        SelectPageGrid* other = pair.second;
        // One grid holds the selection at a time.
        connect(grid, &QTableWidget::cellClicked, this, [this, grid, other](int, int column) {
            if (column != grid->goToColumn()) other->clearChoice();
            enableControls();
        });
        connect(grid, &SelectPageGrid::goToClicked, this, [this, grid](int row) {
            if (opf::object* o = grid->rowObject(select() != nullptr ? select()->model() : nullptr, row))
                postSelectObject(o->model(), o->id());
        });
        connect(grid->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { enableControls(); });
    }
}

std::vector<opf::object*> CnubixSelectListPP::listObjects() const {
    std::vector<opf::object*> out;
    if (const opf::object* s = select())
        for (opf::object* child : s->children())
            if (child->type() == ids_.listType) out.push_back(child);
    return out;
}

void CnubixSelectListPP::fillList() {
    fillPending_ = false;
    if (list_ == nullptr || select() == nullptr) return;
    const std::vector<opf::object*> objects = listObjects();
    observedList_.observe(select()->model(), objects);
    list_->setFilling(true);
    list_->setRowCount(0);
    for (const opf::object* o : objects) {
        const ListRow row = listRow(o);
        list_->appendRow(row.icon, row.text, o, row.more);
    }
    list_->setFilling(false);
}

void CnubixSelectListPP::updateListRow(const opf::object* o) {
    const int at = list_ != nullptr ? list_->rowOf(o) : -1;
    if (at < 0) return;
    const ListRow row = listRow(o);
    const bool wasFilling = list_->isFilling();
    list_->setFilling(true);
    list_->setRowTexts(at, row.icon, row.text, row.more);
    list_->setFilling(wasFilling);
}

void CnubixSelectListPP::scheduleFill() {
    if (fillPending_) return;
    fillPending_ = true;
    QTimer::singleShot(0, this, [this] {
        if (!fillPending_) return;
        fillList();
        enableControls();
    });
}

std::vector<opf::object*> CnubixSelectListPP::chosenListObjects() const {
    std::vector<opf::object*> out;
    if (list_ == nullptr || select() == nullptr) return out;
    for (const QModelIndex& index : list_->selectionModel()->selectedRows())
        if (opf::object* o = list_->rowObject(select()->model(), index.row())) out.push_back(o);
    std::sort(out.begin(), out.end(),
              [this](const opf::object* a, const opf::object* b) { return list_->rowOf(a) < list_->rowOf(b); });
    return out;
}

void CnubixSelectListPP::selectObjects(SelectPageGrid* grid, const std::vector<std::uint32_t>& ids) {
    if (grid == nullptr || select() == nullptr) return;
    std::vector<int> rows;
    for (std::uint32_t id : ids) rows.push_back(grid->rowOf(select()->model()->find_object(id)));
    grid->selectRows(rows);
}

void CnubixSelectListPP::moveChosen(int step, const std::string& upName, const std::string& downName) {
    opf::object* s = select();
    const std::vector<opf::object*> chosen = chosenListObjects();
    if (s == nullptr || chosen.size() != 1) return;
    opf::object* o = chosen.front();
    const std::int32_t position = s->child_position(o) + step;
    if (position < 0) return;
    opf::transaction_object transaction(s->model(), step < 0 ? upName : downName);
    if (!s->set_child_order(o, static_cast<std::uint32_t>(position)) || !transaction.commit()) return;
    fillList();
    selectObjects(list_, {o->id()});
    if (const int row = list_->rowOf(o); row >= 0) list_->scrollToItem(list_->item(row, 1));
    enableControls();
}

void CnubixSelectListPP::removeChosenObjects(const std::string& name,
                                             const std::function<const opf::object*(const opf::object*)>& sourceOf) {
    opf::object* s = select();
    const std::vector<opf::object*> gone = chosenListObjects();
    if (s == nullptr || gone.empty()) return;
    std::vector<std::uint32_t> sources;
    opf::transaction_object transaction(s->model(), name);
    for (opf::object* o : gone) {
        if (const opf::object* source = sourceOf(o)) sources.push_back(source->id());
        if (!opf::framework::instance().delete_object(o)) {
            transaction.rollback();
            return;
        }
    }
    if (!transaction.commit()) return;
    fillList();
    list_->clearChoice();
    available_->clearChoice();
    selectObjects(available_, sources);
    enableControls();
}

void CnubixSelectListPP::enableListButtons(bool addAllowed, bool removeAllowed) {
    if (!isInitialized() || available_ == nullptr || list_ == nullptr) return;
    std::vector<int> chosen;
    for (const QModelIndex& index : list_->selectionModel()->selectedRows()) chosen.push_back(index.row());
    const bool one = chosen.size() == 1 && list_->rowCount() > 1;
    enableButton(*this, ids_.up, one && chosen.front() >= 1);
    enableButton(*this, ids_.down, one && chosen.front() < list_->rowCount() - 1);
    enableButton(*this, ids_.remove, removeAllowed && !chosen.empty());
    enableButton(*this, ids_.add, addAllowed && !available_->selectionModel()->selectedRows().isEmpty());
}

bool CnubixSelectListPP::notify(opf::subject& sender, const opf::message& msg) {
    opf::object* o = msg.object();
    const std::uint32_t kind = msg.kind();
    if (observedList_.contains(o)) {
        if (kind == opf::message_kind::obj_pre_delete || kind == opf::message_kind::obj_delete) {
            observedList_.forget(o);
        } else if (isInitialized() &&
                   (kind == opf::message_kind::property_set || kind == opf::message_kind::property_delete)) {
            const opf::property_change_message* change = msg.as_property_change();
            if (change != nullptr && listShowsProperty(change->property_id())) updateListRow(o);
        }
        return true;
    }
    const bool result = CnubixPropPage::notify(sender, msg);
    if (o == select() && isInitialized() &&
        (kind == opf::message_kind::child_add || kind == opf::message_kind::child_remove ||
         kind == opf::message_kind::child_order))
        scheduleFill();
    return result;
}

}  // namespace qm::pages
