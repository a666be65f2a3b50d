#include "view_page.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "form_rows.h"
#include "framework/binding/combo_functions.h"
#include "framework/binding/hyperlink.h"
#include "framework/page_factory.h"
#include "framework/page_ids.h"
#include "framework/prop_edit_bar.h"
#include "framework/prop_sheet.h"
#include "host/modal_runner.h"
#include "nbx/database.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "nbx/partitioning.h"
#include "nbx/selection.h"
#include "nbx/user_defined_views.h"
#include "object_view_controls.h"
#include "selects_grid_binding.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/transaction_object.h"

namespace qm::pages {
namespace {

using widgets::FormControl;
using widgets::FormKind;
namespace vw = view_page;
constexpr int kOutside = widgets::DialogForm::outside;
constexpr std::uint32_t kViewTemplate = 98;
constexpr std::uint32_t kMviewTemplateType = 117;
constexpr std::uint32_t kCommonTableExpression = 222;
constexpr int kAlgorithmGroup = 1229;
constexpr int kSecurityGroup = 1536;
constexpr const char* kNone = "<None>";
constexpr std::int32_t kObjectTypeKind = 2;
constexpr std::uint32_t kTypeKind = 227;
constexpr std::uint32_t kUserType = 193;
constexpr std::uint32_t kExtendsType = 239;  // of a Type: the type it extends

constexpr auto kNameRows = std::to_array<FormControl>({
    {1169, FormKind::label, "&Name:", kOutside, 0},
    {vw::name, FormKind::edit, "", kOutside, 0},
});
// The link's caption is what the database calls a schema.
constexpr auto kSchemaRows = std::to_array<FormControl>({
    {vw::schemaLabel, FormKind::link, "&Schema:", kOutside, 1},
    {vw::schema, FormKind::combo, "", kOutside, 1},
    {vw::templateLabel, FormKind::link, "&Template:", kOutside, 12},
    {vw::templateCombo, FormKind::combo, "", kOutside, 12},
});
// MySQL's views take no template.
constexpr auto kDatabaseRows = std::to_array<FormControl>({
    {vw::schemaLabel, FormKind::link, "&Database:", kOutside, 1},
    {vw::schema, FormKind::combo, "", kOutside, 1},
});
constexpr auto kUserDefinedRows = std::to_array<FormControl>({
    {vw::userDefined, FormKind::check, "&User Defined", kOutside, 3},
    {control::generate, FormKind::check, "&Generate", kOutside, 4},
});
constexpr auto kGenerateAfterRows = std::to_array<FormControl>({
    {vw::generateAfterLabel, FormKind::link, "Generate After:", kOutside, 5},
    {vw::generateAfter, FormKind::combo, "", kOutside, 5},
});
constexpr auto kPostgreSqlRows = std::to_array<FormControl>({
    {vw::ownerLabel, FormKind::link, "&Owner:", kOutside, 2},
    {vw::owner, FormKind::combo, "", kOutside, 2},
});
constexpr auto kMySqlRows = std::to_array<FormControl>({
    {vw::definerLabel, FormKind::label, "&Definer:", kOutside, 2},
    {vw::definer, FormKind::editCombo, "", kOutside, 2},
    {kAlgorithmGroup, FormKind::group, "ALGORITHM", kOutside, 6},
    {vw::algorithmUndefined, FormKind::radio, "&UNDEFINED", kAlgorithmGroup, 0},
    {vw::algorithmMerge, FormKind::radio, "&MERGE", kAlgorithmGroup, 0},
    {vw::algorithmTemptable, FormKind::radio, "&TEMPTABLE", kAlgorithmGroup, 0},
    {kSecurityGroup, FormKind::group, "SQL SECURITY", kOutside, 7},
    {vw::securityDefiner, FormKind::radio, "DEFINER", kSecurityGroup, 0},
    {vw::securityInvoker, FormKind::radio, "&INVOKER", kSecurityGroup, 0},
    {vw::checkOptionGroup, FormKind::group, "WITH CHECK OPTION", kOutside, 8},
    {vw::cascaded, FormKind::radio, "CASCADED", vw::checkOptionGroup, 0},
    {vw::local, FormKind::radio, "LOCAL", vw::checkOptionGroup, 0},
});
constexpr auto kZosRows = std::to_array<FormControl>({
    {vw::withCheckOption, FormKind::check, "&With Check Option", kOutside, 6},
});

// DB2's object views: based on an object type, UNDER a superview, with
// their OID column and its options.
constexpr auto kDb2ObjectViewRows = std::to_array<FormControl>({
    {vw::viewTypeGroup, FormKind::group, "View Type", kOutside, 6},
    {vw::relational, FormKind::radio, "&Relational", vw::viewTypeGroup, 0},
    {vw::object, FormKind::radio, "&Object", vw::viewTypeGroup, 0},
    {vw::objectTypeLabel, FormKind::link, "O&f Type:", kOutside, 7},
    {vw::objectType, FormKind::combo, "", kOutside, 7},
    {vw::superviewLabel, FormKind::link, "&Under:", kOutside, 8},
    {vw::superview, FormKind::combo, "", kOutside, 8},
    {vw::extend, FormKind::check, "&Extend", kOutside, 9},
    {vw::oidColumnLabel, FormKind::label, "OID &Column Name:", kOutside, 10},
    {vw::oidColumn, FormKind::edit, "", kOutside, 10},
    {vw::unchecked, FormKind::check, "&Unchecked", kOutside, 11},
});
// DB2's WITH CHECK OPTION, cascaded or local, and ROW MOVEMENT.
constexpr auto kDb2OptionRows = std::to_array<FormControl>({
    {vw::withCheckOption, FormKind::check, "&With Check Option", kOutside, 13},
    {vw::checkOptionGroup, FormKind::group, "", kOutside, 14},
    {vw::cascaded, FormKind::radio, "Cascaded", vw::checkOptionGroup, 0},
    {vw::local, FormKind::radio, "Local", vw::checkOptionGroup, 0},
    {vw::rowMovement, FormKind::check, "&With Row Movement", kOutside, 15},
});

// Oracle: FORCE, and WITH READ ONLY or WITH CHECK OPTION under a constraint name.
constexpr int kOracleConstraintGroup = 1288;
constexpr auto kOracleRows = std::to_array<FormControl>({
    {vw::force, FormKind::check, "&FORCE", kOutside, 6},
    {vw::withCheckOption, FormKind::check, "&WITH", kOutside, 7},
    {kOracleConstraintGroup, FormKind::group, "", kOutside, 8},
    {vw::readOnly, FormKind::radio, "READ ONLY", kOracleConstraintGroup, 0},
    {vw::checkOption, FormKind::radio, "CHECK OPTION", kOracleConstraintGroup, 0},
    {vw::constraintLabel, FormKind::label, "CONSTRAINT:", kOutside, 9},
    {vw::constraintName, FormKind::edit, "", kOutside, 9},
});
// SQL Server's view options.
constexpr auto kSqlServerRows = std::to_array<FormControl>({
    {vw::encryption, FormKind::check, "&Encryption", kOutside, 6},
    {vw::schemaBinding, FormKind::check, "&Schema Binding", kOutside, 7},
    {vw::viewMetadata, FormKind::check, "&View Metadata", kOutside, 8},
    {vw::sqlServerCheckOption, FormKind::check, "&With Check Option", kOutside, 9},
});

// SQL Server's boxes: unchecked removes the view's own value, so that a
// template's shows through.
struct ResetBox {
    int control;
    std::uint32_t property;
};
constexpr ResetBox kSqlServerBoxes[] = {
    {vw::encryption, vw::encryptionProperty},
    {vw::schemaBinding, vw::schemaBindingProperty},
    {vw::viewMetadata, vw::viewMetadataProperty},
    {vw::sqlServerCheckOption, vw::withCheckOptionProperty},
};

constexpr auto kGenericView = joinRows(kNameRows, kSchemaRows, kUserDefinedRows, kGenerateAfterRows);
constexpr auto kMySqlView = joinRows(kNameRows, kDatabaseRows, kUserDefinedRows, kGenerateAfterRows, kMySqlRows);
constexpr auto kPostgreSqlView =
    joinRows(kNameRows, kSchemaRows, kPostgreSqlRows, kUserDefinedRows, kGenerateAfterRows);
// Oracle's object views: based on an object type, identified WITH OBJECT
// IDENTIFIER or UNDER a superview (object_view_controls.h).
constexpr auto kOracleObjectTypeRows = std::to_array<FormControl>({
    {vw::viewTypeGroup, FormKind::group, "View Type", kOutside, 16},
    {vw::relational, FormKind::radio, "&Relational", vw::viewTypeGroup, 0},
    {vw::object, FormKind::radio, "&Object", vw::viewTypeGroup, 0},
    {vw::objectTypeLabel, FormKind::label, "O&f Type:", kOutside, 17},
    {vw::objectType, FormKind::combo, "", kOutside, 17},
});
constexpr auto kOracleView = joinRows(kNameRows, kSchemaRows, kUserDefinedRows, kGenerateAfterRows, kOracleRows,
                                      kOracleObjectTypeRows, object_view::rows);
constexpr auto kSqlServerView =
    joinRows(kNameRows, kSchemaRows, kUserDefinedRows, kGenerateAfterRows, kSqlServerRows);
constexpr auto kDb2View =
    joinRows(kNameRows, kSchemaRows, kUserDefinedRows, kGenerateAfterRows, kDb2ObjectViewRows, kDb2OptionRows);
constexpr auto kZosView = joinRows(kNameRows, kSchemaRows, kUserDefinedRows, kZosRows);

// The combos' item data: the object's id, 0 for "<None>".
std::uint32_t chosenId(const QComboBox* combo) { return combo->currentData().value<std::uint32_t>(); }

}  // namespace

CnubixViewPP::CnubixViewPP(CnubixPropSheet* sheet, int templateId, const QString& caption)
    : CnubixPropPage(sheet, templateId, caption) {}

CnubixViewPP::~CnubixViewPP() { observeSelects(false); }

void CnubixViewPP::clearObjects() {
    // The selects are let go of while their model is sure to be there.
    observeSelects(false);
    CnubixPropPage::clearObjects();
}

int CnubixViewPP::dialogIdFor(std::uint32_t databaseType) { return templateFor(TemplateRule::view, databaseType); }

bool CnubixViewPP::accepts(const opf::object* o) const {
    if (o == nullptr) return false;
    const std::uint32_t type = o->type();
    return type == nbx::meta_type::view || type == nbx::meta_type::materialized_view || type == kViewTemplate ||
           type == kCommonTableExpression;
}

std::span<const FormControl> CnubixViewPP::formTemplate() const {
    switch (templateId()) {
    case 1447: return kMySqlView;
    case 1750: return kZosView;
    case 1576: return kDb2View;
    case 1545: return kOracleView;
    case 1764: return kPostgreSqlView;
    case 1495: return kSqlServerView;
    default: return kGenericView;
    }
}

QWidget* CnubixViewPP::control(int controlId) const {
    if (controlId == vw::selects)
        if (CnubixViewSelectsGridWnd* grid = selectsGrid()) return grid;
    return CnubixPropPage::control(controlId);
}

CnubixViewSelectsGridWnd* CnubixViewPP::selectsGrid() const {
    if (grid_ != nullptr) return grid_;
    auto* bound = dynamic_cast<CPPPropVisHandler_SelectsGrid*>(handlerOf(vw::selects));
    return bound != nullptr ? bound->grid() : nullptr;
}

void CnubixViewPP::bindControls() {
    CnubixPropPage::bindControls();
    // The template combo offers "<None>" too, which takes the template away.
    if (CnubixHyperlink* link = CnubixHyperlink::attachTo(CnubixPropPage::control(vw::templateLabel))) {
        link->inheritMode = true;
        link->createType = templateType();
    }
    if (auto* templates = qobject_cast<QComboBox*>(CnubixPropPage::control(vw::templateCombo)))
        connect(templates, &QComboBox::activated, this, [this, templates] {
            if (!isRefreshing()) applyTemplate(templates);
        });
    // A template the engine binds has its other controls, the grid among
    // them, made and followed by their handlers.
    if (usesPropVis()) return;
    auto* sections = findChild<QWidget*>("pageSections");
    QWidget* content = sections != nullptr ? sections->parentWidget() : nullptr;
    if (auto* top = content != nullptr ? qobject_cast<QVBoxLayout*>(content->layout()) : nullptr) {
        grid_ = new CnubixViewSelectsGridWnd(*this, content);
        grid_->setProperty("controlId", vw::selects);
        top->insertWidget(top->indexOf(sections), grid_);
    }
    if (isOracleTemplate()) {
        objectView_ = new ObjectViewControls(*this);
        objectView_->bind();
    }
    if (CnubixHyperlink* link = CnubixHyperlink::attachTo(CnubixPropPage::control(object_view::superviewLabel)))
        link->propertyId = vw::supertype;
    // DB2's type link also makes a new type for the view: an object type,
    // as the view's validation requires of the type an object view is of.
    if (CnubixHyperlink* link = CnubixHyperlink::attachTo(CnubixPropPage::control(vw::objectTypeLabel))) {
        link->propertyId = vw::datatype;
        link->createType = nbx::meta_type::type;
        link->createdCallback = [](opf::object* made, CnubixHyperlink&) {
            return made->set_property(kTypeKind, opf::int_property(kObjectTypeKind));
        };
    }
    for (const auto& typeChoice : {std::pair{vw::relational, false}, std::pair{vw::object, true}})
        if (auto* radio = qobject_cast<QRadioButton*>(CnubixPropPage::control(typeChoice.first)))
            connect(radio, &QRadioButton::clicked, this, [this, objectView = typeChoice.second] {
                if (!isRefreshing()) applyViewType(objectView);
            });
    for (const auto& constraint : {std::pair{vw::readOnly, 1}, std::pair{vw::checkOption, 0}})
        if (auto* radio = qobject_cast<QRadioButton*>(CnubixPropPage::control(constraint.first)))
            connect(radio, &QRadioButton::clicked, this, [this, value = constraint.second] {
                if (!isRefreshing()) applyConstraintType(value);
            });
    // Each link shows its object; Ctrl+click makes a new one for the edited
    // views (the template link: one they inherit from).
    if (CnubixHyperlink* link = CnubixHyperlink::attachTo(CnubixPropPage::control(vw::schemaLabel))) {
        link->propertyId = vw::schemaProperty;
        link->createType = nbx::meta_type::schema;
        const std::string schemaName = nbx::NBXDatabase::schemaName(dbmsType());
        if (!schemaName.empty()) link->setText(QString::fromStdString("&" + schemaName + ":"));
    }
    if (CnubixHyperlink* link = CnubixHyperlink::attachTo(CnubixPropPage::control(vw::ownerLabel))) {
        link->propertyId = vw::ownerProperty;
        link->createType = kUserType;
    }
    if (auto* types = qobject_cast<QComboBox*>(CnubixPropPage::control(vw::objectType)))
        connect(types, &QComboBox::activated, this, [this, types] {
            if (!isRefreshing()) applyObjectType(types);
        });
    if (auto* under = qobject_cast<QComboBox*>(CnubixPropPage::control(vw::superview)))
        connect(under, &QComboBox::activated, this, [this, under] {
            if (!isRefreshing()) applyReference(under, vw::supertype);
        });
    if (auto* schemas = qobject_cast<QComboBox*>(CnubixPropPage::control(vw::schema)))
        connect(schemas, &QComboBox::activated, this, [this, schemas] {
            if (!isRefreshing()) applySchema(schemas);
        });
    for (const auto& [comboId, property] : {std::pair{vw::generateAfter, vw::viewDependency},
                                            std::pair{vw::owner, vw::ownerProperty}})
        if (auto* combo = qobject_cast<QComboBox*>(CnubixPropPage::control(comboId)))
            connect(combo, &QComboBox::activated, this, [this, combo, reference = property] {
                if (!isRefreshing()) applyReference(combo, reference);
            });
    if (auto* definer = qobject_cast<QComboBox*>(CnubixPropPage::control(vw::definer))) {
        definer->addItem("CURRENT_USER");
        // A chosen entry is the first view's definer; a typed one is every view's, when the text is left.
        connect(definer, &QComboBox::activated, this, [this, definer] {
            if (isRefreshing() || firstObject() == nullptr) return;
            if (!opf::framework::instance().set_property_in_transaction(
                    firstObject(), vw::definerProperty, opf::string_property(definer->currentText().toStdString())))
                refresh(vw::definerProperty);
        });
        if (QLineEdit* typed = definer->lineEdit()) {
            typed->setProperty("controlId", vw::definer);
            connect(typed, &QLineEdit::textEdited, this, [this] {
                if (!isRefreshing()) setEditing(true);
            });
            connect(typed, &QLineEdit::editingFinished, this, [this] {
                if (isRefreshing() || !isEditing()) return;
                setEditing(false);
                if (!applyControl(vw::definer)) refresh(vw::definerProperty);
            });
        }
    }
    const std::pair<int, std::pair<std::uint32_t, int>> radios[] = {
        {vw::algorithmUndefined, {vw::algorithm, 0}}, {vw::algorithmMerge, {vw::algorithm, 1}},
        {vw::algorithmTemptable, {vw::algorithm, 2}}, {vw::securityDefiner, {vw::securityType, 1}},
        {vw::securityInvoker, {vw::securityType, 2}}, {vw::cascaded, {vw::withCheck, 0}},
        {vw::local, {vw::withCheck, 1}},
    };
    for (const auto& [radioId, choice] : radios)
        if (auto* radio = qobject_cast<QRadioButton*>(CnubixPropPage::control(radioId))) {
            const std::uint32_t property = choice.first;
            const int value = choice.second;
            connect(radio, &QRadioButton::clicked, this, [this, property, value] {
                if (!isRefreshing()) applyRadio(property, value);
            });
        }
}

std::vector<opf::object*> CnubixViewPP::selects() const { return displayedSelects(firstObject()); }

void CnubixViewPP::observeSelects(bool observe) {
    if (observe && firstObject() != nullptr)
        observedSelects_.observe(firstObject()->model(), selects());
    else
        observedSelects_.release();
}

void CnubixViewPP::followSelectSqlPage() {
    // Once the change's messages are over: the sheet makes and drops pages,
    // which start and stop observing the model.
    QMetaObject::invokeMethod(
        this,
        [this] {
            const opf::object* first = firstObject();
            if (first == nullptr || sheet() == nullptr || isBeingRemoved()) return;
            const bool shown = objects().size() == 1 && (first->type() == nbx::meta_type::view ||
                                                          first->type() == nbx::meta_type::materialized_view) &&
                               nbx::NBXUserDefinedViews::isUserDefinedView(first);
            sheet()->showSelectSqlPage(shown, objects());
        },
        Qt::QueuedConnection);
}

void CnubixViewPP::fillGrid() {
    auto* bound = dynamic_cast<CPPPropVisHandler_SelectsGrid*>(handlerOf(vw::selects));
    if (grid_ == nullptr && bound == nullptr) return;
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    observeSelects(true);
    if (grid_ != nullptr)
        grid_->fillFrom(firstObject(), dbmsType());
    else
        bound->fill();
    setRefreshing(wasRefreshing);
}

void CnubixViewPP::fillSchemas() {
    fillObjectCombo(vw::schema, nbx::meta_type::schema, vw::schemaProperty, {});
    pointLink(vw::schemaLabel, nbx::NBXObject::referenceProp(firstObject(), vw::schemaProperty));
}

void CnubixViewPP::fillTemplates() {
    auto* combo = qobject_cast<QComboBox*>(CnubixPropPage::control(vw::templateCombo));
    const opf::object* first = firstObject();
    if (combo == nullptr || first == nullptr) return;
    fillObjectComboOfTypes(*combo, first->model()->as_object(), {templateType()}, false, true, true);
    bool differs = false;
    opf::object* domain = nbx::NBXObjects::domain(objects(), &differs);
    selectComboObject(*combo, differs ? nullptr : domain);
    if (differs) combo->setCurrentIndex(-1);
    pointLink(vw::templateLabel, differs ? nullptr : domain);
}

std::uint32_t CnubixViewPP::templateType() const {
    const opf::object* first = firstObject();
    const bool materialized = first != nullptr && (first->type() == nbx::meta_type::materialized_view ||
                                                   first->type() == kMviewTemplateType);
    return materialized ? kMviewTemplateType : kViewTemplate;
}

void CnubixViewPP::pointLink(int linkId, opf::object* target) {
    CnubixHyperlink* link = CnubixHyperlink::attachTo(CnubixPropPage::control(linkId));
    if (link == nullptr || firstObject() == nullptr) return;
    link->objects = objects();
    link->createOwner = firstObject()->model()->as_object();
    link->setTargetObject(target);
}

void CnubixViewPP::applyTemplate(QComboBox* combo) {
    opf::object* chosen = comboSelectedData(*combo);
    const bool applied = chosen != nullptr ? nbx::NBXObjects::setInheritsFrom(objects(), chosen, false)
                                           : nbx::NBXObjects::deleteInheritsFrom(objects());
    if (!applied) refresh(0);
}

void CnubixViewPP::fillGenerateAfter() {
    // A view is never generated after itself.
    fillObjectCombo(vw::generateAfter, nbx::meta_type::view, vw::viewDependency,
                    [this](const opf::object* view) { return view != firstObject(); });
    pointLink(vw::generateAfterLabel, nbx::NBXObject::referenceProp(firstObject(), vw::viewDependency));
}

void CnubixViewPP::fillOwners() {
    fillObjectCombo(vw::owner, kUserType, vw::ownerProperty, {});
    pointLink(vw::ownerLabel, nbx::NBXObject::referenceProp(firstObject(), vw::ownerProperty));
}

void CnubixViewPP::fillObjectTypes() {
    fillObjectCombo(vw::objectType, nbx::meta_type::type, vw::datatype, [](const opf::object* type) {
        return nbx::NBXPartitioning::userTypeKind(type) == kObjectTypeKind;
    });
    pointLink(vw::objectTypeLabel, nbx::NBXObject::referenceProp(firstObject(), vw::datatype));
}

void CnubixViewPP::fillSuperviews() {
    // Views of the supertype of the view's own object type, offered only
    // to a view identified UNDER a superview.
    const opf::object* first = firstObject();
    const opf::object* type = nbx::NBXObject::referenceProp(first, vw::datatype);
    const opf::object* supertype = nbx::NBXObject::referenceProp(type, kExtendsType);
    if (supertype == nullptr || nbx::NBXObject::boolProp(first, object_view::withOidProperty, true)) {
        if (auto* combo = qobject_cast<QComboBox*>(CnubixPropPage::control(vw::superview))) combo->clear();
        pointLink(object_view::superviewLabel, nullptr);
        return;
    }
    fillObjectCombo(vw::superview, nbx::meta_type::view, vw::supertype, [first, supertype](const opf::object* view) {
        return view != first && nbx::NBXObject::referenceProp(view, vw::datatype) == supertype;
    });
    pointLink(object_view::superviewLabel, nbx::NBXObject::referenceProp(first, vw::supertype));
}

void CnubixViewPP::fillObjectCombo(int comboId, std::uint32_t type, std::uint32_t property,
                                   const std::function<bool(const opf::object*)>& offered) {
    auto* combo = qobject_cast<QComboBox*>(CnubixPropPage::control(comboId));
    const opf::object* first = firstObject();
    if (combo == nullptr || first == nullptr) return;
    combo->clear();
    combo->addItem(kNone, QVariant::fromValue(std::uint32_t{0}));
    std::vector<opf::object*> found;
    opf::children_by_type(first->model()->as_object(), found, type);
    std::sort(found.begin(), found.end(),
              [](const opf::object* a, const opf::object* b) { return opf::object_name(a) < opf::object_name(b); });
    for (const opf::object* o : found)
        if (!offered || offered(o)) combo->addItem(QString::fromStdString(opf::object_name(o)), QVariant::fromValue(o->id()));
    const opf::object* current = nbx::NBXObject::referenceProp(first, property);
    combo->setCurrentIndex(std::max(0, combo->findData(QVariant::fromValue(current != nullptr ? current->id() : 0U))));
}

void CnubixViewPP::showRadios(std::uint32_t property, std::initializer_list<std::pair<int, int>> choices) {
    bool differs = false;
    bool has = false;
    const std::int32_t value = nbx::NBXObjects::intProp(objects(), property, differs, has);
    for (const auto& [radioId, choice] : choices)
        if (auto* radio = qobject_cast<QRadioButton*>(CnubixPropPage::control(radioId))) {
            // A radio group shows no choice where the objects differ.
            radio->setAutoExclusive(false);
            radio->setChecked(!differs && has && value == choice);
            radio->setAutoExclusive(true);
        }
}

bool CnubixViewPP::showsProperty(std::uint32_t p) const {
    return CnubixPropPage::showsProperty(p) || p == vw::userDefinedView || p == vw::schemaProperty ||
           p == vw::viewDependency || p == vw::algorithm || p == vw::securityType || p == vw::withCheck ||
           p == vw::withCheckOptionProperty || p == vw::viewType || p == vw::datatype || p == vw::supertype ||
           p == vw::oidColumnName || p == vw::extendSubview || p == vw::uncheckedOid || p == vw::constraintType ||
           p == vw::constraintNameProperty || p == vw::forceProperty || p == vw::encryptionProperty ||
           p == vw::schemaBindingProperty || p == vw::viewMetadataProperty || p == vw::ownerProperty ||
           p == vw::definerProperty || p == vw::rowMovementProperty || p == object_view::withOidProperty ||
           p == object_view::oidAttributes;
}

void CnubixViewPP::refresh(std::uint32_t p) {
    CnubixPropPage::refresh(p);
    const opf::object* first = firstObject();
    if (first == nullptr || !isInitialized()) return;
    if (usesPropVis()) {
        // The engine has filled the grid; its selects' renames reach the page.
        if (p == 0) {
            observeSelects(true);
            const bool wasRefreshing = isRefreshing();
            setRefreshing(true);
            fillTemplates();
            setRefreshing(wasRefreshing);
            enableControls();
        }
        return;
    }
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    if (p == 0 || p == vw::userDefinedView) {
        if (auto* box = qobject_cast<QCheckBox*>(CnubixPropPage::control(vw::userDefined)))
            box->setChecked(nbx::NBXUserDefinedViews::isUserDefinedView(first));
        followSelectSqlPage();
    }
    if (p == 0 || p == vw::schemaProperty) fillSchemas();
    if (p == 0) fillTemplates();
    if (p == 0 || p == vw::viewDependency) fillGenerateAfter();
    if (p == 0 || p == vw::ownerProperty) fillOwners();
    if ((p == 0 || p == vw::definerProperty) && CnubixPropPage::control(vw::definer) != nullptr) {
        auto* definer = qobject_cast<QComboBox*>(CnubixPropPage::control(vw::definer));
        bool differs = false;
        const std::string text = nbx::NBXObjects::stringProp(objects(), vw::definerProperty, &differs);
        definer->setEditText(differs ? QString(multipleText) : QString::fromStdString(text));
    }
    if (p == 0 || p == vw::algorithm)
        showRadios(vw::algorithm, {{vw::algorithmUndefined, 0}, {vw::algorithmMerge, 1}, {vw::algorithmTemptable, 2}});
    if (p == 0 || p == vw::securityType)
        showRadios(vw::securityType, {{vw::securityDefiner, 1}, {vw::securityInvoker, 2}});
    if (p == 0 || p == vw::withCheck) showRadios(vw::withCheck, {{vw::cascaded, 0}, {vw::local, 1}});
    // On DB2 for z/OS the check box stands for With Check Option: it shows
    // and writes that one property.
    if ((p == 0 || p == vw::withCheckOptionProperty) && CnubixPropPage::control(vw::withCheckOption) != nullptr &&
        !isOracleTemplate() && !isDb2Template())
        showBoolProp(vw::withCheckOption, vw::withCheckOptionProperty, false);
    if (isDb2Template()) {
        // On DB2 the box says whether any view has a check option at all,
        // the radios which one.
        if (p == 0 || p == vw::withCheck)
            if (auto* with = qobject_cast<QCheckBox*>(CnubixPropPage::control(vw::withCheckOption)))
                with->setChecked(anyHasWithCheck());
        showBoolProp(vw::rowMovement, vw::rowMovementProperty, false);
    }
    if (isOracleTemplate()) {
        if (p == 0 || p == vw::forceProperty) showBoolProp(vw::force, vw::forceProperty, false);
        if (p == 0 || p == vw::constraintType) {
            // WITH shows whether the first view has a constraint, the radios which one.
            const bool has = first->has_property(vw::constraintType);
            const std::int32_t value = nbx::NBXObject::intProp(first, vw::constraintType);
            if (auto* with = qobject_cast<QCheckBox*>(CnubixPropPage::control(vw::withCheckOption)))
                with->setChecked(has);
            for (const auto& [radioId, choice] : {std::pair{vw::readOnly, 1}, std::pair{vw::checkOption, 0}})
                if (auto* radio = qobject_cast<QRadioButton*>(CnubixPropPage::control(radioId))) {
                    radio->setAutoExclusive(false);
                    radio->setChecked(has && value == choice);
                    radio->setAutoExclusive(true);
                }
        }
        if (p == 0 || p == vw::constraintNameProperty) {
            if (auto* edit = qobject_cast<QLineEdit*>(CnubixPropPage::control(vw::constraintName)))
                edit->setText(QString::fromStdString(nbx::NBXObject::stringProp(first, vw::constraintNameProperty)));
        }
    }
    for (const ResetBox& box : kSqlServerBoxes)
        if ((p == 0 || p == box.property) && CnubixPropPage::control(box.control) != nullptr)
            showBoolProp(box.control, box.property, false);
    if (CnubixPropPage::control(vw::objectType) != nullptr) {
        if (p == 0 || p == vw::viewType) {
            const bool objectView = nbx::NBXObject::referenceProp(first, vw::datatype) != nullptr ||
                                    nbx::NBXObject::shortProp(first, vw::viewType, 0) == 1;
            if (auto* radio = qobject_cast<QRadioButton*>(CnubixPropPage::control(vw::object)))
                radio->setChecked(objectView);
            if (auto* radio = qobject_cast<QRadioButton*>(CnubixPropPage::control(vw::relational)))
                radio->setChecked(!objectView);
        }
        if (p == 0 || p == vw::viewType || p == vw::datatype) fillObjectTypes();
        if (p == 0 || p == vw::supertype || p == vw::datatype || p == object_view::withOidProperty) fillSuperviews();
        if (objectView_ != nullptr) objectView_->refresh(p);
        if (p == 0 || p == vw::oidColumnName) showStringProp(vw::oidColumn, vw::oidColumnName);
        if (p == 0 || p == vw::uncheckedOid) showBoolProp(vw::unchecked, vw::uncheckedOid, false);
        // "&Extend" stands for Extend Subview: it shows the property and
        // writes what the user chose.
        if (p == 0 || p == vw::extendSubview) showBoolProp(vw::extend, vw::extendSubview, false);
    }
    if (p == 0) fillGrid();
    setRefreshing(wasRefreshing);
    enableControls();
}

void CnubixViewPP::enableControls() {
    const opf::object* first = firstObject();
    if (first == nullptr || !isInitialized()) return;
    // The model's default template for the type inherits from no other.
    if (QWidget* templates = CnubixPropPage::control(vw::templateCombo))
        templates->setEnabled(first != nbx::NBXModel::defaultDomain(first->model(), first->type()));
    if (usesPropVis()) return;
    const bool userDefined = nbx::NBXUserDefinedViews::isUserDefinedView(first);
    if (QWidget* name = CnubixPropPage::control(vw::name)) name->setEnabled(objects().size() == 1);
    const bool isTemplate = first->type() == kViewTemplate;
    if (grid_ != nullptr) {
        grid_->setVisible(!isTemplate);
        grid_->setEnabled(!isTemplate && !userDefined);
    }
    if (isOracleTemplate()) {
        // The radios while WITH is checked; the constraint's name for CHECK OPTION only.
        auto* with = qobject_cast<QCheckBox*>(CnubixPropPage::control(vw::withCheckOption));
        const bool constrained = with != nullptr && with->isChecked();
        const bool checkOption = constrained && nbx::NBXObject::intProp(first, vw::constraintType) == 0 &&
                                 first->has_property(vw::constraintType);
        for (int radioId : {vw::readOnly, vw::checkOption})
            if (QWidget* radio = CnubixPropPage::control(radioId)) radio->setEnabled(constrained);
        for (int nameId : {vw::constraintLabel, vw::constraintName})
            if (QWidget* w = CnubixPropPage::control(nameId)) w->setEnabled(checkOption);
    }
    // DB2's object-view options are shown where the database lets the view have them.
    const std::pair<std::uint32_t, std::vector<int>> optional[] = {
        {vw::supertype, {vw::superviewLabel, vw::superview}},
        {vw::extendSubview, {vw::extend}},
        {vw::oidColumnName, {vw::oidColumnLabel, vw::oidColumn}},
        {vw::uncheckedOid, {vw::unchecked}},
    };
    for (const auto& [property, ids] : optional) {
        if (!isDb2Template()) break;
        const bool allowed = nbx::NBXObjects::allowsPropToBeSet(objects(), property, nullptr);
        for (int controlId : ids)
            if (QWidget* w = CnubixPropPage::control(controlId)) w->setVisible(allowed);
    }
    if (QWidget* types = CnubixPropPage::control(vw::objectType))
        if (auto* object = qobject_cast<QRadioButton*>(CnubixPropPage::control(vw::object)))
            types->setEnabled(object->isChecked());
    if (isDb2Template()) {
        const bool checkOption = nbx::NBXObjects::allowsPropToBeSet(objects(), vw::withCheck, nullptr);
        for (int id : {vw::withCheckOption, vw::checkOptionGroup})
            if (QWidget* w = CnubixPropPage::control(id)) {
                w->setVisible(checkOption);
                w->setEnabled(checkOption);
            }
        const bool chosen = anyHasWithCheck();
        for (int id : {vw::cascaded, vw::local})
            if (QWidget* w = CnubixPropPage::control(id)) w->setEnabled(checkOption && chosen);
        if (QWidget* w = CnubixPropPage::control(vw::rowMovement))
            w->setVisible(nbx::NBXObjects::allowsPropToBeSet(objects(), vw::rowMovementProperty, nullptr));
    }
    if (objectView_ != nullptr) objectView_->enable();
    for (int shownWhileUserDefined : {vw::generateAfterLabel, vw::generateAfter})
        if (QWidget* w = CnubixPropPage::control(shownWhileUserDefined)) w->setVisible(userDefined);
}

bool CnubixViewPP::applyControl(int controlId) {
    if (controlId == vw::userDefined) {
        auto* box = qobject_cast<QCheckBox*>(CnubixPropPage::control(vw::userDefined));
        return box != nullptr && applyUserDefined(box->isChecked());
    }
    if (controlId == vw::withCheckOption && isOracleTemplate()) {
        auto* box = qobject_cast<QCheckBox*>(CnubixPropPage::control(vw::withCheckOption));
        if (box == nullptr) return false;
        // Checked only offers the two constraints; unchecked removes the first view's.
        if (box->isChecked() || !firstObject()->has_local_property(vw::constraintType)) {
            enableControls();
            return true;
        }
        return opf::framework::instance().delete_property_in_transaction(firstObject(), vw::constraintType);
    }
    if (controlId == vw::withCheckOption && isDb2Template()) {
        auto* box = qobject_cast<QCheckBox*>(CnubixPropPage::control(vw::withCheckOption));
        if (box == nullptr) return false;
        // Checked: every view cascades its check; unchecked: the first view has none.
        if (box->isChecked()) return nbx::NBXObjects::changeProp(objects(), vw::withCheck, opf::property<std::int32_t>(0));
        if (!firstObject()->has_local_property(vw::withCheck)) {
            refresh(vw::withCheck);
            return true;
        }
        return opf::framework::instance().delete_property_in_transaction(firstObject(), vw::withCheck);
    }
    if (controlId == vw::rowMovement) {
        auto* box = qobject_cast<QCheckBox*>(CnubixPropPage::control(vw::rowMovement));
        return box != nullptr &&
               nbx::NBXObjects::setBoolProp(objects(), vw::rowMovementProperty, box->isChecked(), false, false);
    }
    if (controlId == vw::definer) {
        auto* definer = qobject_cast<QComboBox*>(CnubixPropPage::control(vw::definer));
        if (definer == nullptr || definer->currentText() == multipleText) return true;
        return nbx::NBXObjects::setStringProp(objects(), vw::definerProperty, definer->currentText().toStdString(),
                                              true, false);
    }
    if (controlId == vw::force) {
        auto* box = qobject_cast<QCheckBox*>(CnubixPropPage::control(vw::force));
        return box != nullptr && nbx::NBXObjects::setBoolProp(objects(), vw::forceProperty, box->isChecked(), false, false);
    }
    if (controlId == vw::constraintName) {
        auto* edit = qobject_cast<QLineEdit*>(CnubixPropPage::control(vw::constraintName));
        if (edit == nullptr || edit->text().isEmpty()) return edit != nullptr;
        return nbx::NBXObjects::changeProp(objects(), vw::constraintNameProperty,
                                           opf::string_property(edit->text().toStdString()));
    }
    for (const ResetBox& reset : kSqlServerBoxes)
        if (reset.control == controlId && CnubixPropPage::control(controlId) != nullptr) {
            auto* box = qobject_cast<QCheckBox*>(CnubixPropPage::control(controlId));
            return box != nullptr && nbx::NBXObjects::setBoolProp(objects(), reset.property, box->isChecked(), true, false);
        }
    if (controlId == vw::withCheckOption) {
        auto* box = qobject_cast<QCheckBox*>(CnubixPropPage::control(vw::withCheckOption));
        return box != nullptr &&
               nbx::NBXObjects::setBoolProp(objects(), vw::withCheckOptionProperty, box->isChecked(), true, false);
    }
    if (controlId == vw::extend || controlId == vw::unchecked) {
        auto* box = qobject_cast<QCheckBox*>(CnubixPropPage::control(controlId));
        const std::uint32_t property = controlId == vw::extend ? vw::extendSubview : vw::uncheckedOid;
        return box != nullptr && nbx::NBXObjects::setBoolProp(objects(), property, box->isChecked(), false, false);
    }
    if (controlId == vw::oidColumn) {
        auto* edit = qobject_cast<QLineEdit*>(CnubixPropPage::control(vw::oidColumn));
        if (edit == nullptr || edit->text() == multipleText) return true;
        if (edit->text().isEmpty()) return nbx::NBXObjects::deleteProp(objects(), vw::oidColumnName);
        return nbx::NBXObjects::changeProp(objects(), vw::oidColumnName,
                                           opf::string_property(edit->text().toStdString()));
    }
    return CnubixPropPage::applyControl(controlId);
}

bool CnubixViewPP::anyHasWithCheck() const {
    return std::any_of(objects().begin(), objects().end(),
                       [](const opf::object* o) { return o->has_property(vw::withCheck); });
}

void CnubixViewPP::applyViewType(bool objectView) {
    opf::object* first = firstObject();
    if (first != nullptr &&
        !opf::framework::instance().set_property_in_transaction(first, vw::viewType,
                                                                opf::short_property(objectView ? 1 : 0)))
        refresh(vw::viewType);
}

void CnubixViewPP::applyConstraintType(int value) {
    opf::object* first = firstObject();
    if (first != nullptr &&
        !opf::framework::instance().set_property_in_transaction(first, vw::constraintType, opf::int_property(value)))
        refresh(vw::constraintType);
}

void CnubixViewPP::applyObjectType(QComboBox* combo) {
    opf::object* first = firstObject();
    if (first == nullptr) return;
    const std::uint32_t chosen = chosenId(combo);
    opf::object* type = chosen != 0 ? first->model()->find_object(chosen) : nullptr;
    const bool applied =
        type != nullptr
            ? opf::framework::instance().set_property_in_transaction(first, vw::datatype, opf::reference_property(type))
            : opf::framework::instance().delete_property_in_transaction(first, vw::datatype);
    if (!applied) refresh(vw::datatype);
}

bool CnubixViewPP::applyUserDefined(bool userDefined) {
    opf::object* view = firstObject();
    if (view == nullptr) return false;
    if (userDefined)
        return opf::framework::instance().set_property_in_transaction(view, vw::userDefinedView,
                                                                      opf::bool_property(true));
    // The page's own transaction: a failure rolls back this one and what
    // the parse opened inside it, never a transaction around the page.
    opf::transaction_object transaction(view->model(), "Change User Defined View");
    if (nbx::NBXUserDefinedViews::parseUserDefinedViewSQL(view) && transaction.commit()) return true;
    transaction.rollback();
    shell::showMessage(QMessageBox::Warning,
                       QString::fromStdString("Cannot not parse view " + opf::object_full_path_name(view)));
    return false;
}

void CnubixViewPP::applyReference(QComboBox* combo, std::uint32_t property) {
    opf::object* first = firstObject();
    if (first == nullptr) return;
    const std::uint32_t chosen = chosenId(combo);
    opf::object* target = chosen != 0 ? first->model()->find_object(chosen) : nullptr;
    if (!nbx::NBXObjects::setReferenceProp(objects(), property, target)) refresh(property);
}

void CnubixViewPP::applySchema(QComboBox* combo) { applyReference(combo, vw::schemaProperty); }

void CnubixViewPP::applyRadio(std::uint32_t property, int value) {
    if (!nbx::NBXObjects::changeProp(objects(), property, opf::property<std::int32_t>(value))) refresh(property);
}

void CnubixViewPP::selectCellAction(int row, int action) {
    const opf::object* select = grid_ != nullptr ? grid_->selectOf(row) : nullptr;
    if (action == goToSelect && select != nullptr) postSelectObject(select->model(), select->id());
}

void CnubixViewPP::selectEditInProgress(bool editing) { setEditing(editing); }

void CnubixViewPP::selectOperatorChanged(int row, const QString& text) {
    const opf::object* select = grid_ != nullptr ? grid_->selectOf(row) : nullptr;
    if (select == nullptr || isRefreshing()) return;
    gridEdits_.apply(select, false, text);
    setEditing(false);
}

void CnubixViewPP::selectNameChanged(int row, const QString& text) {
    const opf::object* select = grid_ != nullptr ? grid_->selectOf(row) : nullptr;
    if (select == nullptr || isRefreshing()) return;
    gridEdits_.apply(select, true, text);
    setEditing(false);
}

bool CnubixViewPP::notify(opf::subject& sender, const opf::message& msg) {
    opf::object* o = msg.object();
    const std::uint32_t kind = msg.kind();
    if (observedSelects_.contains(o)) {
        if (kind == opf::message_kind::obj_pre_delete || kind == opf::message_kind::obj_delete) {
            observedSelects_.forget(o);
        } else if ((kind == opf::message_kind::property_set || kind == opf::message_kind::property_delete) &&
                   isInitialized()) {
            // The grid is filled once the edit that renamed the select is over.
            QMetaObject::invokeMethod(this, [this] { fillGrid(); }, Qt::QueuedConnection);
        }
        return true;
    }
    const bool result = CnubixPropPage::notify(sender, msg);
    // The OID attributes or the view's columns changed: the lists follow
    // once the change is over.
    if (objectView_ != nullptr && o == firstObject() && isInitialized()) {
        const opf::property_change_message* change = msg.as_property_change();
        const bool attributes = change != nullptr && change->property_id() == object_view::oidAttributes &&
                                (kind == opf::message_kind::property_insert_vec_prop ||
                                 kind == opf::message_kind::property_delete_vec_prop ||
                                 kind == opf::message_kind::element_position_vec_prop);
        if (attributes || kind == opf::message_kind::child_add || kind == opf::message_kind::child_remove)
            QMetaObject::invokeMethod(this, [this] { if (firstObject() != nullptr) objectView_->fillLists(); },
                                      Qt::QueuedConnection);
    }
    // A template given, taken or put in place: everything may show through anew.
    if (containsObject(o) && isInitialized() &&
        (kind == opf::message_kind::inherits_add || kind == opf::message_kind::inherits_cancel ||
         kind == opf::message_kind::inherits_insert))
        refresh(0);
    if (o == firstObject() && isInitialized() &&
        (kind == opf::message_kind::child_add || kind == opf::message_kind::child_remove))
        QMetaObject::invokeMethod(this, [this] { fillGrid(); }, Qt::QueuedConnection);
    return result;
}

}  // namespace qm::pages
