#include "partitioning_page.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTimer>

#include "nbx/database_families.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "nbx/partitionable.h"
#include "nbx/property_translator.h"
#include "nbx/selection.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/value_read.h"
#include "framework/page_ids.h"
#include "number_edit.h"
#include "object_link.h"
#include "page_edit.h"
#include "partitioning_facts.h"
#include "partitioning_forms.h"
#include "widgets/hyperlink_label.h"

namespace qm::pages::partitioning {
namespace {

using nbx::NBXPartitionable;

namespace prop {
inline constexpr std::uint32_t type = 381;
inline constexpr std::uint32_t subtype = 383;
inline constexpr std::uint32_t keyColumn = 385;
inline constexpr std::uint32_t byQuantity = 387;
inline constexpr std::uint32_t quantity = 388;
inline constexpr std::uint32_t storeIn = 389;
inline constexpr std::uint32_t overflow = 390;
inline constexpr std::uint32_t subkeyColumns = 391;
inline constexpr std::uint32_t subkeyColumn = 392;
inline constexpr std::uint32_t locality = 404;
inline constexpr std::uint32_t hashClause = 406;
inline constexpr std::uint32_t subStoreIn = 613;
inline constexpr std::uint32_t linear = 648;
inline constexpr std::uint32_t subquantity = 649;
inline constexpr std::uint32_t sublinear = 650;
inline constexpr std::uint32_t inTablespaces = 893;
inline constexpr std::uint32_t cycle = 894;
inline constexpr std::uint32_t distributeBy = 895;
inline constexpr std::uint32_t distributionKey = 896;
inline constexpr std::uint32_t sqlDdl = 191;
}  // namespace prop

// The properties whose change the page shows.
constexpr std::uint32_t kShown[] = {prop::type,       prop::subtype,  prop::keyColumn,    prop::byQuantity,
                                    prop::quantity,   prop::subkeyColumn, prop::locality, prop::hashClause,
                                    prop::linear,     prop::subquantity,  prop::sublinear, prop::distributeBy,
                                    prop::cycle,      prop::inTablespaces, prop::distributionKey,
                                    prop::storeIn,    prop::subStoreIn,   prop::overflow, prop::subkeyColumns};

bool among(std::uint32_t id, std::initializer_list<std::uint32_t> ids) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

QComboBox* comboOf(const CnubixPropPage& page, int id) { return qobject_cast<QComboBox*>(page.control(id)); }

opf::object* itemObject(const QComboBox& combo, int row) {
    return reinterpret_cast<opf::object*>(combo.itemData(row).value<quintptr>());
}

std::string sqlTextOf(const opf::object* expression) {
    return expression != nullptr ? opf::value_of<std::string>(*expression, prop::sqlDdl) : std::string();
}

}  // namespace

COracleTablePartitionPP::COracleTablePartitionPP(CnubixPropSheet* sheet, int templateId)
    : CnubixPropPage(sheet, templateId, "Partitioning") {
    setTabImage(61);
}

COracleTablePartitionPP::~COracleTablePartitionPP() { forgetExpressions(); }

void COracleTablePartitionPP::clearObjects() {
    forgetExpressions();
    CnubixPropPage::clearObjects();
}

std::vector<opf::object*> COracleTablePartitionPP::expressions() const {
    const opf::object* o = firstObject();
    std::vector<opf::object*> out;
    if (o == nullptr || !nbx::NBXObject::isMySQL(o)) return out;
    for (opf::object* e : {NBXPartitionable::partitionExpression(o), NBXPartitionable::subpartitionExpression(o)})
        if (e != nullptr) out.push_back(e);
    return out;
}

bool COracleTablePartitionPP::accepts(const opf::object* o) const {
    return NBXPartitionable::isPartitionableDomain(o);
}

std::span<const widgets::FormControl> COracleTablePartitionPP::formTemplate() const {
    return partitioningForm(templateId());
}

PartitionListPair* COracleTablePartitionPP::listPair(ListMember member) const {
    for (PartitionListPair* pair : pairs_)
        if (pair->spec().member == member) return pair;
    return nullptr;
}

bool COracleTablePartitionPP::showsProperty(std::uint32_t id) const {
    return std::find(std::begin(kShown), std::end(kShown), id) != std::end(kShown) ||
           CnubixPropPage::showsProperty(id);
}

void COracleTablePartitionPP::bindControls() {
    CnubixPropPage::bindControls();
    for (const ListPairSpec& spec : listPairSpecs()) {
        auto* pair = new PartitionListPair(*this, spec);
        if (!pair->present()) {
            delete pair;
            continue;
        }
        connect(pair, &PartitionListPair::changed, this, [this] {
            if (!isRefreshing()) enableControls();
        });
        pairs_.push_back(pair);
    }
    // Quantities and the interval are counts: digits only.
    for (int id : {ctl::quantityEdit, ctl::subquantityEdit, ctl::everyEdit})
        if (auto* edit = qobject_cast<QLineEdit*>(control(id)))
            edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), edit));
    const auto onPick = [this](int id, auto action) {
        if (QComboBox* combo = comboOf(*this, id))
            connect(combo, &QComboBox::activated, this, [this, action] {
                if (!isRefreshing()) (this->*action)();
            });
    };
    if (QComboBox* combo = comboOf(*this, ctl::typeCombo))
        connect(combo, &QComboBox::activated, this, [this] {
            if (!isRefreshing()) applyType(ctl::typeCombo, prop::type);
        });
    if (QComboBox* combo = comboOf(*this, ctl::subtypeCombo))
        connect(combo, &QComboBox::activated, this, [this] {
            if (!isRefreshing()) applyType(ctl::subtypeCombo, prop::subtype);
        });
    onPick(ctl::localityCombo, &COracleTablePartitionPP::applyLocality);
    onPick(ctl::keyColumnCombo, &COracleTablePartitionPP::applyKeyColumn);
    // A typed MySQL expression applies when its edit ends, once typed.
    for (int sub : {0, 1}) {
        QComboBox* combo = comboOf(*this, sub == 0 ? ctl::keyColumnCombo : ctl::subexpressionCombo);
        if (combo == nullptr || combo->lineEdit() == nullptr) continue;
        connect(combo->lineEdit(), &QLineEdit::textEdited, this, [this, sub] {
            if (isRefreshing()) return;
            expressionTyped_[sub] = true;
            setEditing(true);
        });
        connect(combo->lineEdit(), &QLineEdit::editingFinished, this, [this, sub] {
            if (!isRefreshing()) applyExpression(sub == 1);
        });
    }
    for (int id : {ctl::hashClauseNone, ctl::hashClauseStoreIn, ctl::hashClauseIndividually})
        if (auto* radio = qobject_cast<QRadioButton*>(control(id)))
            connect(radio, &QRadioButton::clicked, this, [this] {
                if (!isRefreshing()) applyHashClause();
            });
    if (QComboBox* sub = comboOf(*this, ctl::subtypeCombo))
        for (const char* text :
             subpartitionTypeChoices(databaseFamily(dbmsType()), nbx::NBXDatabaseOracle::is11g(dbmsType())))
            sub->addItem(QString::fromUtf8(text));
    // Objects other than indexes choose no locality.
    if (QWidget* localityCombo = control(ctl::localityCombo))
        localityCombo->setVisible(NBXPartitionable::isIndexDomain(firstObject()));
    linkToObject(qobject_cast<widgets::HyperlinkLabel*>(control(ctl::keyColumnLink)),
                 [this] { return NBXPartitionable::partitioningKeyColumn(firstObject()); });
    linkToObject(qobject_cast<widgets::HyperlinkLabel*>(control(ctl::subkeyColumnLink)),
                 [this] { return NBXPartitionable::subPartitioningKeyColumn(firstObject()); });
    // DB2's link goes to the entry of the key column selected in the chosen list.
    linkToObject(qobject_cast<widgets::HyperlinkLabel*>(control(ctl::keyEntryLink)), [this]() -> opf::object* {
        PartitionListPair* keys = listPair(ListMember::partitionKey);
        opf::object* column = keys != nullptr ? keys->selectedChosen() : nullptr;
        return column != nullptr ? NBXPartitionable::keyEntryOfColumn(firstObject(), column) : nullptr;
    });
    fillTypeCombo();
    fillKeyColumnCombo();
    watchExpressions();
}

void COracleTablePartitionPP::addChildrenLinks(std::size_t& position) {
    const opf::object* o = firstObject();
    const opf::meta_object* partition =
        o != nullptr && o->model() != nullptr ? o->model()->meta_model().meta_object(nbx::meta_type::partition) : nullptr;
    if (partition != nullptr) addChildrenGroup(position, {partition});
}

void COracleTablePartitionPP::rebind() {
    rootHandler().setObjects(objects());
    buildSeeAlso();
    fillTypeCombo();
    fillKeyColumnCombo();
    watchExpressions();
    refresh(0);
}

// --- combos --------------------------------------------------------------------------

void COracleTablePartitionPP::fillTypeCombo() {
    QComboBox* combo = comboOf(*this, ctl::typeCombo);
    const opf::object* o = firstObject();
    if (combo == nullptr || o == nullptr) return;
    const QSignalBlocker quiet(combo);
    combo->clear();
    for (const char* text : partitionTypeChoices(databaseFamily(dbmsType()), NBXPartitionable::isIndexDomain(o),
                                                 NBXPartitionable::locality(o)))
        combo->addItem(QString::fromUtf8(text));
    combo->setCurrentIndex(-1);
    if (QComboBox* loc = comboOf(*this, ctl::localityCombo); loc != nullptr && NBXPartitionable::isIndexDomain(o)) {
        const QSignalBlocker quietLocality(loc);
        loc->clear();
        const bool partitioned = NBXPartitionable::isPartitioned(NBXPartitionable::table(o));
        for (const char* text : localityChoices(NBXPartitionable::isIndex(o), partitioned))
            loc->addItem(QString::fromUtf8(text));
    }
}

void COracleTablePartitionPP::fillKeyColumnCombo() {
    QComboBox* combo = comboOf(*this, ctl::keyColumnCombo);
    const opf::object* o = firstObject();
    if (combo == nullptr || o == nullptr || !NBXPartitionable::isPartitionable(o)) return;
    const QSignalBlocker quiet(combo);
    combo->clear();
    for (opf::object* column : NBXPartitionable::leafColumns(NBXPartitionable::table(o)))
        if (nbx::NBXObject::displayed(column) && NBXPartitionable::canBePartitionKeyColumn(column))
            combo->addItem(QString::fromStdString(opf::object_name(column)),
                           QVariant::fromValue(reinterpret_cast<quintptr>(column)));
    combo->setCurrentIndex(-1);
}

void COracleTablePartitionPP::showChoice(int comboId, std::uint32_t id) {
    QComboBox* combo = comboOf(*this, comboId);
    if (combo == nullptr) return;
    bool differs = false;
    const std::int16_t value = nbx::NBXObjects::shortProp(objects(), id, 0, differs);
    const int row = value != 0 && !differs
                        ? combo->findText(QString::fromStdString(nbx::NBXObjects::propAsString(objects(), id, nullptr)))
                        : -1;
    combo->setCurrentIndex(row);
}

void COracleTablePartitionPP::showKeyColumn(bool sub) {
    const opf::object* o = firstObject();
    QComboBox* combo = comboOf(*this, sub ? ctl::subexpressionCombo : ctl::keyColumnCombo);
    auto* link = qobject_cast<widgets::HyperlinkLabel*>(control(sub ? ctl::subkeyColumnLink : ctl::keyColumnLink));
    if (o == nullptr || combo == nullptr) return;
    expressionTyped_[sub ? 1 : 0] = false;
    const opf::object* column =
        sub ? NBXPartitionable::subPartitioningKeyColumn(o) : NBXPartitionable::partitioningKeyColumn(o);
    int row = -1;
    for (int i = 0; i < combo->count(); ++i)
        if (itemObject(*combo, i) == column) row = i;
    combo->setCurrentIndex(column != nullptr ? row : -1);
    if (link != nullptr) link->setToolTip(QString::fromStdString(column != nullptr ? opf::object_name(column) : ""));
    if (combo->isEditable()) {
        QString text;
        if (column != nullptr)
            text = QString::fromStdString(opf::object_name(column));
        else if (nbx::NBXObject::isMySQL(o))
            text = QString::fromStdString(sqlTextOf(sub ? NBXPartitionable::subpartitionExpression(o)
                                                        : NBXPartitionable::partitionExpression(o)));
        combo->setEditText(text);
    }
}

void COracleTablePartitionPP::showCheck(int controlId, std::uint32_t id) {
    auto* box = qobject_cast<QCheckBox*>(control(controlId));
    if (box == nullptr) return;
    bool differs = false;
    const bool value = nbx::NBXObjects::boolProp(objects(), id, differs, nullptr);
    // The third state only says the objects differ; a click chooses.
    box->setTristate(differs);
    box->setCheckState(differs ? Qt::PartiallyChecked : (value ? Qt::Checked : Qt::Unchecked));
}

void COracleTablePartitionPP::showNumber(int controlId, std::uint32_t id) {
    auto* edit = qobject_cast<QLineEdit*>(control(controlId));
    if (edit == nullptr) return;
    const QString shown = numberText(objects(), id);
    if (edit->text() != shown) edit->setText(shown);
}

// --- refresh ------------------------------------------------------------------------

void COracleTablePartitionPP::refresh(std::uint32_t id) {
    const opf::object* o = firstObject();
    if (o == nullptr || !isInitialized()) return;
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    CnubixPropPage::refresh(id);
    const auto is = [id](std::initializer_list<std::uint32_t> ids) { return id == 0 || among(id, ids); };
    const auto refillPair = [this](ListMember member) {
        if (PartitionListPair* pair = listPair(member)) pair->refill();
    };
    if (is({prop::type})) refillPair(ListMember::partitionKey);
    if (is({prop::subtype, prop::subkeyColumns})) refillPair(ListMember::subpartitionKey);
    if (is({prop::type, prop::subtype, prop::byQuantity, prop::storeIn, prop::subStoreIn}))
        refillPair(ListMember::storeIn);
    if (is({prop::type, prop::byQuantity, prop::overflow})) refillPair(ListMember::overflow);
    if (is({prop::locality}) && control(ctl::localityCombo) != nullptr && NBXPartitionable::isIndexDomain(o)) {
        QComboBox* loc = comboOf(*this, ctl::localityCombo);
        const std::int16_t value = NBXPartitionable::locality(o);
        loc->setCurrentIndex(value == 0 ? -1 : loc->findText(value == 1 ? "LOCAL" : "GLOBAL"));
        if (value != 0) {
            fillTypeCombo();
            // The type stays shown after a change of the locality.
            showChoice(ctl::typeCombo, prop::type);
        }
    }
    if (is({prop::type})) showChoice(ctl::typeCombo, prop::type);
    if (is({prop::keyColumn})) showKeyColumn(false);
    if (is({prop::subkeyColumn})) showKeyColumn(true);
    if (is({prop::subtype})) showChoice(ctl::subtypeCombo, prop::subtype);
    if (is({prop::byQuantity})) showCheck(ctl::byQuantityBox, prop::byQuantity);
    if (is({prop::quantity})) showNumber(ctl::quantityEdit, prop::quantity);
    if (is({prop::hashClause}) && control(ctl::hashClauseGroup) != nullptr) {
        const std::int16_t clause = NBXPartitionable::hashClause(o);
        const int checked = clause == 2 ? ctl::hashClauseStoreIn
                            : clause == 1 ? ctl::hashClauseIndividually
                                          : ctl::hashClauseNone;
        if (auto* radio = qobject_cast<QRadioButton*>(control(checked))) radio->setChecked(true);
    }
    if (is({prop::linear, prop::sublinear}) && nbx::NBXObject::isMySQL(o)) {
        showCheck(ctl::linearBox, prop::linear);
        showCheck(ctl::sublinearBox, prop::sublinear);
    }
    if (is({prop::subquantity})) showNumber(ctl::subquantityEdit, prop::subquantity);
    if (is({prop::type, prop::subtype})) arrangeRows();
    if (is({prop::inTablespaces})) refillPair(ListMember::db2Tablespaces);
    if (is({prop::cycle})) showCheck(ctl::cycleBox, prop::cycle);
    if (is({prop::distributionKey})) refillPair(ListMember::distributionKey);
    if (is({prop::distributeBy}) && control(ctl::distributeByHash) != nullptr) {
        bool differs = false;
        const std::int16_t by = nbx::NBXObjects::shortProp(objects(), prop::distributeBy, 0, differs);
        if (auto* hash = qobject_cast<QCheckBox*>(control(ctl::distributeByHash))) hash->setChecked(!differs && by == 1);
        if (auto* rep = qobject_cast<QCheckBox*>(control(ctl::distributeByReplication)))
            rep->setChecked(!differs && by == 2);
    }
    enableControls();
    setRefreshing(wasRefreshing);
}

// --- what shows ------------------------------------------------------------------------

void COracleTablePartitionPP::enableControls() {
    const opf::object* o = firstObject();
    if (o == nullptr || !isInitialized()) return;
    const auto* byQuantity = qobject_cast<QCheckBox*>(control(ctl::byQuantityBox));
    const PartitioningVisibility v =
        visibilityFor(factsOf(o, templateId(), byQuantity != nullptr && byQuantity->checkState() == Qt::Checked));
    for (int id : {ctl::typeLabel, ctl::typeCombo})
        if (QWidget* w = control(id)) w->setEnabled(v.typeEnabled);
    // DB2 for z/OS keeps its interval on the partitions; the page's edit stays hidden.
    for (int id : {ctl::everyLabel, ctl::everyEdit})
        if (QWidget* w = control(id)) w->setVisible(false);
    if (QWidget* loc = control(ctl::localityCombo)) loc->setEnabled(v.localityEnabled);
    for (std::size_t i = 0; i < groupCount; ++i) {
        const GroupState& state = v.groups[i];
        if (!state.present) continue;
        for (int id : controlsOf(static_cast<Group>(i)))
            if (QWidget* w = control(id)) {
                w->setVisible(state.shown);
                w->setEnabled(state.enabled);
            }
    }
    const auto pairShown = [&v](ListMember member) {
        switch (member) {
        case ListMember::partitionKey: return v[Group::keyLists].shown;
        case ListMember::subpartitionKey: return v[Group::subpartitionKeyLists].shown;
        case ListMember::storeIn: return v[Group::storeInLists].shown;
        case ListMember::overflow: return v[Group::overflowLists].shown;
        case ListMember::db2Tablespaces: return v[Group::db2TablespaceLists].shown;
        case ListMember::distributionKey: return v[Group::distributionLists].shown;
        case ListMember::partitionStoreIn: return false;
        }
        return false;
    };
    for (PartitionListPair* pair : pairs_)
        if (pairShown(pair->spec().member))
            pair->updateButtons(pair->spec().member == ListMember::partitionKey && v.localIndex);
    // The link to a key entry works while one is selected.
    if (QWidget* link = control(ctl::keyEntryLink); link != nullptr && v[Group::keyLists].shown) {
        PartitionListPair* keys = listPair(ListMember::partitionKey);
        const auto* remove = keys != nullptr ? qobject_cast<QAbstractButton*>(control(keys->spec().remove)) : nullptr;
        link->setEnabled(remove != nullptr && remove->isEnabled());
    }
}

void COracleTablePartitionPP::arrangeRows() {
    const opf::object* o = firstObject();
    QWidget* typeCombo = control(ctl::typeCombo);
    if (o == nullptr || typeCombo == nullptr || typeCombo->parentWidget() == nullptr) return;
    auto* top = qobject_cast<QVBoxLayout*>(typeCombo->parentWidget()->layout());
    if (top == nullptr) return;
    const bool localHash = NBXPartitionable::isIndex(o) && NBXPartitionable::locality(o) == locality::local &&
                           NBXPartitionable::partitionType(o) == method::hash;
    const std::vector<int> rows = rowOrder(databaseFamily(dbmsType()), NBXPartitionable::partitionType(o),
                                           NBXPartitionable::subpartitionType(o), localHash);
    // The layout row holding the control, as an index of the page's column.
    const auto rowOf = [top](const QWidget* w) {
        for (int i = 0; i < top->count(); ++i)
            if (QLayout* line = top->itemAt(i)->layout(); line != nullptr && line->indexOf(w) >= 0) return i;
        return -1;
    };
    int next = rowOf(typeCombo) + 1;
    if (next <= 0) return;
    // A list block is its buttons' row and its lists' row.
    const auto blockOf = [](int first) -> std::vector<int> {
        for (const ListPairSpec& spec : listPairSpecs())
            if (spec.available == first) return {spec.add, spec.available};
        return {first};
    };
    for (int first : rows)
        for (int id : blockOf(first)) {
            const QWidget* w = control(id);
            const int at = w != nullptr ? rowOf(w) : -1;
            if (at < 0) continue;
            if (at != next) top->insertItem(next, top->takeAt(at));
            ++next;
        }
}

// --- edits ---------------------------------------------------------------------------

bool COracleTablePartitionPP::applyControl(int controlId) {
    const auto checked = [this](int id) {
        const auto* box = qobject_cast<QCheckBox*>(control(id));
        return box != nullptr && box->checkState() != Qt::Unchecked;
    };
    switch (controlId) {
    case ctl::quantityEdit: return applyNumber(controlId, prop::quantity);
    case ctl::subquantityEdit: return applyNumber(controlId, prop::subquantity);
    case ctl::byQuantityBox:
        // Unchecked resets rather than storing false.
        return nbx::NBXObjects::setBoolProp(objects(), prop::byQuantity, checked(controlId), true, false);
    case ctl::linearBox: return nbx::NBXObjects::setBoolProp(objects(), prop::linear, checked(controlId), false, false);
    case ctl::sublinearBox:
        return nbx::NBXObjects::setBoolProp(objects(), prop::sublinear, checked(controlId), false, false);
    case ctl::cycleBox: return nbx::NBXObjects::setBoolProp(objects(), prop::cycle, checked(controlId), false, false);
    case ctl::distributeByHash:
    case ctl::distributeByReplication:
        if (checked(controlId))
            return nbx::NBXObjects::changeProp(objects(), prop::distributeBy,
                                               opf::short_property(controlId == ctl::distributeByHash ? 1 : 2));
        return nbx::NBXObjects::deleteProp(objects(), prop::distributeBy);
    default: return CnubixPropPage::applyControl(controlId);
    }
}

bool COracleTablePartitionPP::applyNumber(int controlId, std::uint32_t id) {
    auto* edit = qobject_cast<QLineEdit*>(control(controlId));
    return edit != nullptr && partitioning::applyNumber(objects(), edit->text(), id);
}

void COracleTablePartitionPP::applyType(int comboId, std::uint32_t id) {
    opf::object* o = firstObject();
    QComboBox* combo = comboOf(*this, comboId);
    if (o == nullptr || combo == nullptr) return;
    std::int16_t value = 0;
    if (!nbx::NBXPropertyTranslator::instance().getShortKeyValue(o->type(), id, combo->currentText().toStdString(),
                                                                 value, dbmsType()))
        value = 0;
    const std::string name = "Change " + nbx::NBXModel::metaNameProp(o->model(), o->type(), id, 0);
    const bool done = editInTransaction(o->model(), name, [&] {
        if (value != 0) return o->set_property(id, opf::short_property(value));
        if (!o->delete_property(id)) return false;
        // "<None>" over a template's method: the object keeps none.
        const std::int16_t still =
            id == prop::type ? NBXPartitionable::partitionType(o) : NBXPartitionable::subpartitionType(o);
        return still == 0 || o->set_not_inheritable(id, true);
    });
    if (!done) refresh(id);
}

void COracleTablePartitionPP::applyLocality() {
    opf::object* o = firstObject();
    QComboBox* combo = comboOf(*this, ctl::localityCombo);
    if (o == nullptr || combo == nullptr) return;
    const std::int16_t value = localityOfText(combo->currentText().toUtf8().constData());
    if (value == NBXPartitionable::locality(o)) return;
    const bool done = editInTransaction(o->model(), "Change Index Locality", [&] {
        return value != 0 ? o->set_property(prop::locality, opf::short_property(value))
                          : o->delete_property(prop::locality);
    });
    if (!done) refresh(prop::locality);
}

void COracleTablePartitionPP::applyKeyColumn() {
    setEditing(false);
    opf::object* o = firstObject();
    QComboBox* combo = comboOf(*this, ctl::keyColumnCombo);
    if (o == nullptr || combo == nullptr) return;
    expressionTyped_[0] = false;
    opf::object* column = combo->currentIndex() >= 0 ? itemObject(*combo, combo->currentIndex()) : nullptr;
    if (column == NBXPartitionable::partitioningKeyColumn(o)) return;
    if (!opf::framework::instance().set_property_in_transaction(o, prop::keyColumn, opf::reference_property(column)))
        refresh(prop::keyColumn);
}

void COracleTablePartitionPP::applyExpression(bool sub) {
    const int index = sub ? 1 : 0;
    if (!expressionTyped_[index]) return;
    expressionTyped_[index] = false;
    setEditing(false);
    opf::object* o = firstObject();
    QComboBox* combo = comboOf(*this, sub ? ctl::subexpressionCombo : ctl::keyColumnCombo);
    if (o == nullptr || combo == nullptr || !NBXPartitionable::isTable(o)) return;
    const QString text = combo->currentText();
    // A column picked from the list is a key column, not an expression.
    if (combo->currentIndex() >= 0 && combo->itemText(combo->currentIndex()) == text) return;
    const std::uint32_t keyProperty = sub ? prop::subkeyColumn : prop::keyColumn;
    const bool done =
        editInTransaction(o->model(), sub ? "Change SubPartition Expression" : "Change Partition Expression", [&] {
            opf::object* expression =
                sub ? NBXPartitionable::subpartitionExpression(o) : NBXPartitionable::partitionExpression(o);
            if (expression == nullptr)
                expression = opf::framework::instance().create_object(
                    sub ? nbx::meta_type::table_subpartition_expression : nbx::meta_type::table_partition_expression,
                    o);
            if (expression == nullptr) return false;
            // A key column would win over the typed text in the script: the
            // text typed is what the table is partitioned by.
            if (o->read_property(keyProperty) && !o->delete_property(keyProperty)) return false;
            return expression->set_property(prop::sqlDdl, opf::string_property(text.toStdString()));
        });
    if (!done) showKeyColumn(sub);
}

void COracleTablePartitionPP::applyHashClause() {
    opf::object* o = firstObject();
    if (o == nullptr || !NBXPartitionable::isIndexDomain(o) || NBXPartitionable::locality(o) != locality::local ||
        NBXPartitionable::partitionType(o) != method::hash)
        return;
    const auto on = [this](int id) {
        const auto* radio = qobject_cast<QRadioButton*>(control(id));
        return radio != nullptr && radio->isChecked();
    };
    const std::int16_t value = hashClauseOf(on(ctl::hashClauseStoreIn), on(ctl::hashClauseIndividually));
    if (value == NBXPartitionable::hashClause(o)) return;
    const bool done = editInTransaction(o->model(), "Change Index Hash Partition Clause", [&] {
        return value != 0 ? o->set_property(prop::hashClause, opf::short_property(value))
                          : o->delete_property(prop::hashClause);
    });
    if (!done) refresh(prop::hashClause);
}

// --- the model's changes ---------------------------------------------------------------

void COracleTablePartitionPP::watchExpressions() {
    for (opf::object* e : expressions())
        if (!e->is_attached(this) && !e->attach(this)) {
            // Its text then shows at the next refresh.
        }
}

void COracleTablePartitionPP::forgetExpressions() {
    // Only the table's children of now: one undone away is gone with its observers.
    for (opf::object* e : expressions())
        if (e->is_attached(this) && !e->detach(this)) {
            // Not observed any more.
        }
}

void COracleTablePartitionPP::refillListsSoon() {
    if (refillQueued_) return;
    refillQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        refillQueued_ = false;
        if (firstObject() == nullptr || !isInitialized()) return;
        const bool wasRefreshing = isRefreshing();
        setRefreshing(true);
        fillKeyColumnCombo();
        showKeyColumn(false);
        for (PartitionListPair* pair : pairs_) pair->refill();
        enableControls();
        setRefreshing(wasRefreshing);
    });
}

bool COracleTablePartitionPP::notify(opf::subject& sender, const opf::message& msg) {
    opf::object* subjectObject = msg.object();
    const std::uint32_t kind = msg.kind();
    const std::vector<opf::object*> watched = expressions();
    if (std::find(watched.begin(), watched.end(), subjectObject) != watched.end()) {
        if (const opf::property_change_message* change = msg.as_property_change();
            change != nullptr && change->property_id() == prop::sqlDdl && isInitialized())
            showKeyColumn(subjectObject->type() == nbx::meta_type::table_subpartition_expression);
        return true;
    }
    opf::object* o = firstObject();
    if (subjectObject != o || o == nullptr || !isInitialized()) return CnubixPropPage::notify(sender, msg);
    const auto pairOf = [this](std::uint32_t id) -> PartitionListPair* {
        for (PartitionListPair* pair : pairs_)
            if (pair->follows(id)) return pair;
        return nullptr;
    };
    if (const auto* inserted = msg.as_property_insert_vec_prop()) {
        if (PartitionListPair* pair = pairOf(inserted->property_id()))
            if (const auto* ref = opf::value_as<opf::reference_property>(inserted->element_ptr()))
                pair->joined(ref->value());
        return true;
    }
    if (const auto* deleted = msg.as_property_delete_vec_prop()) {
        if (PartitionListPair* pair = pairOf(deleted->property_id())) {
            const opf::property_ptr_shared element = deleted->element();
            if (const auto* ref = opf::value_as<opf::reference_property>(element.get())) pair->left(ref->value());
        }
        return true;
    }
    if (const auto* moved = msg.as_element_position_vec_prop()) {
        const std::uint32_t id = moved->property_id();
        if (id == prop::inTablespaces || id == prop::distributionKey)
            refresh(id);
        else if (PartitionListPair* pair = pairOf(id))
            pair->refillChosen();
        return true;
    }
    if (kind == opf::message_kind::child_add || kind == opf::message_kind::child_remove ||
        kind == opf::message_kind::child_order) {
        opf::object* child = nullptr;
        if (const auto* added = msg.as_child_add()) child = added->child();
        if (const auto* removed = msg.as_child_remove()) child = removed->child();
        if (const auto* ordered = msg.as_child_order()) child = ordered->child();
        const std::uint32_t type = child != nullptr ? child->type() : 0;
        if (type == nbx::meta_type::table_partition_expression || type == nbx::meta_type::table_subpartition_expression) {
            // An expression undone away stays in the history: let go of it now.
            if (kind == opf::message_kind::child_remove && child->is_attached(this) && !child->detach(this)) {
                // Not observed any more.
            }
            if (kind == opf::message_kind::child_add) watchExpressions();
            showKeyColumn(type == nbx::meta_type::table_subpartition_expression);
        } else if (type == nbx::meta_type::partitioning_key_column || type == nbx::meta_type::column) {
            refillListsSoon();
        } else if (type == nbx::meta_type::partition) {
            enableControls();
            // The partitions listed under See Also follow.
            buildSeeAlso();
            refreshBoundControls(0);
        }
        return true;
    }
    return CnubixPropPage::notify(sender, msg);
}

}  // namespace qm::pages::partitioning
