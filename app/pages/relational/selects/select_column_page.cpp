#include "select_column_page.h"

#include <QComboBox>
#include <QLineEdit>
#include <algorithm>
#include <array>
#include <vector>

#include "combo_functions.h"
#include "framework/page_ids.h"
#include "images/icon_set.h"
#include "nbx/datatype_choices.h"
#include "nbx/user_types.h"
#include "nbx/object.h"
#include "nbx/meta_type_ids.h"
#include "nbx/select_edits.h"
#include "nbx/selection.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/string_utils.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "prop_vis.h"
#include "prop_vis_handler.h"

namespace qm::pages {
namespace {

using widgets::FormControl;
using widgets::FormKind;
namespace sk = select_column_page;
constexpr int kColumnOutside = widgets::DialogForm::outside;
constexpr std::uint32_t kExpressionText = 191;
constexpr std::uint32_t kNotNull = 38;
constexpr std::uint32_t kDatatype = 236;
constexpr int kTypeImage = 36;

constexpr auto kSelectColumnForm = std::to_array<FormControl>({
    {1169, FormKind::label, "&Name:", kColumnOutside, 0},
    {sk::name, FormKind::edit, "", kColumnOutside, 0},
    {sk::typeLabel, FormKind::label, "&Type:", kColumnOutside, 1},
    {sk::type, FormKind::combo, "", kColumnOutside, 1},
    {sk::lengthLabel, FormKind::label, "&Len:", kColumnOutside, 1},
    {sk::length, FormKind::edit, "", kColumnOutside, 1},
    {sk::precisionLabel, FormKind::label, "Precis:", kColumnOutside, 1},
    {sk::precision, FormKind::edit, "", kColumnOutside, 1},
    {sk::scaleLabel, FormKind::label, "Scale:", kColumnOutside, 1},
    {sk::scale, FormKind::edit, "", kColumnOutside, 1},
    {sk::notNull, FormKind::check, "N&OT NULL", kColumnOutside, 2},
});

}  // namespace

CnubixSelectColumnPP::CnubixSelectColumnPP(CnubixPropSheet* sheet) : CnubixDatatypePP(sheet, 576, "Column") {}

bool CnubixSelectColumnPP::accepts(const opf::object* o) const {
    return o != nullptr && o->type() == nbx::meta_type::expression_column;
}

std::span<const FormControl> CnubixSelectColumnPP::formTemplate() const { return kSelectColumnForm; }

void CnubixSelectColumnPP::refresh(std::uint32_t propertyId) {
    // The list first: the refresh then selects the column's type in it.
    if (propertyId == 0 || propertyId == kDatatype) fillTypes();
    CnubixDatatypePP::refresh(propertyId);
    enableControls();
}

void CnubixSelectColumnPP::fillTypes() {
    auto* combo = qobject_cast<QComboBox*>(control(sk::type));
    const opf::object* column = firstObject();
    if (combo == nullptr || column == nullptr) return;
    std::vector<opf::object*> types = nbx::NBXDatatypeChoices::datatypesFor(column);
    // An internal type is offered to the column that has it, and to no other.
    opf::object* own = nbx::NBXObject::referenceProp(column, kDatatype);
    if (own != nullptr && nbx::NBXUserTypes::isInternal(own) &&
        std::find(types.begin(), types.end(), own) == types.end()) {
        const auto byName = [](const opf::object* a, const opf::object* b) {
            return opf::compare_no_case(opf::object_name(a), opf::object_name(b)) < 0;
        };
        types.insert(std::upper_bound(types.begin(), types.end(), own, byName), own);
    }
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    {
        const QSignalBlocker quiet(combo);
        // Unchanged lists stay as they are (a new selection fills them again).
        fillComboObjects(*combo, types, false, true, false);
        const QIcon picture = shell::TypeImage(kTypeImage);
        for (int i = 0; i < combo->count(); ++i)
            if (combo->itemIcon(i).isNull()) combo->setItemIcon(i, picture);
    }
    setRefreshing(wasRefreshing);
}

void CnubixSelectColumnPP::enableControls() {
    // A simple column's datatype and NOT NULL are its column's.
    const bool editable = !nbx::NBXSelectEdits::isSimpleExpressionColumn(firstObject());
    if (!editable) {
        for (int id : {sk::type, sk::length, sk::precision, sk::scale, sk::notNull})
            if (QWidget* w = control(id)) w->setEnabled(false);
        return;
    }
    // An expression's NOT NULL is its own, not a table column's key rule.
    if (QWidget* notNull = control(sk::notNull))
        notNull->setEnabled(nbx::NBXObjects::allowsPropToBeSet(objects(), kNotNull, nullptr));
}

bool CnubixSelectColumnPP::applyThroughHandler(CPPPropVisHandler& handler, bool fromNotify,
                                               PropVisNotify notifyCode) {
    const CPPPropVis* descriptor = handler.descriptor();
    if (descriptor != nullptr && descriptor->controlId == sk::name) {
        auto* edit = qobject_cast<QLineEdit*>(handler.window());
        if (edit != nullptr && !edit->text().isEmpty() && applyNameAsExpression(edit->text())) {
            setEditing(false);
            return true;
        }
    }
    if (descriptor != nullptr && descriptor->controlId == sk::type) {
        auto* combo = qobject_cast<QComboBox*>(handler.window());
        const bool applied = combo != nullptr && applyType(comboItemObject(*combo, combo->currentIndex()));
        // A refused type: the combo shows the column's again.
        if (!applied) refreshBoundControls(kDatatype);
        return applied;
    }
    return CnubixDatatypePP::applyThroughHandler(handler, fromNotify, notifyCode);
}

bool CnubixSelectColumnPP::applyType(opf::object* type) {
    // The page shows one column: the type is that column's only.
    opf::object* column = firstObject();
    if (column == nullptr || type == nullptr) return false;
    if (nbx::NBXObject::referenceProp(column, kDatatype) == type) return true;
    opf::transaction_object transaction(column->model(), "Change Column's Type");
    if (column->set_property(kDatatype, opf::reference_property(type)) && transaction.commit()) return true;
    transaction.rollback();
    return false;
}

bool CnubixSelectColumnPP::applyNameAsExpression(const QString& text) {
    opf::object* column = firstObject();
    if (column == nullptr || column->has_property(kExpressionText) ||
        !nbx::NBXSelectEdits::namesColumnOf(column->owner(), text.toStdString()))
        return false;
    opf::transaction_object transaction(column->model(), "Change Expression Name");
    if (column->set_property(kExpressionText, opf::string_property(text.toStdString())) &&
        (!column->has_local_property(property::name) || column->delete_property(property::name)) &&
        transaction.commit())
        return true;
    transaction.rollback();
    return false;
}

}  // namespace qm::pages
