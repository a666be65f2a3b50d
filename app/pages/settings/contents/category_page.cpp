#include "category_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <array>

#include "framework/prop_edit_bar.h"
#include "images/icon_set.h"
#include "images/type_images.h"
#include "nbx/meta_type_ids.h"
#include "nbx/selection.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/value_read.h"
#include "widgets/hyperlink_label.h"

namespace qm::pages::settings {
namespace {

using widgets::FormControl;
using widgets::FormKind;
constexpr int categoryOutside = widgets::DialogForm::outside;

namespace categoryCtl {
inline constexpr int complete = 2222;
inline constexpr int exclusive = 2224;
inline constexpr int transform = 2223;
inline constexpr int none = 2229;
inline constexpr int rollUp = 2230;
inline constexpr int rollDown = 2231;
inline constexpr int discriminatorLink = 2232;
inline constexpr int discriminator = 2233;
}  // namespace categoryCtl

namespace categoryProp {
inline constexpr std::uint32_t complete = 1258;
inline constexpr std::uint32_t transform = 1259;
inline constexpr std::uint32_t discriminator = 1265;
inline constexpr std::uint32_t exclusive = 1266;
}  // namespace categoryProp

constexpr auto kCategoryForm = std::to_array<FormControl>({
    {categoryCtl::complete, FormKind::check, "&Complete", categoryOutside, 0},
    {categoryCtl::exclusive, FormKind::check, "E&xclusive", categoryOutside, 1},
    {categoryCtl::transform, FormKind::group, "Category Transform", categoryOutside, 2},
    {categoryCtl::none, FormKind::radio, "&None", categoryCtl::transform, 0},
    {categoryCtl::rollUp, FormKind::radio, "Roll &Up", categoryCtl::transform, 0},
    {categoryCtl::rollDown, FormKind::radio, "Roll &Down", categoryCtl::transform, 0},
    {categoryCtl::discriminatorLink, FormKind::link, "&Discriminator:", categoryOutside, 3},
    {categoryCtl::discriminator, FormKind::combo, "", categoryOutside, 3},
});

constexpr int kTransformRadios[] = {categoryCtl::none, categoryCtl::rollUp, categoryCtl::rollDown};

}  // namespace

CPPSubcat::CPPSubcat(CnubixPropSheet* sheet) : CnubixPropPage(sheet, 1783, "Category") {}

bool CPPSubcat::accepts(const opf::object* o) const { return o != nullptr && o->type() == nbx::meta_type::category; }

std::span<const FormControl> CPPSubcat::formTemplate() const { return kCategoryForm; }

bool CPPSubcat::showsProperty(std::uint32_t propertyId) const {
    return propertyId == categoryProp::complete || propertyId == categoryProp::transform ||
           propertyId == categoryProp::discriminator || propertyId == categoryProp::exclusive ||
           CnubixPropPage::showsProperty(propertyId);
}

void CPPSubcat::bindControls() {
    CnubixPropPage::bindControls();
    for (int i = 0; i < 3; ++i)
        if (auto* radio = qobject_cast<QRadioButton*>(control(kTransformRadios[i])))
            connect(radio, &QRadioButton::clicked, this, [this, i] {
                if (!isRefreshing()) applyTransform(static_cast<std::int16_t>(i));
            });
    if (auto* combo = qobject_cast<QComboBox*>(control(categoryCtl::discriminator)))
        connect(combo, &QComboBox::activated, this, [this](int index) {
            if (!isRefreshing()) chooseDiscriminator(index);
        });
    // The link goes to the discriminator column.
    if (auto* link = qobject_cast<widgets::HyperlinkLabel*>(control(categoryCtl::discriminatorLink))) {
        connect(link, &widgets::HyperlinkLabel::clicked, this, [this] {
            const opf::object* first = firstObject();
            const opf::object* column =
                first != nullptr ? opf::value_of<opf::object*>(*first, categoryProp::discriminator, nullptr) : nullptr;
            if (column != nullptr) postSelectObject(column->model(), column->id());
        });
    }
}

void CPPSubcat::fillDiscriminators() {
    auto* combo = qobject_cast<QComboBox*>(control(categoryCtl::discriminator));
    const opf::object* first = firstObject();
    if (combo == nullptr || first == nullptr) return;
    combo->clear();
    combo->addItem("<None>");
    // The columns of the supertype table that owns the first category.
    std::vector<opf::object*> columns;
    if (first->owner() != nullptr) opf::children_by_type(first->owner(), columns, nbx::meta_type::column);
    const QIcon icon = shell::TypeImage(shell::GetTypeImageIndex(nbx::meta_type::column, 5, nullptr, 0));
    for (opf::object* column : columns)
        combo->addItem(icon, QString::fromStdString(opf::object_name(column)),
                       QVariant::fromValue(static_cast<qulonglong>(column->id())));
}

void CPPSubcat::refresh(std::uint32_t propertyId) {
    CnubixPropPage::refresh(propertyId);
    if (!isInitialized() || objects().empty()) return;
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    const auto wants = [propertyId](std::uint32_t id) { return propertyId == 0 || propertyId == id; };
    // Checked only when every category agrees it is.
    for (const auto& [id, property] :
         {std::pair{categoryCtl::complete, categoryProp::complete}, std::pair{categoryCtl::exclusive, categoryProp::exclusive}})
        if (auto* box = qobject_cast<QCheckBox*>(control(id)); box != nullptr && wants(property)) {
            bool differs = false;
            const bool value = nbx::NBXObjects::boolProp(objects(), property, differs, nullptr);
            box->setChecked(value && !differs);
        }
    if (wants(categoryProp::transform)) {
        bool differs = false;
        const std::int16_t transform = nbx::NBXObjects::shortProp(objects(), categoryProp::transform, 0, differs);
        for (int i = 0; i < 3; ++i)
            if (auto* radio = qobject_cast<QRadioButton*>(control(kTransformRadios[i]))) {
                // No button is checked while the categories differ.
                radio->setAutoExclusive(false);
                radio->setChecked(!differs && transform == i);
                radio->setAutoExclusive(true);
            }
    }
    if (propertyId == 0) fillDiscriminators();
    if (wants(categoryProp::discriminator))
        if (auto* combo = qobject_cast<QComboBox*>(control(categoryCtl::discriminator))) {
            bool differs = false;
            const opf::object* column = nbx::NBXObjects::referenceProp(objects(), categoryProp::discriminator, &differs);
            const int at = column != nullptr && !differs
                               ? combo->findData(QVariant::fromValue(static_cast<qulonglong>(column->id())))
                               : (differs ? -1 : 0);
            combo->setCurrentIndex(at);
        }
    setRefreshing(wasRefreshing);
}

bool CPPSubcat::applyControl(int controlId) {
    auto* box = qobject_cast<QCheckBox*>(control(controlId));
    if (box != nullptr && (controlId == categoryCtl::complete || controlId == categoryCtl::exclusive))
        return nbx::NBXObjects::changeProp(objects(),
                                           controlId == categoryCtl::complete ? categoryProp::complete
                                                                              : categoryProp::exclusive,
                                           opf::bool_property(box->isChecked()));
    return CnubixPropPage::applyControl(controlId);
}

void CPPSubcat::applyTransform(std::int16_t transform) {
    if (!nbx::NBXObjects::changeProp(objects(), categoryProp::transform, opf::short_property(transform)))
        refresh(categoryProp::transform);
}

void CPPSubcat::chooseDiscriminator(int index) {
    opf::object* first = firstObject();
    auto* combo = qobject_cast<QComboBox*>(control(categoryCtl::discriminator));
    if (first == nullptr || combo == nullptr || first->model() == nullptr) return;
    const QVariant id = combo->itemData(index);
    opf::object* column = id.isValid() ? first->model()->find_object(static_cast<std::uint32_t>(id.toULongLong())) : nullptr;
    // The discriminator names one column: it is set on the first category only.
    const bool done = column != nullptr
                          ? opf::framework::instance().set_property_in_transaction(first, categoryProp::discriminator,
                                                                                  opf::reference_property(column))
                          : opf::framework::instance().delete_property_in_transaction(first, categoryProp::discriminator);
    if (!done) refresh(categoryProp::discriminator);
}

}  // namespace qm::pages::settings
