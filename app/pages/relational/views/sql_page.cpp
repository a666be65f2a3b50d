#include "sql_page.h"

#include <QComboBox>
#include <QPushButton>
#include <array>

#include "framework/page_ids.h"
#include "nbx/database.h"
#include "nbx/exception_handlers.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "nbx/scripts.h"
#include "opf/message.h"
#include "opf/meta_filter.h"
#include "opf/meta_model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/transaction_object.h"

namespace qm::pages {
namespace {

using widgets::FormControl;
using widgets::FormKind;

constexpr auto kSqlPage = std::to_array<FormControl>({
    {sql_page::scriptTypeLabel, FormKind::label, "Script &Type:", widgets::DialogForm::outside, 0},
    {sql_page::scriptType, FormKind::combo, "", widgets::DialogForm::outside, 0},
    {sql_page::actionButton, FormKind::button, "&Apply To All", widgets::DialogForm::outside, 0},
});

// The meta attribute that marks a property as one of the type's database scripts.
constexpr std::uint32_t kIsDatabaseScript = 1015;
// The meta attribute of the elements every database has.
constexpr std::uint32_t kDatabaseObject = 1006;

bool isDatabaseScript(const opf::meta_property& property) {
    const auto value = property.attribute_value(kIsDatabaseScript);
    const auto* flag = dynamic_cast<const opf::bool_property*>(value.get());
    return flag != nullptr && flag->value();
}

}  // namespace

CnubixSQLPP::CnubixSQLPP(CnubixPropSheet* sheet) : CnubixBaseSQLPP(sheet, dialog::sql, "SQL") {}

void CnubixSQLPP::bindControls() {
    CnubixBaseSQLPP::bindControls();
    if (auto* button = qobject_cast<QPushButton*>(control(sql_page::actionButton)))
        connect(button, &QPushButton::clicked, this, [this] { applyToAll(); });
}

bool CnubixSQLPP::accepts(const opf::object* o) const {
    return o != nullptr && (nbx::NBXObject::isSQLObject(o) || o->type() == textObjectType);
}

std::span<const FormControl> CnubixSQLPP::formTemplate() const { return kSqlPage; }

void CnubixSQLPP::fillScriptTypes(QComboBox& combo) {
    const opf::object* first = firstObject();
    const opf::meta_object* meta = first != nullptr ? nbx::NBXObject::metaObject(first) : nullptr;
    if (meta == nullptr) return;
    // The type's database scripts that the model's database has, in meta-model order.
    const std::uint32_t db = dbmsType();
    // A model without a database product offers what every database has.
    const opf::object* database = nbx::NBXModel::database(first->model());
    const opf::meta_filter_ptr offered =
        database != nullptr && database->type() != 0
            ? nbx::NBXDatabase::databaseMetaFilter(db, true)
            : opf::factor(kDatabaseObject, opf::bool_property(true));
    for (const opf::meta_property* property : meta->properties()) {
        if (offered != nullptr && !offered->evaluate(*property)) continue;
        if (!isDatabaseScript(*property)) continue;
        combo.addItem(QString::fromStdString(property->name()), QVariant::fromValue(property->id()));
    }
    if (nbx::NBXDatabase::supportsObjectProperty(db, first->type(), sql_page::headerComment))
        combo.addItem("Header Comment", QVariant::fromValue(sql_page::headerComment));
}

void CnubixSQLPP::enableControls() {
    CnubixBaseSQLPP::enableControls();
    if (QWidget* button = control(sql_page::actionButton)) button->setEnabled(canApplyToAll());
}

bool CnubixSQLPP::canApplyToAll() const {
    opf::object* first = firstObject();
    const std::uint32_t property = scriptPropertyId();
    // The button belongs to the script view, where the script is shown.
    return first != nullptr && !isSqlView() && property != 0 && first->has_local_property(property) &&
           nbx::NBXScript::findDbScriptByProperty(first->model(), first->type(), property) != nullptr;
}

bool CnubixSQLPP::applyToAll() {
    // A text typed but not yet stored is what the user means to apply.
    if (!commitScript() || !canApplyToAll()) return false;
    opf::object* first = firstObject();
    const std::uint32_t property = scriptPropertyId();
    opf::object* script = nbx::NBXScript::findDbScriptByProperty(first->model(), first->type(), property);
    const std::string text = nbx::NBXObject::stringProp(first, property);
    bool applied = false;
    {
        opf::transaction_object transaction(first->model(), "Apply Script To All");
        applied = nbx::NBXScript::setText(script, text) && first->delete_property(property) && transaction.commit();
    }
    // Shown as the model now has it (a refusal: as it was).
    refresh(0);
    if (!applied)
        nbx::NBXException::showWarning("The model refused to apply the script to all; nothing was changed.",
                                       nbx::NBXException::MsgBoxExclamationOk);
    return applied;
}

bool CnubixSQLPP::notify(opf::subject& sender, const opf::message& msg) {
    const bool result = CnubixBaseSQLPP::notify(sender, msg);
    refreshAfterChange(msg);
    return result;
}

}  // namespace qm::pages
