#include "text_page.h"

#include <QPlainTextEdit>
#include <algorithm>
#include <array>
#include <utility>

#include "framework/page_ids.h"
#include "framework/prop_sheet.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "nbx/templates.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/transaction_object.h"

namespace qm::pages {
namespace {

using widgets::FormControl;
using widgets::FormKind;

// The link controls above the text, which takes the rest of the page.
constexpr auto kTextForm = [] {
    std::array<FormControl, grids::linkControls.size() + 1> form{};
    std::copy(grids::linkControls.begin(), grids::linkControls.end(), form.begin());
    form.back() = {text_page::text, FormKind::textEdit, "", widgets::DialogForm::outside, 3};
    return form;
}();

DrawnGeometryWriter& drawnGeometryWriter() {
    static DrawnGeometryWriter writer;
    return writer;
}

}  // namespace

void setDrawnGeometryWriter(DrawnGeometryWriter writer) { drawnGeometryWriter() = std::move(writer); }

CnubixTextPP::CnubixTextPP(CnubixPropSheet* sheet) : CPPImageDrawable(sheet, text_page::dialogId, "Text") {}

bool CnubixTextPP::accepts(const opf::object* o) const {
    return o != nullptr && (o->type() == nbx::meta_type::text || o->type() == nbx::meta_type::diagram_note ||
                            o->type() == nbx::meta_type::diagram_note_template);
}

std::span<const FormControl> CnubixTextPP::formTemplate() const { return kTextForm; }

bool CnubixTextPP::showsProperty(std::uint32_t propertyId) const {
    return propertyId == text_page::textProperty || CPPImageDrawable::showsProperty(propertyId);
}

void CnubixTextPP::refresh(std::uint32_t propertyId) {
    if (objects().empty() || form() == nullptr) return;
    if (propertyId == 0 || propertyId == text_page::textProperty)
        if (auto* edit = qobject_cast<QPlainTextEdit*>(control(text_page::text))) {
            const bool wasRefreshing = isRefreshing();
            setRefreshing(true);
            const QString text =
                QString::fromStdString(nbx::NBXObject::stringProp(firstObject(), text_page::textProperty));
            if (edit->toPlainText() != text) edit->setPlainText(text);
            setRefreshing(wasRefreshing);
        }
    CPPImageDrawable::refresh(propertyId);
}

void CnubixTextPP::enableControls() {
    showLinkControls();
    if (QWidget* edit = control(text_page::text)) edit->setEnabled(objects().size() == 1);
}

void CnubixTextPP::showLinkControls() {
    // A template links nowhere: its controls show as for no link.
    const opf::object* first = firstObject();
    const int t = first != nullptr && nbx::columns::NBXDomainTypes::isDomainOrOwnedByDomain(first) ? 0
                                                                                                  : commonLinkType();
    auto set = [this](int id, bool visible, bool enabled) {
        if (QWidget* w = control(id)) {
            w->setVisible(visible);
            w->setEnabled(enabled);
        }
    };
    set(grids::image::pathEdit, t == 2 || t == 3, t == 2 || t == 3);
    set(grids::image::link, t == 1, t == 1);
    set(grids::image::browse, t > 0, t == 1 || t == 2);
    set(grids::image::linkLabel, t > 0, t > 0);
}

bool CnubixTextPP::applyControl(int controlId) {
    if (controlId != text_page::text) return CPPImageDrawable::applyControl(controlId);
    auto* edit = qobject_cast<QPlainTextEdit*>(control(controlId));
    opf::object* first = firstObject();
    if (edit == nullptr || first == nullptr || first->model() == nullptr) return false;
    const std::string text = edit->toPlainText().toStdString();
    // An emptied text is not stored: the page shows the stored one again.
    if (text.empty()) return false;
    if (text == nbx::NBXObject::stringProp(first, text_page::textProperty)) return true;
    opf::transaction_object change(first->model(), "Change Text");
    if (!first->set_property(text_page::textProperty, opf::string_property(text))) return false;
    // The item sized itself to the new text: its stored place and size follow.
    // A place the model refuses leaves the old one; the text typed is kept.
    if (drawnGeometryWriter()) drawnGeometryWriter()(first);
    return change.commit();
}

void registerDiagramTextPages() {
    registerPageClass("CnubixTextPP", [](CnubixPropSheet* sheet, const PageSpec&) -> CnubixPropPage* {
        return new CnubixTextPP(sheet);
    });
}

}  // namespace qm::pages
