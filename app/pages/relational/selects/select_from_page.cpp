#include "select_from_page.h"

#include <algorithm>
#include <array>

#include "framework/page_ids.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "nbx/select_edits.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "select_grids.h"

namespace qm::pages {
namespace {

using widgets::FormControl;
using widgets::FormKind;
namespace sf = select_from_page;
constexpr int kFromOutside = widgets::DialogForm::outside;
constexpr std::uint32_t kFromParentTable = 57;

constexpr auto kSelectFromForm = std::to_array<FormControl>({
    {sf::available, FormKind::grid, "", kFromOutside, 0},
    {sf::selected, FormKind::grid, "", kFromOutside, 0},
    {sf::add, FormKind::button, "&Add", kFromOutside, 1},
    {sf::remove, FormKind::button, "&Remove", kFromOutside, 1},
    {sf::up, FormKind::button, "&Up", kFromOutside, 1},
    {sf::down, FormKind::button, "&Down", kFromOutside, 1},
});

const QString kFromTableIcon = QString::fromUtf8("\u25a6");
const QString kFromViewIcon = QString::fromUtf8("\u25a2");
const QString kRelationIcon = QString::fromUtf8("\u2194");

QString nameOf(const opf::object* o) { return o != nullptr ? QString::fromStdString(opf::object_name(o)) : QString(); }

}  // namespace

CnubixSelectFromPP::CnubixSelectFromPP(CnubixPropSheet* sheet)
    : CnubixSelectListPP(sheet, 569, "From",
                         {sf::available, sf::selected, sf::add, sf::remove, sf::up, sf::down,
                          nbx::meta_type::select_from}) {}

bool CnubixSelectFromPP::accepts(const opf::object* o) const { return nbx::NBXSelectEdits::isSelect(o); }

std::span<const FormControl> CnubixSelectFromPP::formTemplate() const { return kSelectFromForm; }

void CnubixSelectFromPP::bindControls() {
    CnubixPropPage::bindControls();
    bindGrids({"", "Available Tables/Views", ""}, {"", "Select From", "Alias", ""});
    if (SelectPageGrid* available = availableGrid())
        connect(available, &QTableWidget::cellDoubleClicked, this, [this](int, int) { addChosen(); });
}

// The model's tables, views and materialized views by name, but the
// select's own view; made once, as the page is.
void CnubixSelectFromPP::fillAvailableTables() {
    const opf::object* s = select();
    if (availableGrid() == nullptr || s == nullptr || s->model() == nullptr) return;
    std::vector<opf::object*> candidates;
    for (opf::object* child : s->model()->as_object()->children()) {
        const std::uint32_t type = child->type();
        if ((type == nbx::meta_type::table || type == nbx::meta_type::view ||
             type == nbx::meta_type::materialized_view) &&
            child != s->owner())
            candidates.push_back(child);
    }
    std::stable_sort(candidates.begin(), candidates.end(), [](const opf::object* a, const opf::object* b) {
        return nameOf(a).compare(nameOf(b), Qt::CaseInsensitive) < 0;
    });
    availableGrid()->setFilling(true);
    availableGrid()->setRowCount(0);
    for (const opf::object* o : candidates)
        availableGrid()->appendRow(nbx::NBXSelectEdits::isTable(o) ? kFromTableIcon : kFromViewIcon, nameOf(o), o);
    availableGrid()->setFilling(false);
}

CnubixSelectListPP::ListRow CnubixSelectFromPP::listRow(const opf::object* item) const {
    return {kRelationIcon, nameOf(nbx::NBXSelectEdits::parentTable(item)), {nameOf(item)}};
}

bool CnubixSelectFromPP::listShowsProperty(std::uint32_t propertyId) const {
    return propertyId == property::name || propertyId == kFromParentTable;
}

void CnubixSelectFromPP::refresh(std::uint32_t propertyId) {
    if (objects().empty() || !isInitialized()) return;
    if (propertyId == 0) {
        const bool wasRefreshing = isRefreshing();
        setRefreshing(true);
        fillAvailableTables();
        fillList();
        setRefreshing(wasRefreshing);
    }
    enableControls();
}

void CnubixSelectFromPP::enableControls() { enableListButtons(true, true); }

void CnubixSelectFromPP::addChosen() {
    opf::object* s = select();
    if (s == nullptr) return;
    opf::model* m = s->model();
    std::vector<opf::object*> tables;
    for (int row : availableGrid()->chosenRows())
        if (opf::object* table = availableGrid()->rowObject(m, row)) tables.push_back(table);
    if (tables.empty()) return;
    // The page's own transaction: a refusal undoes this click only.
    opf::transaction_object transaction(m, "Add Select From");
    std::vector<std::uint32_t> created;
    for (opf::object* table : tables) {
        opf::object* item = nbx::NBXSelectEdits::addSelectFrom(s, table);
        if (item == nullptr) {
            transaction.rollback();
            return;
        }
        created.push_back(item->id());
    }
    if (!transaction.commit()) return;
    availableGrid()->clearChoice();
    fillList();
    selectObjects(listGrid(), created);
    enableControls();
}

void CnubixSelectFromPP::removeChosen() {
    removeChosenObjects("Remove Select From", [](const opf::object* o) -> const opf::object* { return nbx::NBXSelectEdits::parentTable(o); });
}

void CnubixSelectFromPP::applyAlias(opf::object* item, const QString& text) {
    if (text.toStdString() == opf::object_name(item)) return;
    if (!opf::framework::instance().set_property_in_transaction(item, property::name,
                                                                opf::string_property(text.toStdString())))
        scheduleFill();
}

}  // namespace qm::pages
