#include "sql_page.h"

#include <QComboBox>
#include <QTimer>
#include <array>

#include "framework/page_ids.h"
#include "nbx/object.h"
#include "opf/message.h"
#include "opf/meta_model.h"
#include "opf/object.h"

namespace qm::pages {
namespace {

using widgets::FormControl;
using widgets::FormKind;

constexpr auto kSqlPage = std::to_array<FormControl>({
    {sql_page::scriptTypeLabel, FormKind::label, "Script &Type:", widgets::DialogForm::outside, 0},
    {sql_page::scriptType, FormKind::combo, "", widgets::DialogForm::outside, 0},
});

}  // namespace

CnubixSQLPP::CnubixSQLPP(CnubixPropSheet* sheet) : CnubixBaseSQLPP(sheet, dialog::sql, "SQL") {}

bool CnubixSQLPP::accepts(const opf::object* o) const {
    return o != nullptr && (nbx::NBXObject::isSQLObject(o) || o->type() == textObjectType);
}

std::span<const FormControl> CnubixSQLPP::formTemplate() const { return kSqlPage; }

void CnubixSQLPP::fillScriptTypes(QComboBox& combo) {
    const opf::meta_object* meta = firstObject() != nullptr ? nbx::NBXObject::metaObject(firstObject()) : nullptr;
    if (meta == nullptr) return;
    if (const opf::meta_property* create = meta->property(sql_page::createScript))
        combo.addItem(QString::fromStdString(create->name()), QVariant::fromValue(sql_page::createScript));
}

bool CnubixSQLPP::notify(opf::subject& sender, const opf::message& msg) {
    const bool result = CnubixBaseSQLPP::notify(sender, msg);
    const std::uint32_t kind = msg.kind();
    if (isInitialized() && containsObject(msg.object()) && isVisible() && !refreshQueued_ &&
        (kind == opf::message_kind::property_set || kind == opf::message_kind::property_delete)) {
        // Shown again once the change is over, outside the transaction that
        // sent the message; a hidden page catches up when it is shown.
        refreshQueued_ = true;
        QTimer::singleShot(0, this, [this] {
            refreshQueued_ = false;
            if (firstObject() != nullptr && !firstObject()->model()->in_transaction()) refresh(0);
        });
    }
    return result;
}

}  // namespace qm::pages
