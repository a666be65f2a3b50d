#include "selects_grid.h"

#include <QComboBox>
#include <QHeaderView>
#include <QResizeEvent>
#include <QTimer>

#include "framework/page_ids.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "nbx/property_translator.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/property.h"
#include "opf/value_read.h"

namespace qm::pages {
namespace {

constexpr int kNameColumn = 0;
constexpr int kOperatorColumn = 1;
constexpr int kGoToColumn = 2;
constexpr int kOperatorWidth = 90;
constexpr int kGoToWidth = 24;
constexpr std::uint32_t kSelectOperator = 194;
constexpr int kRetryMs = 50;

}  // namespace

const QStringList& CnubixViewSelectsGridWnd::operatorChoices() {
    static const QStringList choices = QString("UNION\nUNION ALL\nINTERSECT\nMINUS").split('\n');
    return choices;
}

CnubixViewSelectsGridWnd::CnubixViewSelectsGridWnd(CSelectGridHolderDlg& holder, QWidget* parent)
    : QTableWidget(0, 3, parent), holder_(holder) {
    setObjectName("selectsGrid");
    setHorizontalHeaderLabels({"Select", "Operator", ""});
    verticalHeader()->setDefaultSectionSize(22);
    horizontalHeader()->setSectionsMovable(false);
    setColumnWidth(kOperatorColumn, kOperatorWidth);
    setColumnWidth(kGoToColumn, kGoToWidth);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // A double click goes to the row's select; a click into the chosen
    // name, or F2, edits it.
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    setMinimumHeight(120);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(this, &QTableWidget::cellClicked, this, [this](int row, int column) {
        if (column == kGoToColumn) holder_.selectCellAction(row, CSelectGridHolderDlg::goToSelect);
    });
    connect(this, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { holder_.selectCellAction(row, CSelectGridHolderDlg::goToSelect); });
    connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (filling_ || item->column() != kNameColumn) return;
        holder_.selectNameChanged(item->row(), item->text());
    });
    connect(this, &QTableWidget::currentCellChanged, this, [this](int, int, int, int) {
        if (!filling_) holder_.selectEditInProgress(false);
    });
}

void CnubixViewSelectsGridWnd::fill(const std::vector<opf::object*>& selects, const std::vector<QString>& operators) {
    filling_ = true;
    selects_ = selects;
    setRowCount(0);
    setRowCount(static_cast<int>(selects.size()));
    for (std::size_t i = 0; i < selects.size(); ++i) {
        const int row = static_cast<int>(i);
        auto* name = new QTableWidgetItem(QString::fromStdString(opf::object_name(selects[i])));
        name->setToolTip(name->text());
        setItem(row, kNameColumn, name);
        if (i + 1 < selects.size()) {
            auto* choice = new QComboBox(this);
            choice->addItems(operatorChoices());
            choice->setCurrentIndex(choice->findText(i < operators.size() ? operators[i] : QString()));
            connect(choice, &QComboBox::activated, this, [this, choice, row] {
                if (!filling_) holder_.selectOperatorChanged(row, choice->currentText());
            });
            setCellWidget(row, kOperatorColumn, choice);
        }
        auto* go = new QTableWidgetItem(QString::fromUtf8("\u2192"));
        go->setFlags(Qt::ItemIsEnabled);
        go->setTextAlignment(Qt::AlignCenter);
        go->setToolTip("Go to the select");
        setItem(row, kGoToColumn, go);
    }
    filling_ = false;
}

void CnubixViewSelectsGridWnd::fillFrom(const opf::object* owner, std::uint32_t databaseType) {
    const std::vector<opf::object*> all = displayedSelects(owner);
    std::vector<QString> operators;
    operators.reserve(all.size());
    for (const opf::object* select : all) operators.push_back(selectOperatorText(select, databaseType));
    fill(all, operators);
}

opf::object* CnubixViewSelectsGridWnd::selectOf(int row) const {
    return row >= 0 && row < static_cast<int>(selects_.size()) ? selects_[static_cast<std::size_t>(row)] : nullptr;
}

int CnubixViewSelectsGridWnd::rowOf(const opf::object* select) const {
    for (std::size_t i = 0; i < selects_.size(); ++i)
        if (selects_[i] == select) return static_cast<int>(i);
    return -1;
}

QString CnubixViewSelectsGridWnd::operatorText(int row) const {
    auto* choice = qobject_cast<QComboBox*>(cellWidget(row, kOperatorColumn));
    return choice != nullptr ? choice->currentText() : QString();
}

void CnubixViewSelectsGridWnd::resizeEvent(QResizeEvent* event) {
    QTableWidget::resizeEvent(event);
    // The name takes what the other two columns leave.
    setColumnWidth(kNameColumn, std::max(60, viewport()->width() - kOperatorWidth - kGoToWidth));
}

std::vector<opf::object*> displayedSelects(const opf::object* owner) {
    std::vector<opf::object*> out;
    if (owner != nullptr)
        for (opf::object* child : owner->children())
            if (child->type() == nbx::meta_type::select && nbx::NBXObject::displayed(child)) out.push_back(child);
    return out;
}

QString selectOperatorText(const opf::object* select, std::uint32_t databaseType) {
    std::string text;
    const opf::value_ref value = select->read_property(kSelectOperator);
    if (value)
        nbx::NBXPropertyTranslator::instance().getStringValue(nbx::meta_type::select, kSelectOperator, text,
                                                              value.get(), databaseType);
    return QString::fromStdString(text);
}

SelectGridEdits::SelectGridEdits(QObject& context, std::function<opf::object*()> owner,
                                 std::function<std::uint32_t()> databaseType, std::function<void()> refill)
    : context_(&context), owner_(std::move(owner)), databaseType_(std::move(databaseType)), refill_(std::move(refill)) {}

void SelectGridEdits::apply(const opf::object* select, bool rename, const QString& text) {
    if (select != nullptr) applyNow({select->id(), rename, text});
}

void SelectGridEdits::applyNow(const Edit& edit) {
    const opf::object* owner = owner_();
    if (owner == nullptr) return;
    opf::model* m = owner->model();
    if (m->in_transaction()) {
        // Another change is under way: this one follows once it is over.
        pending_.push_back(edit);
        scheduleRetry();
        return;
    }
    opf::object* select = m->find_object(edit.selectId);
    if (select == nullptr || select->owner() != owner) return;
    bool applied = true;
    if (edit.rename) {
        if (!edit.text.isEmpty() && edit.text.toStdString() != opf::object_name(select))
            applied = opf::framework::instance().set_property_in_transaction(
                select, property::name, opf::string_property(edit.text.toStdString()));
    } else if (edit.text != selectOperatorText(select, databaseType_())) {
        std::int32_t value = 0;
        applied = nbx::NBXPropertyTranslator::instance().getIntKeyValue(nbx::meta_type::select, kSelectOperator,
                                                                         edit.text.toStdString(), value,
                                                                         databaseType_()) &&
                  opf::framework::instance().set_property_in_transaction(select, kSelectOperator,
                                                                         opf::property<std::int32_t>(value));
    }
    // A refused edit: the grid shows the model again, once the edit's own
    // signals are over.
    if (!applied && context_ != nullptr)
        QMetaObject::invokeMethod(context_, [refill = refill_] { refill(); }, Qt::QueuedConnection);
}

void SelectGridEdits::scheduleRetry() {
    if (retryScheduled_ || context_ == nullptr) return;
    retryScheduled_ = true;
    QTimer::singleShot(kRetryMs, context_, [this] { retry(); });
}

void SelectGridEdits::retry() {
    retryScheduled_ = false;
    const opf::object* owner = owner_();
    if (owner == nullptr) {
        pending_.clear();
        return;
    }
    if (owner->model()->in_transaction()) {
        scheduleRetry();
        return;
    }
    const std::vector<Edit> edits = std::move(pending_);
    pending_.clear();
    for (const Edit& edit : edits) applyNow(edit);
}

}  // namespace qm::pages
