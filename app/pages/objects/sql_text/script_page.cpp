#include "script_page.h"

#include <QLineEdit>
#include <QTimer>
#include <array>

#include "framework/page_ids.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "nbx/scripts.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/object.h"

namespace qm::pages {
namespace {

using widgets::FormControl;
using widgets::FormKind;

constexpr auto kScriptForm = std::to_array<FormControl>({
    {1169, FormKind::label, "&Name:", widgets::DialogForm::outside, 0},
    {control::name, FormKind::edit, "", widgets::DialogForm::outside, 0},
});

std::uint32_t propertyOf(const opf::message& msg) {
    const opf::property_change_message* change = msg.as_property_change();
    return change != nullptr ? change->property_id() : 0;
}

}  // namespace

CnubixScriptPP::CnubixScriptPP(CnubixPropSheet* sheet)
    : CnubixBaseSQLPP(sheet, script_page::dialogId, "Script", false) {
    setTabImage(script_page::tabImage);
}

bool CnubixScriptPP::accepts(const opf::object* o) const { return o != nullptr && nbx::NBXScript::isScript(o); }

std::span<const FormControl> CnubixScriptPP::formTemplate() const { return kScriptForm; }

bool CnubixScriptPP::showsProperty(std::uint32_t propertyId) const {
    return propertyId == script_page::text || CnubixBaseSQLPP::showsProperty(propertyId);
}

void CnubixScriptPP::refresh(std::uint32_t propertyId) {
    if (firstObject() == nullptr || !isInitialized()) return;
    const bool wasRefreshing = isRefreshing();
    CnubixBaseSQLPP::refresh(propertyId);
    setRefreshing(true);
    if ((propertyId == 0 || propertyId == property::name) && objects().size() > 1)
        if (auto* name = qobject_cast<QLineEdit*>(control(control::name))) name->setText("multiple names");
    setRefreshing(wasRefreshing);
    if (propertyId == script_page::text) showView(isSqlView());
    enableControls();
}

void CnubixScriptPP::enableControls() {
    CnubixBaseSQLPP::enableControls();
    const opf::object* first = firstObject();
    if (first == nullptr) return;
    const bool renamable = objects().size() == 1 && !nbx::NBXObject::builtin(first);
    for (int id : {control::name, 1169})
        if (QWidget* w = control(id)) w->setEnabled(renamable);
}

bool CnubixScriptPP::notify(opf::subject& sender, const opf::message& msg) {
    opf::object* o = msg.object();
    const std::uint32_t kind = msg.kind();
    if (isInitialized() && containsObject(o) && propertyOf(msg) == script_page::text &&
        (kind == opf::message_kind::property_set || kind == opf::message_kind::property_delete)) {
        // The text is read again once the change is over, never from inside
        // the transaction that sent the message.
        refreshTextAfterChange(o->model()->in_undo() || o->model()->in_redo());
        return true;
    }
    return CnubixBaseSQLPP::notify(sender, msg);
}

void CnubixScriptPP::refreshTextAfterChange(bool backToText) {
    backToTextQueued_ = backToTextQueued_ || backToText;
    if (refreshQueued_) return;
    refreshQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        refreshQueued_ = false;
        const bool back = backToTextQueued_;
        backToTextQueued_ = false;
        if (firstObject() == nullptr || firstObject()->model()->in_transaction()) return;
        if (back && isSqlView()) showView(false);
        refresh(script_page::text);
    });
}

}  // namespace qm::pages
