#include "index_member_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <array>

#include "constraints/expression_control.h"
#include "combo_functions.h"
#include "form_rows.h"
#include "hyperlink.h"
#include "index_ids.h"
#include "nbx/database.h"
#include "nbx/index_edits.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "nbx/selection.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/transaction_object.h"
#include "refresh_guard.h"
#include "widgets/expression_edit/expression_edit.h"
#include "widgets/sql_edit/sql_edit.h"

namespace qm::pages::indexes {
namespace {

using ids::out;
using nbx::NBXIndexEdits;
using widgets::FormControl;
using widgets::FormKind;

constexpr int kColumnLabel = 1560, kColumnLink = 1561;
constexpr int kDescendingBox = 1889;
constexpr int kExpressionLabel = 1888, kExpressionHost = 1886, kExpressionTree = 1887;

constexpr auto kMemberHead = std::to_array<FormControl>({
    {kColumnLabel, FormKind::label, "Column:", out, 0},
    {kColumnLink, FormKind::link, "", out, 0},
});
constexpr auto kExpressionRows = std::to_array<FormControl>({
    {kExpressionLabel, FormKind::label, "&Expression:", out, 1},
    {kExpressionHost, FormKind::group, "", out, 2},
});

// A SQL Server full-text index member: the column that holds a binary
// column's document type, and the language of the column's words.
constexpr int kTypeColumnLink = 1562, kTypeColumnCombo = 1563;
constexpr int kLanguageLabel = 1564, kLanguageEdit = 1006;
constexpr std::uint32_t kTypeColumn = 724, kLanguage = 725;

// The expression stands right below the column link, Descending below it.
constexpr auto kGenericMember = joinRows(kMemberHead, kExpressionRows,
                                         std::to_array<FormControl>({
                                             {kDescendingBox, FormKind::check, "&Descending", out, 3},
                                             {kTypeColumnLink, FormKind::link, "&Type Column:", out, 4},
                                             {kTypeColumnCombo, FormKind::combo, "", out, 4},
                                             {kLanguageLabel, FormKind::label, "&Language:", out, 5},
                                             {kLanguageEdit, FormKind::edit, "", out, 5},
                                         }));

// PostgreSQL: Descending, Nulls First and the operator class bound by the engine.
constexpr auto kPostgreSqlMember = joinRows(kMemberHead, kExpressionRows,
                                            std::to_array<FormControl>({
                                                {kDescendingBox, FormKind::check, "&Descending", out, 3},
                                                {1890, FormKind::check, "Nulls First", out, 4},
                                                {1884, FormKind::label, "Operator Class:", out, 5},
                                                {1885, FormKind::edit, "", out, 5},
                                            }));

}  // namespace

std::span<const FormControl> indexMemberForm(int templateId) {
    switch (templateId) {
    case 1492: return kGenericMember;
    case 1740: return kPostgreSqlMember;
    default: return {};
    }
}

CPPIndexMember::CPPIndexMember(CnubixPropSheet* sheet, int templateId)
    : PartlyBoundPage(sheet, templateId, "Index Member"),
      expression_(std::make_unique<CnubixExpressionControl>(*this, kExpressionHost, kExpressionLabel,
                                                            kExpressionTree)) {
    // The member's own transaction name, and an expression made on demand.
    expression_->setWriter([this](const std::string& text) { return writeExpression(text); });
    setTabImage(115);
}

CPPIndexMember::~CPPIndexMember() { expression_->setObject(nullptr); }

widgets::ExpressionEdit* CPPIndexMember::expressionEdit() const { return expression_->edit(); }

widgets::CnubixSQLEdit* CPPIndexMember::expressionEditor() const {
    return expression_->edit() != nullptr ? expression_->edit()->editor() : nullptr;
}

bool CPPIndexMember::accepts(const opf::object* o) const {
    return o != nullptr && o->type() == nbx::meta_type::index_member;
}

std::span<const FormControl> CPPIndexMember::formTemplate() const { return indexMemberForm(templateId()); }

void CPPIndexMember::bindControls() {
    CnubixPropPage::bindControls();
    CnubixHyperlink::attachTo(control(kColumnLink));
    if (control(kExpressionHost) != nullptr) {
        expression_->create();
        if (widgets::ExpressionEdit* edit = expression_->edit()) edit->setMinimumHeight(160);
    }
    expression_->setObject(NBXIndexEdits::expression(firstObject()));
    CnubixHyperlink::attachTo(control(kTypeColumnLink));
    if (auto* combo = qobject_cast<QComboBox*>(control(kTypeColumnCombo)))
        connect(combo, &QComboBox::activated, this, [this, combo](int index) {
            if (isRefreshing() || objects().empty()) return;
            if (!nbx::NBXObjects::setReferenceProp(objects(), kTypeColumn, comboItemObject(*combo, index))) refresh(0);
        });
}

void CPPIndexMember::clearObjects() {
    expression_->setObject(nullptr);
    CnubixPropPage::clearObjects();
}

void CPPIndexMember::rebind() {
    expression_->setObject(NBXIndexEdits::expression(firstObject()));
    CnubixPropPage::rebind();
}

bool CPPIndexMember::showsProperty(std::uint32_t propertyId) const {
    return propertyId == ids::memberColumn || propertyId == ids::memberSortOrder ||
           propertyId == ids::memberDescending || propertyId == kTypeColumn || propertyId == kLanguage ||
           CnubixPropPage::showsProperty(propertyId);
}

std::uint32_t CPPIndexMember::propertyOfControl(int controlId) const {
    if (controlId == kColumnLink) return ids::memberColumn;
    if (controlId == kDescendingBox && !usesPropVis()) return ids::memberSortOrder;
    return CnubixPropPage::propertyOfControl(controlId);
}

bool CPPIndexMember::notify(opf::subject& sender, const opf::message& msg) {
    // The expression's own messages reach the expression control, which
    // shows its text; an expression added or removed is bound here.
    opf::object* o = msg.object();
    const std::uint32_t kind = msg.kind();
    if (o != nullptr && o == firstObject() &&
        (kind == opf::message_kind::child_add || kind == opf::message_kind::child_remove)) {
        expression_->setObject(NBXIndexEdits::expression(o));
        if (form() != nullptr) refresh(ids::expressionText);
        return true;
    }
    return CnubixPropPage::notify(sender, msg);
}

// --- showing -------------------------------------------------------------------------

void CPPIndexMember::refresh(std::uint32_t propertyId) {
    if (firstObject() == nullptr || form() == nullptr || firstObject()->state() != opf::state_normal) return;
    CnubixPropPage::refresh(propertyId);
    if (usesPropVis()) return;  // ends in refreshBoundControls
    {
        const RefreshGuard guard(*this);
        refreshOwnControls(propertyId);
        if (propertyId == 0 || propertyId == ids::memberSortOrder || propertyId == ids::memberDescending)
            if (auto* box = qobject_cast<QCheckBox*>(control(kDescendingBox))) {
                int down = 0;
                for (const opf::object* member : objects()) down += NBXIndexEdits::descending(member) ? 1 : 0;
                const Qt::CheckState state = down == 0                                    ? Qt::Unchecked
                                             : down == static_cast<int>(objects().size()) ? Qt::Checked
                                                                                          : Qt::PartiallyChecked;
                // Mixed only while the members differ: a click then sets every one.
                box->setTristate(state == Qt::PartiallyChecked);
                if (box->checkState() != state) box->setCheckState(state);
            }
    }
    enableControls();
}

void CPPIndexMember::refreshOwnControls(std::uint32_t propertyId) {
    if (propertyId == 0 || propertyId == ids::memberColumn)
        if (CnubixHyperlink* link = CnubixHyperlink::attachTo(control(kColumnLink))) {
            opf::object* column = NBXIndexEdits::memberColumn(firstObject());
            link->setText(column != nullptr ? QString::fromStdString(opf::object_name(column)) : QString());
            link->setTargetObject(column);
            link->refreshTipText();
        }
    if (propertyId == 0 || propertyId == ids::expressionText) showExpression();
    if (propertyId == 0 || propertyId == kTypeColumn || propertyId == ids::memberColumn) showTypeColumn();
    if ((propertyId == 0 || propertyId == kLanguage) && control(kLanguageEdit) != nullptr)
        showStringProp(kLanguageEdit, kLanguage);
}

void CPPIndexMember::showTypeColumn() {
    auto* combo = qobject_cast<QComboBox*>(control(kTypeColumnCombo));
    const opf::object* member = firstObject();
    if (combo == nullptr || !NBXIndexEdits::takesTypeColumn(member)) return;
    fillComboObjects(*combo, NBXIndexEdits::typeColumnChoices(member), false, true, false);
    bool differs = false;
    opf::object* chosen = nbx::NBXObjects::referenceProp(objects(), kTypeColumn, &differs);
    combo->setCurrentIndex(differs || chosen == nullptr ? -1 : findComboItemByData(*combo, chosen));
    if (CnubixHyperlink* link = CnubixHyperlink::attachTo(control(kTypeColumnLink))) {
        link->objects = objects();
        link->setTargetObject(differs ? nullptr : chosen);
        link->refreshTipText();
    }
}

void CPPIndexMember::showExpression() {
    widgets::ExpressionEdit* edit = expression_->edit();
    const opf::object* member = firstObject();
    if (edit == nullptr || !NBXIndexEdits::isExpressionMember(member)) return;
    const RefreshGuard guard(*this);
    expression_->fillColumns(nbx::NBXObject::ownerTable(member), nullptr);
    // A text the user is still typing (or that the model refused) stays.
    if (!edit->isModified()) expression_->refresh();
}

void CPPIndexMember::enableControls() {
    const opf::object* member = firstObject();
    if (member == nullptr || form() == nullptr) return;
    const bool hasColumn = NBXIndexEdits::memberColumn(member) != nullptr;
    for (int id : {kColumnLabel, kColumnLink})
        if (QWidget* w = control(id)) w->setVisible(hasColumn);
    const bool expression = NBXIndexEdits::isExpressionMember(member) && NBXIndexEdits::expression(member) != nullptr;
    expression_->layout(expression, expression);
    if (usesPropVis()) return;
    if (QWidget* box = control(kDescendingBox)) {
        const bool sorts = nbx::NBXDatabase::supportsIndexMemberAscDescOption(dbmsType());
        box->setVisible(sorts);
        box->setEnabled(sorts);
    }
    // Only a full-text index's members; the type column only for a binary column.
    const auto show = [this](std::initializer_list<int> ids, bool shown) {
        for (int id : ids)
            if (QWidget* w = control(id)) {
                w->setVisible(shown);
                w->setEnabled(shown);
            }
    };
    show({kTypeColumnLink, kTypeColumnCombo}, NBXIndexEdits::takesTypeColumn(member));
    show({kLanguageLabel, kLanguageEdit}, NBXIndexEdits::takesLanguage(member));
}

// --- edits ---------------------------------------------------------------------------

bool CPPIndexMember::applyControl(int controlId) {
    if (controlId == kDescendingBox && !usesPropVis()) return applyDescending();
    if (controlId == kLanguageEdit) {
        const auto* edit = qobject_cast<QLineEdit*>(control(kLanguageEdit));
        if (edit == nullptr) return false;
        // An emptied language is the member's no more.
        if (edit->text().trimmed().isEmpty())
            return !nbx::NBXObjects::hasLocalProperty(objects(), kLanguage) ||
                   nbx::NBXObjects::deleteProp(objects(), kLanguage);
        return applyStringProp(kLanguageEdit, kLanguage);
    }
    return CnubixPropPage::applyControl(controlId);
}

bool CPPIndexMember::applyDescending() {
    auto* box = qobject_cast<QCheckBox*>(control(kDescendingBox));
    opf::object* first = firstObject();
    if (box == nullptr || first == nullptr || first->model() == nullptr) return false;
    // A mixed box is checked by its click: every member sorts down.
    const int order = box->checkState() != Qt::Unchecked ? 1 : 0;
    opf::transaction_object transaction(first->model(), "Change Index Member Sort Order");
    for (opf::object* member : objects())
        if (!NBXIndexEdits::setSortOrder(member, order)) return false;  // rolled back
    return transaction.commit();
}

bool CPPIndexMember::applyExpression() {
    if (isRefreshing()) return true;
    return expression_->apply();
}

bool CPPIndexMember::writeExpression(const std::string& text) {
    opf::object* member = firstObject();
    opf::object* expression = NBXIndexEdits::expression(member);
    // An emptied editor stores nothing: the member keeps its expression,
    // which the editor then shows again.
    if (text.empty() || expression == nullptr || expression->model() == nullptr) return true;
    if (NBXIndexEdits::expressionText(member) == text) return true;
    opf::transaction_object transaction(expression->model(), "Change Index Member Expression");
    return NBXIndexEdits::setExpressionText(member, text) && transaction.commit();
}

}  // namespace qm::pages::indexes
