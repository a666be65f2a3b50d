#include "attribute_page.h"

#include <array>

#include "nbx/meta_type_ids.h"
#include "opf/message.h"
#include "opf/object.h"

namespace qm::pages {
namespace {

using widgets::FormControl;
using widgets::FormKind;
constexpr int attrOutside = widgets::DialogForm::outside;
constexpr int kAttrLobOptions = 1657;

constexpr auto kAttributeForm = std::to_array<FormControl>({
    {1169, FormKind::label, "&Name:", attrOutside, 0},
    {1808, FormKind::edit, "", attrOutside, 0},
    {1317, FormKind::label, "&Template:", attrOutside, 1},
    {1877, FormKind::combo, "", attrOutside, 1},
    {1171, FormKind::label, "&Datatype:", attrOutside, 2},
    {1042, FormKind::combo, "", attrOutside, 2},
    {1043, FormKind::label, "&Len:", attrOutside, 3},
    {1044, FormKind::edit, "", attrOutside, 3},
    {1045, FormKind::label, "Precis:", attrOutside, 3},
    {1046, FormKind::edit, "", attrOutside, 3},
    {1208, FormKind::label, "Scale:", attrOutside, 3},
    {1209, FormKind::edit, "", attrOutside, 3},
    {1047, FormKind::label, "Array:", attrOutside, 4},
    {1938, FormKind::edit, "", attrOutside, 4},
    {1646, FormKind::check, "For Bit Data", attrOutside, 5},
    {1212, FormKind::label, "REF Type:", attrOutside, 6},
    {1211, FormKind::combo, "", attrOutside, 6},
    {kAttrLobOptions, FormKind::group, "LOB Options", attrOutside, 7},
    {1658, FormKind::radio, "Logged", kAttrLobOptions, 0},
    {1659, FormKind::radio, "Not Logged", kAttrLobOptions, 0},
    {1662, FormKind::radio, "Compact", kAttrLobOptions, 1},
    {1663, FormKind::radio, "Not Compact", kAttrLobOptions, 1},
});

}  // namespace

CPPAttribute::CPPAttribute(CnubixPropSheet* sheet) : CnubixDatatypePP(sheet, dialog, "Attribute") { setTabImage(85); }

bool CPPAttribute::accepts(const opf::object* o) const {
    return o != nullptr &&
           (o->type() == nbx::meta_type::type_attribute || o->type() == nbx::meta_type::type_attribute_template);
}

std::uint32_t CPPAttribute::domainType() const { return nbx::meta_type::type_attribute_template; }

std::span<const FormControl> CPPAttribute::formTemplate() const { return kAttributeForm; }

bool CPPAttribute::notify(opf::subject& sender, const opf::message& msg) {
    // A size or datatype marked as not inheritable shows its own value
    // again; the base leaves that kind of message alone.
    if (msg.kind() == opf::message_kind::property_set_not_inheritable && containsObject(msg.object())) {
        const opf::property_change_message* change = msg.as_property_change();
        if (change != nullptr && control(1808) != nullptr) refresh(change->property_id());
        return true;
    }
    return CnubixDatatypePP::notify(sender, msg);
}

}  // namespace qm::pages
