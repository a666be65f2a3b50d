#include "name_only_page.h"

#include <array>

#include "framework/page_ids.h"
#include "nbx/drawables.h"
#include "opf/object.h"

namespace qm::pages::grids {
namespace {

using widgets::FormControl;
using widgets::FormKind;
constexpr int nameOutside = widgets::DialogForm::outside;

constexpr auto kNameForm = std::to_array<FormControl>({
    {1169, FormKind::label, "&Name:", nameOutside, 0},
    {control::name, FormKind::edit, "", nameOutside, 0},
});

}  // namespace

CPPNameOnly::CPPNameOnly(CnubixPropSheet* sheet, const QString& caption)
    : CnubixPropPage(sheet, dialog, caption.isEmpty() ? QStringLiteral("Object") : caption) {}

bool CPPNameOnly::accepts(const opf::object* o) const {
    return o != nullptr && !nbx::diagrams::NBXDrawableTypes::isDrawable(o);
}

std::span<const FormControl> CPPNameOnly::formTemplate() const { return kNameForm; }

CPPNewStyle::CPPNewStyle(CnubixPropSheet* sheet, int dialogTemplate, std::uint32_t metaType, const QString& caption,
                         std::span<const FormControl> controls)
    : CnubixPropPage(sheet, dialogTemplate, caption), metaType_(metaType), controls_(controls) {}

bool CPPNewStyle::accepts(const opf::object* o) const { return o != nullptr && o->type() == metaType_; }

CPPStorageGroup::CPPStorageGroup(CnubixPropSheet* sheet)
    : CPPNewStyle(sheet, dialog, type, "Storage Group", kNameForm) {}

}  // namespace qm::pages::grids
