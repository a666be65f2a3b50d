// The Graphics page of a child or object graphics template: the object types
// it is the default template for (its "Default For Object Types"), and the
// copy of one symbol's look to the symbols of the same object on the model's
// other diagrams.

#include <QCheckBox>
#include <QTreeWidget>
#include <algorithm>

#include "graphics_forms.h"
#include "graphics_page.h"
#include "nbx/display_choices.h"
#include "nbx/drawables.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/framework.h"
#include "opf/meta_attribute.h"
#include "opf/meta_filter.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/transaction_object.h"

namespace qm::pages::settings {
namespace {

constexpr std::uint32_t kGdDefaultForTypes = 526;
constexpr std::uint32_t kGdChildGraphicsTemplate = 143;
constexpr std::uint32_t kGdDefaultChildGraphics = 527;
constexpr std::uint32_t kGdDefaultObjectGraphics = 1161;
constexpr int kGdTypeRole = Qt::UserRole;

bool isInternal(const opf::meta_object& meta) {
    const auto* flag = dynamic_cast<const opf::bool_property*>(meta.find_attribute(opf::meta_attr::internal));
    return flag != nullptr && flag->value();
}

}  // namespace

bool& CnubixDrawingPP::showTemplates() {
    static bool shown = false;
    return shown;
}

void CnubixDrawingPP::addDefaultForTypes(std::uint32_t ownerType,
                                         std::vector<std::pair<QString, std::uint32_t>>& listed) const {
    opf::object* first = firstObject();
    opf::model* m = first != nullptr ? first->model() : nullptr;
    if (m == nullptr) return;
    const opf::meta_object* owner = m->meta_model().meta_object(ownerType);
    if (owner == nullptr) return;
    const opf::meta_filter_ptr inModel = nbx::NBXModel::shouldBeInModelFilter(nbx::NBXModel::databaseType(m));
    const bool hideTemplates = control(graphics::showTemplates) != nullptr && !showTemplates();
    for (const opf::meta_composition* composition : owner->all_compositions()) {
        const opf::meta_object* child = composition->child_meta_object();
        if (child == nullptr) continue;
        const std::uint32_t type = child->id();
        if (nbx::diagrams::NBXDisplayChoices::typeIsNotDrawn(type)) continue;
        if ((inModel != nullptr && !inModel->evaluate(*child)) || isInternal(*child)) continue;
        const std::uint32_t reference = nbx::diagrams::NBXDrawableDomainTypes::templateReferenceProperty(type);
        if (reference != 0 && reference != kGdDefaultChildGraphics && reference != kGdDefaultObjectGraphics) continue;
        if (std::any_of(listed.begin(), listed.end(), [type](const auto& entry) { return entry.second == type; }))
            continue;
        if (hideTemplates && nbx::diagrams::NBXDisplayChoices::isTemplateType(type)) continue;
        listed.emplace_back(QString::fromStdString(child->name()), type);
    }
}

void CnubixDrawingPP::fillDefaultForList() {
    auto* list = qobject_cast<QTreeWidget*>(control(graphics::defaultFor));
    const opf::object* first = firstObject();
    if (list == nullptr) return;
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    list->clear();
    std::vector<std::pair<QString, std::uint32_t>> listed;
    if (first != nullptr) {
        // A child template serves what tables, views and materialized views
        // hold; an object template what the model holds.
        if (first->type() == kGdChildGraphicsTemplate)
            for (std::uint32_t owner : {nbx::meta_type::table, nbx::meta_type::view, nbx::meta_type::materialized_view})
                addDefaultForTypes(owner, listed);
        else
            addDefaultForTypes(opf::meta_type::model, listed);
    }
    std::stable_sort(listed.begin(), listed.end(),
                     [](const auto& a, const auto& b) { return a.first.compare(b.first, Qt::CaseInsensitive) < 0; });
    for (const auto& [name, type] : listed) {
        auto* entry = new QTreeWidgetItem(list, {name});
        entry->setData(0, kGdTypeRole, type);
        entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
        entry->setCheckState(0, Qt::Unchecked);
    }
    setRefreshing(wasRefreshing);
    checkDefaultForList();
}

void CnubixDrawingPP::checkDefaultForList() {
    auto* list = qobject_cast<QTreeWidget*>(control(graphics::defaultFor));
    const opf::object* first = firstObject();
    if (list == nullptr || first == nullptr) return;
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* entry = list->topLevelItem(i);
        const auto type = entry->data(0, kGdTypeRole).toUInt();
        const bool isDefault = nbx::diagrams::NBXDrawableDomainTypes::defaultForTypePosition(first, type) >= 0;
        entry->setCheckState(0, isDefault ? Qt::Checked : Qt::Unchecked);
    }
    if (auto* box = qobject_cast<QCheckBox*>(control(graphics::showTemplates))) box->setChecked(showTemplates());
    setRefreshing(wasRefreshing);
}

void CnubixDrawingPP::defaultForChanged(QTreeWidgetItem* entry) {
    opf::object* first = firstObject();
    if (entry == nullptr || first == nullptr || first->model() == nullptr) return;
    const auto type = entry->data(0, kGdTypeRole).toUInt();
    const bool ticked = entry->checkState(0) == Qt::Checked;
    const std::int32_t position = nbx::diagrams::NBXDrawableDomainTypes::defaultForTypePosition(first, type);
    // Only the first edited template changes: a type has one default template.
    bool done = true;
    if (ticked && position < 0) {
        opf::transaction_object change(first->model(), "Set Default Drawable For Type");
        done = first->append_vecprop_element(kGdDefaultForTypes, opf::int_property(static_cast<std::int32_t>(type))) &&
               change.commit();
    } else if (!ticked && position >= 0) {
        opf::transaction_object change(first->model(), "Remove Default Drawable For Type");
        done = first->delete_vecprop_element(kGdDefaultForTypes, static_cast<std::uint32_t>(position)) && change.commit();
    }
    if (!done) checkDefaultForList();  // refused: the ticks show the model again
}

void CnubixDrawingPP::makeSame() {
    opf::object* first = firstObject();
    if (objects().size() != 1 || first == nullptr) return;
    if (!nbx::diagrams::NBXDiagramFigures::makeSameInOtherDiagrams(first)) refresh(0);
}

}  // namespace qm::pages::settings
