#include "answer_text.h"

#include <memory>

#include "child_order/child_order_items.h"
#include "meta/meta_wrappers.h"
#include "objects/object_wrapper.h"
#include "opf/delta.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"

namespace tpx_test {
namespace {

using qm::automation::Variant;

std::string wrapperText(const tpx::TPXObject& wrapper) {
    if (const opf::delta_detail* change = tpx::referencedChange(wrapper.target())) {
        static const char* const kinds[] = {"d:", "c:", "m:"};
        return kinds[change->kind()] + change->object_name();
    }
    const opf::object* live = wrapper.LiveObject();
    if (live == nullptr) return "#" + std::to_string(tpx::referencedId(wrapper.target()));
    if (live->type() == opf::meta_type::model) return "<model>";
    return opf::object_name(live);
}

}  // namespace

std::string valueText(const Variant& value) {
    const Variant& held = value.deref();
    if (held.isEmpty()) return "";
    if (held.isNothing()) return "Nothing";
    if (held.type() == qm::automation::VarType::Boolean) return held.boolean() ? "true" : "false";
    if (held.type() == qm::automation::VarType::Long) return std::to_string(held.longValue());
    if (held.isString()) return "'" + held.string() + "'";
    if (!held.isObject()) return "?";
    qm::automation::Dispatch* object = held.object().get();
    if (const auto* wrapper = dynamic_cast<const tpx::TPXObject*>(object)) return wrapperText(*wrapper);
    if (const auto* property = dynamic_cast<const tpx::TPXMetaProperty*>(object)) {
        return property->metaProperty() != nullptr ? property->metaProperty()->name() : "<none>";
    }
    if (const auto* item = dynamic_cast<const tpx::TPXChildOrderItem*>(object)) {
        const opf::position_change* record = item->record();
        if (record == nullptr) return "<none>";
        return valueText(Variant::ofObject(tpx::TPXObject::CreateForObject(record->object))) + ":" +
               std::to_string(record->original_position) + ">" + std::to_string(record->final_position);
    }
    if (std::unique_ptr<qm::automation::Enumerator> items = object->enumerate()) {
        std::string text = "[";
        Variant item;
        for (bool first = true; items->next(item); first = false) text += (first ? "" : ",") + valueText(item);
        return text + "]";
    }
    return std::string(object->typeName());
}

std::string answerText(const MemberAnswer& answer) {
    if (answer.scriptError != 0) return "error " + std::to_string(answer.scriptError);
    return (answer.status == qm::automation::S_FALSE ? "~" : "") + valueText(answer.value);
}

}  // namespace tpx_test
