#include "sql_page.h"

#include <QComboBox>
#include <array>

#include "framework/page_ids.h"
#include "nbx/database.h"
#include "nbx/object.h"
#include "opf/message.h"
#include "opf/meta_filter.h"
#include "opf/meta_model.h"
#include "opf/object.h"
#include "opf/property.h"

namespace qm::pages {
namespace {

using widgets::FormControl;
using widgets::FormKind;

constexpr auto kSqlPage = std::to_array<FormControl>({
    {sql_page::scriptTypeLabel, FormKind::label, "Script &Type:", widgets::DialogForm::outside, 0},
    {sql_page::scriptType, FormKind::combo, "", widgets::DialogForm::outside, 0},
});

// The meta attribute that marks a property as one of the type's database scripts.
constexpr std::uint32_t kIsDatabaseScript = 1015;

bool isDatabaseScript(const opf::meta_property& property) {
    const auto value = property.attribute_value(kIsDatabaseScript);
    const auto* flag = dynamic_cast<const opf::bool_property*>(value.get());
    return flag != nullptr && flag->value();
}

}  // namespace

CnubixSQLPP::CnubixSQLPP(CnubixPropSheet* sheet) : CnubixBaseSQLPP(sheet, dialog::sql, "SQL") {}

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
    const opf::meta_filter_ptr offered = nbx::NBXDatabase::databaseMetaFilter(db, true);
    for (const opf::meta_property* property : meta->properties()) {
        if (offered != nullptr && !offered->evaluate(*property)) continue;
        if (!isDatabaseScript(*property)) continue;
        combo.addItem(QString::fromStdString(property->name()), QVariant::fromValue(property->id()));
    }
    if (nbx::NBXDatabase::supportsObjectProperty(db, first->type(), sql_page::headerComment))
        combo.addItem("Header Comment", QVariant::fromValue(sql_page::headerComment));
}

bool CnubixSQLPP::notify(opf::subject& sender, const opf::message& msg) {
    const bool result = CnubixBaseSQLPP::notify(sender, msg);
    refreshAfterChange(msg);
    return result;
}

}  // namespace qm::pages
