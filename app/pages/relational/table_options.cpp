#include "table_options.h"

#include <QComboBox>
#include <algorithm>

#include "framework/binding/combo_functions.h"
#include "framework/binding/hyperlink.h"
#include "framework/prop_page.h"
#include "nbx/datatype_choices.h"
#include "nbx/ref_columns.h"
#include "nbx/selection.h"
#include "nbx/table_organization.h"
#include "nbx/table_relations.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/property.h"
#include "opf/string_utils.h"
#include "opf/value_read.h"

namespace qm::pages::table_options {
namespace {

using option_choices::Choice;
using option_choices::Kind;

constexpr std::uint32_t kTableKind = 304;  // 0 relational, 1 object
constexpr std::uint32_t kPkIsObjectId = 365;
constexpr std::uint32_t kTemporary = 530;
constexpr std::uint32_t kDatatype = 236;
constexpr std::uint32_t kHierarchyName = 865;
constexpr std::uint32_t kUnderTable = 866;
constexpr std::uint32_t kOidColumnName = 867;
constexpr std::uint32_t kExtendsType = 239;
constexpr std::uint32_t kTypeType = 55;
constexpr std::uint32_t kTypeKind = 227;
constexpr std::int32_t kObjectTypeKind = 2;

constexpr Choice kOracle[] = {
    {1219, kTableKind, Kind::frame},
    {1613, kTableKind, Kind::zeroRadio},
    {1203, kTableKind, Kind::valueRadio, 0, 0, 0, 1},
    {1220, kTemporary, Kind::frame},
    {1176, kTemporary, Kind::zeroRadio},
    // A temporary table keeps its rows for the session (1) or the transaction (2).
    {1204, kTemporary, Kind::valueRadio, 0, 0, 0, 1},
    {1448, kTemporary, Kind::valueCombo, 0, 0, 0, 2},
};
// Shown only for object tables, after the engine's rows.
constexpr Choice kOracleObjectRows[] = {
    {1246, kPkIsObjectId, Kind::frame},
    {1244, kPkIsObjectId, Kind::radioOff},
    {1245, kPkIsObjectId, Kind::radioOn},
};
constexpr Choice kDb2[] = {
    {1666, kHierarchyName, Kind::frame},
    {1664, kHierarchyName, Kind::textEdit},
    {1668, kOidColumnName, Kind::frame},
    {1665, kOidColumnName, Kind::textEdit},
};
constexpr Choice kMySql[] = {
    {1220, kTemporary, Kind::frame},
    {1176, kTemporary, Kind::zeroRadio},
    {1204, kTemporary, Kind::valueRadio, 0, 0, 0, 1},
};

opf::object* rootOf(const CnubixPropPage& page) {
    const opf::object* first = page.firstObject();
    return first != nullptr && first->model() != nullptr ? first->model()->as_object() : nullptr;
}

// The tables typed by the supertype of the tables' Type: where they may sit
// in a hierarchy.
std::vector<opf::object*> underCandidates(const CnubixPropPage& page) {
    bool differs = false;
    opf::object* type = nbx::NBXObjects::referenceProp(page.objects(), kDatatype, &differs);
    opf::object* super = type != nullptr && !differs ? opf::value_of<opf::object*>(*type, kExtendsType, nullptr) : nullptr;
    if (super == nullptr) return {};
    std::vector<opf::object*> tables = nbx::NBXRefColumns::tablesOfType(rootOf(page), super);
    std::erase_if(tables, [&page](const opf::object* t) { return page.containsObject(t); });
    std::stable_sort(tables.begin(), tables.end(), [](const opf::object* a, const opf::object* b) {
        return opf::compare_no_case(opf::object_name(a), opf::object_name(b)) < 0;
    });
    return tables;
}

void pointLink(CnubixPropPage& page, int linkId, opf::object* target, std::uint32_t property, std::uint32_t create) {
    CnubixHyperlink* link = CnubixHyperlink::attachTo(page.control(linkId));
    if (link == nullptr) return;
    link->objects = page.objects();
    link->createOwner = rootOf(page);
    link->propertyId = property;
    link->createType = create;
    // A Type made for tables is an object type.
    if (create == kTypeType && !link->createdCallback)
        link->createdCallback = [](opf::object* made, CnubixHyperlink&) {
            return made->set_property(kTypeKind, opf::int_property(kObjectTypeKind));
        };
    link->setTargetObject(target);
    link->refreshTipText();
}

void showPicker(CnubixPropPage& page, int comboId, int linkId, std::uint32_t property,
                const std::vector<opf::object*>& candidates, std::uint32_t create) {
    auto* combo = qobject_cast<QComboBox*>(page.control(comboId));
    if (combo == nullptr) return;
    const bool shown = nbx::NBXObjects::allowsPropToBeSet(page.objects(), property, nullptr);
    for (QWidget* w : {page.control(comboId), page.control(linkId)})
        if (w != nullptr) {
            w->setVisible(shown);
            w->setEnabled(shown);
        }
    if (!shown) return;
    fillComboObjects(*combo, candidates, false, true, true);
    bool differs = false;
    opf::object* chosen = nbx::NBXObjects::referenceProp(page.objects(), property, &differs);
    // What the tables have is shown even where the list does not offer it.
    if (chosen != nullptr && !differs && findComboItemByData(*combo, chosen) < 0)
        combo->addItem(QString::fromStdString(opf::object_name(chosen)), QVariant::fromValue(static_cast<void*>(chosen)));
    if (differs)
        combo->setCurrentIndex(-1);
    else
        selectComboObject(*combo, chosen);
    pointLink(page, linkId, differs ? nullptr : chosen, property, create);
}

bool anyOf(const CnubixPropPage& page, bool (*test)(const opf::object*)) {
    return std::any_of(page.objects().begin(), page.objects().end(), test);
}

// Every table is an object table that sits in the model (a nested table
// has no Type of its own).
bool isObjectTable(const CnubixPropPage& page) {
    bool differs = false;
    return nbx::NBXObjects::shortProp(page.objects(), kTableKind, 0, differs) == 1 && !differs &&
           !anyOf(page, [](const opf::object* o) { return nbx::NBXTableRelations::isNested(o); });
}

// A table that is nested, or that has foreign-key columns, keeps its kind:
// an object table takes no foreign-key column, and a nested table is what
// its owner makes it.
bool kindMayChange(const CnubixPropPage& page) {
    return !anyOf(page, [](const opf::object* o) {
        return !nbx::NBXTableOrganization::isTemplate(o) &&
               (nbx::NBXTableRelations::isNested(o) || nbx::NBXTableRelations::hasForeignKeys(o));
    });
}

// Oracle's Type group: the whole group is disabled while the tables' kind
// may not change; the Type is an object table's, the object identifier
// that of object tables (not templates), and it is the primary key only
// where every table has one.
void showOracleKind(CnubixPropPage& page) {
    const bool objectTable = isObjectTable(page);
    const bool anyTemplate = anyOf(page, [](const opf::object* o) { return nbx::NBXTableOrganization::isTemplate(o); });
    const bool identified = objectTable && !anyTemplate;
    const bool allKeyed = !anyOf(page, [](const opf::object* o) { return nbx::NBXTableOrganization::pkConstraint(o) == nullptr; });
    const auto limit = [&page](int id, bool shown, bool enabled) {
        if (QWidget* w = page.control(id)) {
            if (!shown) w->setVisible(false);
            if (!enabled) w->setEnabled(false);
        }
    };
    limit(1219, true, kindMayChange(page));
    limit(typeLink, objectTable, objectTable);
    limit(typeCombo, objectTable, objectTable);
    limit(1246, identified, identified);
    limit(1244, identified, identified);
    limit(1245, identified, identified && allKeyed);
}

}  // namespace

std::span<const Choice> choices(int templateId) {
    switch (templateId) {
    case 546: return kOracle;
    case 618: return kDb2;
    case 1640: return kMySql;
    default: return {};
    }
}

bool showsProperty(int templateId, std::uint32_t propertyId) {
    if (templateId == 546 && (propertyId == kPkIsObjectId || propertyId == kDatatype)) return true;
    if (templateId == 618 && (propertyId == kDatatype || propertyId == kUnderTable)) return true;
    return option_choices::showsProperty(choices(templateId), propertyId);
}

bool holdsControl(int templateId, int controlId) {
    if ((templateId == 546 || templateId == 618) && (controlId == typeLink || controlId == typeCombo)) return true;
    if (templateId == 546 && option_choices::holdsControl(kOracleObjectRows, controlId)) return true;
    if (templateId == 618 && (controlId == underLink || controlId == underCombo)) return true;
    return option_choices::holdsControl(choices(templateId), controlId);
}

void bind(CnubixPropPage& page) {
    const std::span<const Choice> table = choices(page.templateId());
    if (table.empty()) return;
    option_choices::bind(page, table);
    if (page.templateId() == 546) option_choices::bind(page, kOracleObjectRows);
    CnubixPropPage* p = &page;
    // The Type of an object table, and the table it sits under in its hierarchy.
    for (const auto& [comboId, property] : {std::pair{typeCombo, kDatatype}, {underCombo, kUnderTable}})
        if (auto* combo = qobject_cast<QComboBox*>(page.control(comboId)))
            QObject::connect(combo, &QComboBox::activated, p, [p, combo, chosen = property](int index) {
                if (p->isRefreshing() || p->objects().empty()) return;
                opf::object* picked = comboItemObject(*combo, index);
                // A table has a Type or none; a Type is never taken away by the list.
                if (chosen == kDatatype && picked == nullptr) return show(*p);
                const bool taken = picked == nullptr
                                       ? nbx::NBXObjects::deleteProp(p->objects(), chosen)
                                       : nbx::NBXObjects::changeProp(p->objects(), chosen, opf::reference_property(picked));
                if (!taken) show(*p);
            });
}

void show(CnubixPropPage& page) {
    const std::span<const Choice> table = choices(page.templateId());
    if (table.empty() || page.objects().empty()) return;
    const bool wasRefreshing = page.isRefreshing();
    page.setRefreshing(true);
    option_choices::show(page, table);
    if (page.templateId() == 546) option_choices::show(page, kOracleObjectRows);
    showPicker(page, typeCombo, typeLink, kDatatype, nbx::NBXDatatypeChoices::objectTypes(rootOf(page)), kTypeType);
    if (page.templateId() == 546) showOracleKind(page);
    if (page.control(underCombo) != nullptr) showPicker(page, underCombo, underLink, kUnderTable, underCandidates(page), 0);
    page.setRefreshing(wasRefreshing);
}

}  // namespace qm::pages::table_options
