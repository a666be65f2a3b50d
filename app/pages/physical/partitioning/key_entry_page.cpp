#include "key_entry_page.h"

#include <QCheckBox>
#include <QRadioButton>
#include <array>

#include "nbx/meta_type_ids.h"
#include "nbx/partitionable.h"
#include "nbx/selection.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "object_link.h"
#include "page_edit.h"
#include "partition_page_rules.h"
#include "widgets/hyperlink_label.h"

namespace qm::pages::partitioning {
namespace {

using widgets::FormControl;
using widgets::FormKind;
constexpr int kEntryOutside = widgets::DialogForm::outside;

namespace id {
inline constexpr int column = 1699;
inline constexpr int nullsGroup = 1700;
inline constexpr int nullsFirst = 1701;
inline constexpr int nullsLastRadio = 1702;
inline constexpr int nullsLastBox = 1934;
inline constexpr int orderGroup = 1703;
inline constexpr int ascending = 1704;
inline constexpr int descending = 1705;
}  // namespace id

constexpr std::uint32_t kNullsLast = 887;
constexpr std::uint32_t kDescending = 67;
constexpr std::uint32_t kColumn = 882;

constexpr auto kKeyEntryForm = std::to_array<FormControl>({
    {id::column, FormKind::link, "Partitioning Key Column", kEntryOutside, 0},
    {id::nullsLastBox, FormKind::check, "&Nulls Last", kEntryOutside, 1},
    {id::nullsGroup, FormKind::group, "Nulls", kEntryOutside, 2},
    {id::nullsFirst, FormKind::radio, "&First", id::nullsGroup, 0},
    {id::nullsLastRadio, FormKind::radio, "&Last", id::nullsGroup, 0},
    {id::orderGroup, FormKind::group, "Order", kEntryOutside, 3},
    {id::ascending, FormKind::radio, "&Asc", id::orderGroup, 0},
    {id::descending, FormKind::radio, "&Desc", id::orderGroup, 0},
});

bool boolOf(const opf::object* o, std::uint32_t property) {
    bool differs = false;
    return nbx::NBXObjects::boolProp({const_cast<opf::object*>(o)}, property, differs, nullptr);
}

}  // namespace

CPPPartitioningKeyColumn::CPPPartitioningKeyColumn(CnubixPropSheet* sheet)
    : CnubixPropPage(sheet, 1574, "Partitioning Key Column") {}

bool CPPPartitioningKeyColumn::accepts(const opf::object* o) const { return nbx::NBXPartitionable::isKeyEntry(o); }

std::span<const FormControl> CPPPartitioningKeyColumn::formTemplate() const { return kKeyEntryForm; }

bool CPPPartitioningKeyColumn::showsProperty(std::uint32_t p) const {
    return p == kNullsLast || p == kDescending || p == kColumn || CnubixPropPage::showsProperty(p);
}

void CPPPartitioningKeyColumn::bindControls() {
    CnubixPropPage::bindControls();
    linkToObject(qobject_cast<widgets::HyperlinkLabel*>(control(id::column)),
                 [this] { return nbx::NBXPartitionable::columnOfEntry(firstObject()); });
    const auto onClick = [this](int controlId, auto action) {
        if (auto* radio = qobject_cast<QRadioButton*>(control(controlId)))
            connect(radio, &QRadioButton::clicked, this, [this, action] {
                if (!isRefreshing()) action();
            });
    };
    onClick(id::nullsFirst, [this] { applyNullsOf(false); });
    onClick(id::nullsLastRadio, [this] { applyNullsOf(true); });
    onClick(id::ascending, [this] {
        if (!nbx::NBXObjects::changeProp(objects(), kDescending, opf::bool_property(false))) refresh(kDescending);
    });
    onClick(id::descending, [this] {
        if (!nbx::NBXObjects::changeProp(objects(), kDescending, opf::bool_property(true))) refresh(kDescending);
    });
}

bool CPPPartitioningKeyColumn::applyControl(int controlId) {
    if (controlId == id::nullsLastBox) {
        const auto* box = qobject_cast<QCheckBox*>(control(controlId));
        return box != nullptr &&
               nbx::NBXObjects::changeProp(objects(), kNullsLast, opf::bool_property(box->isChecked()));
    }
    return CnubixPropPage::applyControl(controlId);
}

void CPPPartitioningKeyColumn::applyNullsOf(bool last) {
    opf::object* entry = firstObject();
    if (entry == nullptr) return;
    if (!editInTransaction(entry->model(), last ? "Set Nulls Last" : "Set Nulls First",
                           [&] { return entry->set_property(kNullsLast, opf::bool_property(last)); }))
        refresh(kNullsLast);
}

void CPPPartitioningKeyColumn::refresh(std::uint32_t p) {
    const opf::object* entry = firstObject();
    if (entry == nullptr || !isInitialized()) return;
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    CnubixPropPage::refresh(p);
    if (p == 0 || p == kColumn)
        if (auto* link = qobject_cast<widgets::HyperlinkLabel*>(control(id::column))) {
            const opf::object* column = nbx::NBXPartitionable::columnOfEntry(entry);
            link->setLinkText(column != nullptr ? QString::fromStdString(opf::object_full_path_name(column)) : QString());
        }
    const auto check = [this](int controlId, bool on) {
        if (auto* button = qobject_cast<QAbstractButton*>(control(controlId))) button->setChecked(on);
    };
    if (p == 0 || p == kNullsLast) {
        const bool last = boolOf(entry, kNullsLast);
        check(last ? id::nullsLastRadio : id::nullsFirst, true);
        check(id::nullsLastBox, last);
    }
    if (p == 0 || p == kDescending) check(boolOf(entry, kDescending) ? id::descending : id::ascending, true);
    setRefreshing(wasRefreshing);
    enableControls();
}

void CPPPartitioningKeyColumn::enableControls() {
    if (firstObject() == nullptr || !isInitialized()) return;
    const KeyEntryGroups groups = keyEntryGroupsFor(databaseFamily(dbmsType()));
    const auto show = [this](std::initializer_list<int> ids, bool on) {
        for (int controlId : ids)
            if (QWidget* w = control(controlId)) {
                w->setVisible(on);
                w->setEnabled(on);
            }
    };
    show({id::nullsGroup, id::nullsFirst, id::nullsLastRadio}, groups.nulls);
    show({id::nullsLastBox}, groups.nullsLast);
    show({id::orderGroup, id::ascending, id::descending}, groups.order);
}

}  // namespace qm::pages::partitioning
