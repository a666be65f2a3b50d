#include "relation_general_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <algorithm>
#include <array>

#include "form_rows.h"
#include "framework/page_ids.h"
#include "framework/prop_sheet.h"
#include "hyperlink.h"
#include "nbx/database_families.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "nbx/relation_edits.h"
#include "nbx/selection.h"
#include "nbx/template_choices.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "opf/value_read.h"
#include "relation_combos.h"
#include "relation_form.h"

namespace qm::pages::relations {
namespace {

using form::out;
using form::unnamed;
using nbx::NBXRelationEdits;
using widgets::FormControl;
using widgets::FormKind;

// Controls.
constexpr int kName = control::name;
constexpr int kGenerateName = 1073;
constexpr int kTemplateLink = 1317;
constexpr int kTemplate = 1877;
constexpr int kChildLink = 1090;
constexpr int kChild = 1000;
constexpr int kParentLink = 1139;
constexpr int kParent = 1001;
constexpr int kParentToChild = 1010;
constexpr int kChildToParent = 1011;
constexpr int kRefColumnLabel = 1242;
constexpr int kRefColumn = 1243;
constexpr int kSqlServerDisabled = 1452;
constexpr int kNotForReplication = 1545;
constexpr int kQueryOptimization = 1953;
constexpr int kEnforced = 1639;
constexpr int kMatchType = 1943;
constexpr int kInitially = 2525;
constexpr int kImmediate = 2176;
constexpr int kDeferred = 2532;

// Properties.
constexpr std::uint32_t kEnabled = 7;
constexpr std::uint32_t kParentTable = 57;
constexpr std::uint32_t kGenerateNameProp = 117;
constexpr std::uint32_t kEnable = 197;
constexpr std::uint32_t kDeferrableProp = 198;
constexpr std::uint32_t kDeferredProp = 199;
constexpr std::uint32_t kValidate = 200;
constexpr std::uint32_t kRely = 203;
constexpr std::uint32_t kParentToChildProp = 337;
constexpr std::uint32_t kChildToParentProp = 346;
constexpr std::uint32_t kMatchTypeProp = 646;
constexpr std::uint32_t kNotForReplicationProp = 684;
constexpr std::uint32_t kQueryOptimizationProp = 852;
constexpr std::int32_t kMatchSimple = 2;

constexpr auto kHead = std::to_array<FormControl>({
    {unnamed, FormKind::label, "&Name:", out, 0},
    {kName, FormKind::edit, "", out, 0},
});
constexpr auto kGenerateNameRow =
    std::to_array<FormControl>({{kGenerateName, FormKind::check, "G&enerate Name", out, 1}});
constexpr auto kTemplateRow = std::to_array<FormControl>({
    {kTemplateLink, FormKind::link, "&Template:", out, 2},
    {kTemplate, FormKind::combo, "", out, 2},
});
constexpr auto kTables = std::to_array<FormControl>({
    {kChildLink, FormKind::link, "&Child:", out, 3},
    {kChild, FormKind::combo, "", out, 3},
    {kParentLink, FormKind::link, "&Parent:", out, 4},
    {kParent, FormKind::combo, "", out, 4},
});
constexpr auto kRefColumnRow = std::to_array<FormControl>({
    {kRefColumnLabel, FormKind::label, "REF Column:", out, 5},
    {kRefColumn, FormKind::link, "", out, 5},
});
constexpr auto kPhrases = std::to_array<FormControl>({
    {unnamed, FormKind::label, "P&arent to Child Phrase:", out, 6},
    {kParentToChild, FormKind::edit, "", out, 7},
    {unnamed, FormKind::label, "C&hild to Parent Phrase:", out, 8},
    {kChildToParent, FormKind::edit, "", out, 9},
});
// One product's flags each; the page shows those of the model's database.
constexpr auto productFlags(const char* relyCaption) {
    return joinRows(std::to_array<FormControl>({
                        {kNotForReplication, FormKind::check, "&Not for Replication", out, 10},
                        {kSqlServerDisabled, FormKind::check, "Di&sabled", out, 11},
                    }),
                    status::rows(12, relyCaption),
                    std::to_array<FormControl>({
                        {kQueryOptimization, FormKind::check, "Enable &Query Optimization", out, 13},
                        {kEnforced, FormKind::check, "En&forced", out, 14},
                    }));
}
constexpr auto kProductFlags = productFlags("Rely");
constexpr auto kGenerate = std::to_array<FormControl>({{control::generate, FormKind::check, "&Generate", out, 20}});

constexpr auto kRelationForm =
    joinRows(kHead, kGenerateNameRow, kTemplateRow, kTables, kPhrases, kProductFlags, kGenerate);
constexpr auto kTemplateForm =
    joinRows(kHead, kGenerateNameRow, kTemplateRow, kPhrases, productFlags("RELY"), kGenerate);
constexpr auto kRefForm = joinRows(kHead, kGenerateNameRow, kTables, kRefColumnRow, kPhrases, kGenerate);
constexpr auto kPostgreSqlForm = joinRows(kHead, kTemplateRow, kTables, kPhrases,
                                          std::to_array<FormControl>({
                                              {unnamed, FormKind::label, "&Match Type:", out, 10},
                                              {kMatchType, FormKind::combo, "", out, 10},
                                              {status::deferrable, FormKind::check, "Deferrable", out, 11},
                                              {kInitially, FormKind::group, "Initially", out, 12},
                                              {kImmediate, FormKind::radio, "&Immediate", kInitially, 0},
                                              {kDeferred, FormKind::radio, "&Deferred", kInitially, 0},
                                          }),
                                          kGenerate);

constexpr std::array<const char*, 3> kMatchTypes = {"MATCH FULL", "MATCH PARTIAL", "MATCH SIMPLE"};

// A flag as stored: the value, else the property's default.
bool flagOf(const opf::object* o, std::uint32_t property, bool fallback) {
    if (!o->has_local_property(property) && !o->read_property(property)) return fallback;
    return opf::value_of<bool>(*o, property, fallback);
}

// How a check box writes its flag: some are stored only where they differ
// from the default, the other state deleting the flag.
struct FlagRule {
    int control;
    std::uint32_t property;
    bool fallback;       // the value of an unset flag
    bool checkedMeans;   // the value a checked box stands for
    bool deleteDefault;  // the default state deletes rather than stores
};
constexpr std::array kFlags = {
    FlagRule{kGenerateName, kGenerateNameProp, false, true, false},
    FlagRule{kSqlServerDisabled, kEnabled, true, false, false},
    FlagRule{kNotForReplication, kNotForReplicationProp, false, true, false},
    FlagRule{status::disabled, kEnable, true, false, true},
    FlagRule{status::validate, kValidate, true, true, true},
    FlagRule{status::rely, kRely, false, true, true},
    FlagRule{status::deferrable, kDeferrableProp, false, true, true},
    FlagRule{status::deferred, kDeferredProp, false, true, true},
    FlagRule{kQueryOptimization, kQueryOptimizationProp, false, true, false},
    FlagRule{kEnforced, kEnabled, true, true, false},
};

const FlagRule* flagRule(int controlId) {
    const auto found =
        std::find_if(kFlags.begin(), kFlags.end(), [&](const FlagRule& r) { return r.control == controlId; });
    return found != kFlags.end() ? &*found : nullptr;
}

enum class Product { sqlServer, oracle, db2, postgreSql, other };
Product productOf(std::uint32_t db) {
    if (nbx::NBXDatabaseSQLServer::isSQLServerDatabase(db)) return Product::sqlServer;
    if (nbx::NBXDatabaseOracle::isOracleDatabase(db)) return Product::oracle;
    if (nbx::NBXDatabaseDB2::isDB2Database(db) || nbx::NBXDatabaseDB2zOS::isDB2zOSDatabase(db)) return Product::db2;
    if (nbx::NBXDatabasePSQL::isPSQLDatabase(db)) return Product::postgreSql;
    return Product::other;
}

// The model root's tables (and for a view relation its views and
// materialized views), by name.
std::vector<opf::object*> candidateTables(const opf::object* relation, bool views, bool qualified) {
    std::vector<opf::object*> out;
    opf::model* m = relation->model();
    if (m == nullptr) return out;
    const opf::object* root = m->as_object();
    for (std::uint32_t type : {nbx::meta_type::table, nbx::meta_type::view, nbx::meta_type::materialized_view}) {
        if (type != nbx::meta_type::table && !views) continue;
        for (std::uint32_t i = 0, n = static_cast<std::uint32_t>(root->num_children_of_type(type)); i < n; ++i)
            out.push_back(root->child_at(type, i));
    }
    std::sort(out.begin(), out.end(), [&](const opf::object* a, const opf::object* b) {
        return objectText(a, qualified).compare(objectText(b, qualified), Qt::CaseInsensitive) < 0;
    });
    return out;
}

// The templates the relations may inherit from. A model without a default
// template of the relations' kind still offers its templates of that kind,
// so that the one a relation inherits from is shown and another chosen.
std::vector<opf::object*> templateChoices(const nbx::selection& relations) {
    std::vector<opf::object*> offered = nbx::NBXTemplateChoices::templatesFor(relations);
    const opf::object* first = relations.empty() ? nullptr : relations.front();
    if (first == nullptr || first->model() == nullptr || NBXRelationEdits::isTemplate(first) ||
        nbx::NBXModel::defaultDomain(first->model(), first->type()) != nullptr)
        return offered;
    const std::uint32_t kind = nbx::NBXModel::domainType(first->model(), first->type());
    const opf::object* root = first->model()->as_object();
    for (std::uint32_t i = 0, n = static_cast<std::uint32_t>(root->num_children_of_type(kind)); i < n; ++i) {
        opf::object* candidate = root->child_at(kind, i);
        const bool inheritsFromEdited = std::any_of(relations.begin(), relations.end(), [&](const opf::object* r) {
            return candidate->inherits_from(r, true);
        });
        if (nbx::NBXObject::displayed(candidate) && !inheritsFromEdited &&
            std::find(offered.begin(), offered.end(), candidate) == offered.end())
            offered.push_back(candidate);
    }
    std::stable_sort(offered.begin(), offered.end(), [](const opf::object* a, const opf::object* b) {
        return QString::fromStdString(opf::object_name(a))
                   .compare(QString::fromStdString(opf::object_name(b)), Qt::CaseInsensitive) < 0;
    });
    return offered;
}

}  // namespace

std::span<const FormControl> relationGeneralForm(int templateId) {
    switch (templateId) {
    case 563: return kRelationForm;
    case 613: return kRefForm;
    case 614: return kTemplateForm;
    case 1746: return kPostgreSqlForm;
    default: return {};
    }
}

CnubixRelationGeneralPP::CnubixRelationGeneralPP(CnubixPropSheet* sheet, int templateId)
    : CnubixPropPage(sheet, templateId, "Relation") {}

bool CnubixRelationGeneralPP::accepts(const opf::object* o) const { return NBXRelationEdits::isRelationKind(o); }

std::span<const FormControl> CnubixRelationGeneralPP::formTemplate() const { return relationGeneralForm(templateId()); }

QComboBox* CnubixRelationGeneralPP::combo(int id) const { return qobject_cast<QComboBox*>(control(id)); }

void CnubixRelationGeneralPP::bindControls() {
    CnubixPropPage::bindControls();
    if (auto* edit = qobject_cast<QLineEdit*>(control(kName)); edit != nullptr && firstObject() != nullptr) {
        const int limit = nbx::NBXModel::maxNameLen(firstObject()->model(), firstObject()->type());
        if (limit > 0) edit->setMaxLength(limit);
    }
    for (int link : {kParentLink, kChildLink, kTemplateLink, kRefColumn}) CnubixHyperlink::attachTo(control(link));
    // A link names the combo beside it: its mnemonic goes there.
    for (const auto& [link, target] :
         {std::pair{kParentLink, kParent}, {kChildLink, kChild}, {kTemplateLink, kTemplate}})
        if (auto* label = qobject_cast<QLabel*>(control(link))) label->setBuddy(control(target));
    if (QComboBox* parent = combo(kParent))
        connect(parent, &QComboBox::activated, this, [this] {
            if (!isRefreshing()) applyParentTable();
        });
    if (QComboBox* child = combo(kChild))
        connect(child, &QComboBox::activated, this, [this] {
            if (!isRefreshing()) applyChildTable();
        });
    if (QComboBox* templates = combo(kTemplate))
        connect(templates, &QComboBox::activated, this, [this] {
            if (!isRefreshing()) applyTemplate();
        });
    if (QComboBox* match = combo(kMatchType)) {
        for (const char* text : kMatchTypes) match->addItem(text);
        connect(match, &QComboBox::activated, this, [this] {
            if (!isRefreshing()) applyMatchType();
        });
    }
    for (int id : {kImmediate, kDeferred})
        if (auto* radio = qobject_cast<QRadioButton*>(control(id)))
            connect(radio, &QRadioButton::clicked, this, [this, id] {
                if (!isRefreshing()) applyInitially(id == kDeferred);
            });
    fillTableCombos();
}

void CnubixRelationGeneralPP::rebind() {
    fillTableCombos();
    CnubixPropPage::rebind();
}

void CnubixRelationGeneralPP::fillTableCombos() {
    opf::object* first = firstObject();
    QComboBox* parent = combo(kParent);
    QComboBox* child = combo(kChild);
    if (first == nullptr || parent == nullptr || child == nullptr) return;
    const bool qualified =
        first->model() != nullptr && nbx::NBXModel::objectTypeUsesSchema(first->model(), nbx::meta_type::table);
    if (NBXRelationEdits::isRefRelation(first)) {
        std::vector<opf::object*> parents;
        std::vector<opf::object*> children;
        if (opf::object* p = NBXRelationEdits::parentTable(first)) parents.push_back(p);
        if (opf::object* c = NBXRelationEdits::childTable(first)) children.push_back(c);
        fillObjectCombo(*parent, parents, false, qualified);
        fillObjectCombo(*child, children, false, qualified);
        return;
    }
    // A view relation's child is a view, its parent a table, view or
    // materialized view; a relation joins tables.
    const bool viewRelation = first->type() == nbx::meta_type::view_relation;
    const std::vector<opf::object*> candidates = candidateTables(first, viewRelation, qualified);
    std::vector<opf::object*> children;
    for (opf::object* o : candidates)
        if ((o->type() == nbx::meta_type::table) != viewRelation) children.push_back(o);
    fillObjectCombo(*parent, candidates, true, qualified);
    fillObjectCombo(*child, children, false, qualified);
}

void CnubixRelationGeneralPP::fillTemplateCombo() {
    QComboBox* templates = combo(kTemplate);
    if (templates == nullptr) return;
    fillObjectCombo(*templates, templateChoices(objects()), true);
    bool differs = false;
    opf::object* common = nbx::NBXObjects::domain(objects(), &differs);
    if (differs) {
        const QSignalBlocker quiet(templates);
        templates->setCurrentIndex(-1);
    } else {
        selectComboObject(*templates, common);
    }
    pointLink(kTemplateLink, differs ? nullptr : common);
}

void CnubixRelationGeneralPP::pointLink(int labelId, opf::object* target) {
    if (CnubixHyperlink* link = CnubixHyperlink::attachTo(control(labelId))) {
        if (labelId == kTemplateLink) {
            // Without a template the link makes one the relations inherit from.
            const opf::object* first = firstObject();
            link->createType = NBXRelationEdits::isViewRelationKind(first) ? nbx::meta_type::view_relation_template
                                                                           : nbx::meta_type::relation_template;
            link->createOwner = first != nullptr && first->model() != nullptr ? first->model()->as_object() : nullptr;
            link->objects = objects();
            link->inheritMode = true;
        }
        link->setTargetObject(target);
        link->refreshTipText();
    }
}

void CnubixRelationGeneralPP::refresh(std::uint32_t propertyId) {
    opf::object* first = firstObject();
    if (first == nullptr || form() == nullptr) {
        enableControls();
        return;
    }
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    // The columns follow a new parent or child table, and an undo: once the
    // change that migrates the key is over.
    if (propertyId == 0) buildSeeAlso();
    if (propertyId == kParentTable)
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (firstObject() == nullptr || isBeingRemoved()) return;
                buildSeeAlso();
                refreshBoundControls(0);
            },
            Qt::QueuedConnection);
    // Generate, and the name of a single relation.
    CnubixPropPage::refresh(propertyId == property::name ? 0xffffffffu : propertyId);
    if (propertyId == 0 || propertyId == property::name) {
        if (auto* edit = qobject_cast<QLineEdit*>(control(kName))) {
            const QString text =
                objects().size() == 1 ? QString::fromStdString(opf::object_name(first)) : QString("<multiple names>");
            if (edit->text() != text) edit->setText(text);
        }
    }
    if (propertyId == 0 || propertyId == property::templateRef) fillTemplateCombo();
    if (!NBXRelationEdits::isTemplate(first)) {
        // Relations of different tables select none.
        const auto showTable = [this](int comboId, int linkId, opf::object* (*tableOf)(const opf::object*)) {
            opf::object* common = tableOf(firstObject());
            const bool same = std::all_of(objects().begin(), objects().end(),
                                          [&](const opf::object* r) { return tableOf(r) == common; });
            if (same) {
                selectComboObject(*combo(comboId), common);
            } else {
                const QSignalBlocker quiet(combo(comboId));
                combo(comboId)->setCurrentIndex(-1);
            }
            pointLink(linkId, same ? common : nullptr);
        };
        if ((propertyId == 0 || propertyId == kParentTable) && combo(kParent) != nullptr)
            showTable(kParent, kParentLink, &NBXRelationEdits::parentTable);
        if (propertyId == 0 && combo(kChild) != nullptr) showTable(kChild, kChildLink, &NBXRelationEdits::childTable);
    }
    if (propertyId == 0 || propertyId == kParentToChildProp) showStringProp(kParentToChild, kParentToChildProp);
    if (propertyId == 0 || propertyId == kChildToParentProp) showStringProp(kChildToParent, kChildToParentProp);
    if (opf::object* ref = NBXRelationEdits::refColumn(first); ref != nullptr && propertyId == 0)
        if (CnubixHyperlink* link = CnubixHyperlink::attachTo(control(kRefColumn))) {
            link->setText(QString::fromStdString(opf::object_full_path_name(ref)));
            link->setTargetObject(ref);
            link->refreshTipText();
        }
    // Every flag over all relations: checked, unchecked, or mixed.
    for (const FlagRule& rule : kFlags) {
        auto* box = qobject_cast<QCheckBox*>(control(rule.control));
        if (box == nullptr || (propertyId != 0 && propertyId != rule.property)) continue;
        int state = -1;
        for (const opf::object* o : objects()) {
            const int value = (flagOf(o, rule.property, rule.fallback) == rule.checkedMeans) ? 2 : 0;
            state = state == -1 ? value : (state == value ? state : 1);
        }
        box->setTristate(state == 1);
        box->setCheckState(static_cast<Qt::CheckState>(std::max(state, 0)));
    }
    if (QComboBox* match = combo(kMatchType); match != nullptr && (propertyId == 0 || propertyId == kMatchTypeProp)) {
        bool differs = false;
        bool has = false;
        const std::int32_t value = nbx::NBXObjects::intProp(objects(), kMatchTypeProp, differs, has);
        match->setCurrentIndex(differs ? -1 : (has ? value : kMatchSimple));
    }
    if (propertyId == 0 || propertyId == kDeferredProp) {
        const bool deferred = flagOf(first, kDeferredProp, false);
        if (auto* radio = qobject_cast<QRadioButton*>(control(kDeferred))) radio->setChecked(deferred);
        if (auto* radio = qobject_cast<QRadioButton*>(control(kImmediate))) radio->setChecked(!deferred);
    }
    setRefreshing(wasRefreshing);
    enableControls();
}

void CnubixRelationGeneralPP::enableControls() {
    const opf::object* first = firstObject();
    if (first == nullptr || form() == nullptr) return;
    const Product product = productOf(dbmsType());
    const bool viewRelation = NBXRelationEdits::isViewRelationKind(first);
    const auto show = [this](int id, bool shown, bool enabled) {
        if (QWidget* w = control(id)) {
            w->setVisible(shown);
            w->setEnabled(shown && enabled);
        }
    };
    // One name names one relation: with several selected the edit is closed.
    show(kName, true, objects().size() == 1);
    if (NBXRelationEdits::isRefRelation(first) && NBXRelationEdits::refColumn(first) != nullptr) {
        show(kParent, true, false);
        show(kChild, true, false);
    } else {
        show(kParent, true, true);
        // A relation inside a view's SELECT keeps its child.
        show(kChild, true, first->owner() == nullptr || first->owner()->type() != nbx::meta_type::select);
    }
    show(kNotForReplication, product == Product::sqlServer, true);
    show(kSqlServerDisabled, product == Product::sqlServer, true);
    const bool oracle = product == Product::oracle;
    show(status::group, oracle, true);
    show(status::disabled, oracle, !viewRelation);
    show(status::validate, oracle, !viewRelation);
    show(status::deferrable, oracle || product == Product::postgreSql, !viewRelation);
    show(status::deferred, oracle, !viewRelation && NBXRelationEdits::isDeferrable(first));
    show(status::rely, oracle, true);
    show(kQueryOptimization, product == Product::db2, true);
    show(kEnforced, product == Product::db2, true);
    show(kInitially, product == Product::postgreSql, NBXRelationEdits::isDeferrable(first));
    for (int id : {kImmediate, kDeferred})
        show(id, product == Product::postgreSql, NBXRelationEdits::isDeferrable(first));
}

bool CnubixRelationGeneralPP::showsProperty(std::uint32_t propertyId) const {
    switch (propertyId) {
    case kEnabled:
    case kParentTable:
    case kGenerateNameProp:
    case kEnable:
    case kDeferrableProp:
    case kDeferredProp:
    case kValidate:
    case kRely:
    case kParentToChildProp:
    case kChildToParentProp:
    case kMatchTypeProp:
    case kNotForReplicationProp:
    case kQueryOptimizationProp:
    case property::templateRef: return true;
    default: return CnubixPropPage::showsProperty(propertyId);
    }
}

void CnubixRelationGeneralPP::addExtraSeeAlso(std::size_t& position) {
    const opf::object* first = firstObject();
    if (first == nullptr || !NBXRelationEdits::isTableOrViewRelationKind(first)) return;
    addSeeAlsoGroup("Child Columns", position, NBXRelationEdits::childColumns(first));
    addSeeAlsoGroup("Parent Columns", position, NBXRelationEdits::parentColumns(first));
    addDisplayLinks(position, first->type(), true);
}

bool CnubixRelationGeneralPP::notify(opf::subject& sender, const opf::message& msg) {
    opf::object* o = msg.object();
    const std::uint32_t kind = msg.kind();
    // The child table changed: the relation moved to another owner.
    if (o != nullptr && containsObject(o) && form() != nullptr &&
        (kind == opf::message_kind::owner_set || kind == opf::message_kind::inherits_add ||
         kind == opf::message_kind::inherits_cancel)) {
        refresh(0);
        return true;
    }
    return CnubixPropPage::notify(sender, msg);
}

bool CnubixRelationGeneralPP::applyControl(int controlId) {
    if (controlId == kName) return applyName();
    if (controlId == kParentToChild || controlId == kChildToParent) {
        // An empty phrase is a phrase too: it clears the relations' own.
        auto* edit = qobject_cast<QLineEdit*>(control(controlId));
        if (edit == nullptr || edit->text() == multipleText) return true;
        return nbx::NBXObjects::setStringProp(objects(),
                                              controlId == kParentToChild ? kParentToChildProp : kChildToParentProp,
                                              edit->text().toStdString(), true, false);
    }
    if (flagRule(controlId) != nullptr) {
        auto* box = qobject_cast<QCheckBox*>(control(controlId));
        return box == nullptr || applyFlag(controlId, box->checkState() != Qt::Unchecked);
    }
    return CnubixPropPage::applyControl(controlId);
}

bool CnubixRelationGeneralPP::applyName() {
    auto* edit = qobject_cast<QLineEdit*>(control(kName));
    opf::object* first = firstObject();
    if (edit == nullptr || first == nullptr || edit->text().isEmpty()) return false;
    // A name typed over several relations would be copied onto each.
    if (objects().size() != 1) return false;
    if (QString::fromStdString(opf::object_name(first)) == edit->text()) return true;
    opf::transaction_object transaction(first->model(), "Set Name");
    // A name the user gave is written into the DDL.
    if (!nbx::NBXObjects::changeProp(objects(), property::name, opf::string_property(edit->text().toStdString())) ||
        !first->set_property(kGenerateNameProp, opf::bool_property(true)))
        return false;
    return transaction.commit();
}

bool CnubixRelationGeneralPP::applyFlag(int controlId, bool checked) {
    const FlagRule* rule = flagRule(controlId);
    if (rule == nullptr) return false;
    const bool value = checked == rule->checkedMeans;
    if (rule->deleteDefault && value == rule->fallback) {
        if (!nbx::NBXObjects::hasLocalProperty(objects(), rule->property)) return true;
        return nbx::NBXObjects::deleteProp(objects(), rule->property);
    }
    return nbx::NBXObjects::changeProp(objects(), rule->property, opf::bool_property(value));
}

void CnubixRelationGeneralPP::applyParentTable() {
    QComboBox* parent = combo(kParent);
    opf::object* first = firstObject();
    if (parent == nullptr || first == nullptr || parent->currentIndex() < 0) return;
    opf::object* table = currentComboObject(*parent);
    const QPointer<CnubixRelationGeneralPP> alive(this);
    bool done = true;
    {
        opf::transaction_object transaction(first->model(), "Change Relation's Parent Table");
        bool changed = false;
        for (opf::object* relation : objects()) {
            if (NBXRelationEdits::parentTable(relation) == table) continue;
            changed = true;
            if (!NBXRelationEdits::setParentTable(relation, table)) {
                done = false;
                break;
            }
        }
        done = done && (!changed || transaction.commit());
    }
    if (!alive.isNull() && !done) refresh(kParentTable);
}

void CnubixRelationGeneralPP::applyChildTable() {
    QComboBox* child = combo(kChild);
    opf::object* first = firstObject();
    if (child == nullptr || first == nullptr || child->currentIndex() < 0) return;
    opf::object* table = currentComboObject(*child);
    const QPointer<CnubixRelationGeneralPP> alive(this);
    bool done = true;
    {
        opf::transaction_object transaction(first->model(), "Change Relation Child Table");
        bool changed = false;
        for (opf::object* relation : objects()) {
            if (table == nullptr || relation->owner() == table) continue;
            changed = true;
            if (!NBXRelationEdits::changeChildTable(relation, table)) {
                done = false;
                break;
            }
        }
        done = done && (!changed || transaction.commit());
    }
    if (!alive.isNull() && !done) refresh(0);
}

void CnubixRelationGeneralPP::applyTemplate() {
    QComboBox* templates = combo(kTemplate);
    if (templates == nullptr || templates->currentIndex() < 0) return;
    opf::object* chosen = currentComboObject(*templates);
    const bool done = chosen != nullptr ? nbx::NBXObjects::setInheritsFrom(objects(), chosen, false)
                                        : nbx::NBXObjects::deleteInheritsFrom(objects());
    if (!done) fillTemplateCombo();
}

void CnubixRelationGeneralPP::applyMatchType() {
    QComboBox* match = combo(kMatchType);
    if (match == nullptr || match->currentIndex() < 0) return;
    if (!nbx::NBXObjects::changeProp(objects(), kMatchTypeProp, opf::int_property(match->currentIndex())))
        refresh(kMatchTypeProp);
}

void CnubixRelationGeneralPP::applyInitially(bool deferred) {
    const bool done = deferred ? nbx::NBXObjects::changeProp(objects(), kDeferredProp, opf::bool_property(true))
                               : (!nbx::NBXObjects::hasLocalProperty(objects(), kDeferredProp) ||
                                  nbx::NBXObjects::deleteProp(objects(), kDeferredProp));
    if (!done) refresh(kDeferredProp);
}

}  // namespace qm::pages::relations
