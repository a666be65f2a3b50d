#include "user_privs_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <unordered_map>
#include <unordered_set>

#include "framework/page_factory.h"
#include "grant_edits.h"
#include "nbx/database.h"
#include "nbx/grants.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "nbx/property_translator.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "privilege_grid.h"
#include "privilege_target_dialog.h"

namespace qm::pages {
namespace {

using widgets::FormControl;
using widgets::FormKind;
constexpr int privsOutside = widgets::DialogForm::outside;

constexpr int kSystemGrid = 2240;
constexpr int kObjectGrid = 2241;
constexpr int kRolesGrid = 2242;
constexpr int kOnlySystem = 1603;
constexpr int kOnlyRoles = 1605;
constexpr int kNew = 2245;
constexpr int kDelete = 2246;

constexpr std::uint32_t kObjPrivObject = 1286;
constexpr std::uint32_t kObjPrivKind = 1282;
constexpr std::uint32_t kObjPrivState = 1283;
constexpr std::uint32_t kRolePrivRole = 1287;
constexpr std::uint32_t kSysPrivKind = 1288;
constexpr std::uint32_t kWithAdmin = 1289;
constexpr std::uint32_t kAsDefault = 1292;
constexpr std::uint32_t kHost = 1321;
constexpr int kAllPrivileges = 1;

constexpr auto kPrivilegesForm = std::to_array<FormControl>({
    {kOnlySystem, FormKind::check, "Only &Show Selected", privsOutside, 0},
    {kSystemGrid, FormKind::group, "", privsOutside, 1},
    {2247, FormKind::label, "Object Privileges  :", privsOutside, 2},
    {kNew, FormKind::button, "&New...", privsOutside, 2},
    {kDelete, FormKind::button, "Delete", privsOutside, 2},
    {kObjectGrid, FormKind::group, "", privsOutside, 3},
    {kOnlyRoles, FormKind::check, "&Only Show Selected", privsOutside, 4},
    {kRolesGrid, FormKind::group, "", privsOutside, 5},
});


bool isGrantType(std::uint32_t type) {
    return type == nbx::meta_type::system_privilege || type == nbx::meta_type::object_privilege ||
           type == nbx::meta_type::role_privilege;
}

QString text(const std::string& s) { return QString::fromStdString(s); }

int compareNoCase(const std::string& a, const std::string& b) {
    return text(a).compare(text(b), Qt::CaseInsensitive);
}

opf::object* childOf(const opf::message& msg) {
    if (const opf::child_add_message* add = msg.as_child_add()) return add->child();
    if (const opf::child_remove_message* removed = msg.as_child_remove()) return removed->child();
    return nullptr;
}

bool deleteObject(opf::object* o) { return opf::framework::instance().delete_object(o); }

// How the Object column names what a privilege is granted on: its path in
// the model, behind the schema of the table (a column's too) where the
// database qualifies such objects by schema; the model by its own name.
QString grantedOnText(const opf::object* on) {
    opf::object* root = on->model()->as_object();
    if (on == root) return text(opf::value_of<std::string>(*root, 1));
    std::string name = opf::object_full_path_name(on);
    const opf::object* qualified = on->type() == nbx::meta_type::column && on->owner() != nullptr ? on->owner() : on;
    std::string schema;
    if (nbx::NBXModel::objectTypeUsesSchema(on->model(), qualified->type()) &&
        nbx::NBXObject::dbOwner(qualified, schema))
        name = schema + "." + name;
    return text(name);
}

// The State of an object privilege as the translator shows it.
constexpr std::uint32_t kObjectPrivilegeType = nbx::meta_type::object_privilege;

}  // namespace

CPPUserPrivs::CPPUserPrivs(CnubixPropSheet* sheet) : CnubixPropPage(sheet, 1797, "Privileges") {}

CPPUserPrivs::~CPPUserPrivs() { stopObservingGrants(); }

bool CPPUserPrivs::accepts(const opf::object* o) const { return nbx::NBXGrants::isUserOrRole(o); }

std::span<const FormControl> CPPUserPrivs::formTemplate() const { return kPrivilegesForm; }

bool CPPUserPrivs::mySql() const { return databaseFamily(dbmsType()) == DatabaseFamily::mySql; }

bool CPPUserPrivs::hasRoleDefaults() const {
    return databaseFamily(dbmsType()) == DatabaseFamily::oracle && nbx::NBXGrants::isUser(firstObject());
}

void CPPUserPrivs::bindControls() {
    CnubixPropPage::bindControls();
    const auto gridIn = [this](int groupId, const char* name) {
        auto* group = qobject_cast<QGroupBox*>(control(groupId));
        auto* grid = new PrivilegeGrid(group);
        grid->setObjectName(name);
        group->setFlat(true);
        group->layout()->setContentsMargins(0, 0, 0, 0);
        group->layout()->addWidget(grid);
        return grid;
    };
    system_ = gridIn(kSystemGrid, "systemPrivileges");
    object_ = gridIn(kObjectGrid, "objectPrivileges");
    roles_ = gridIn(kRolesGrid, "rolePrivileges");
    system_->setHeaders({QString(), "System Privileges", "With Admin"});
    const bool sqlServer = databaseFamily(dbmsType()) == DatabaseFamily::sqlServer;
    object_->setHeaders({"Type", "Object", "Privilege", sqlServer ? "State" : "With Grant"});
    QStringList roleHeaders{QString(), mySql() ? "Proxy for Users" : "Member In Roles",
                            mySql() ? "With Grant" : "With Admin"};
    if (hasRoleDefaults()) roleHeaders << "Default";
    roles_->setHeaders(roleHeaders);
    for (PrivilegeGrid* grid : {system_, roles_}) {
        grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
        grid->setColumnWidth(0, 20);
        grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    }
    // The check columns keep their width; the name stretches.
    system_->setColumnWidth(sysAdmin, 70);
    for (int column = roleAdmin; column < roles_->columnCount(); ++column) roles_->setColumnWidth(column, 70);
    object_->setColumnWidth(objType, 80);
    object_->horizontalHeader()->setSectionResizeMode(objObject, QHeaderView::Stretch);
    object_->setColumnWidth(objPrivilege, 120);
    connect(system_, &QTableWidget::cellClicked, this, &CPPUserPrivs::systemClicked);
    connect(object_, &QTableWidget::cellClicked, this, &CPPUserPrivs::objectClicked);
    connect(roles_, &QTableWidget::cellClicked, this, &CPPUserPrivs::rolesClicked);
    if (auto* button = qobject_cast<QPushButton*>(control(kNew))) connect(button, &QPushButton::clicked, this, &CPPUserPrivs::onNew);
    if (auto* button = qobject_cast<QPushButton*>(control(kDelete)))
        connect(button, &QPushButton::clicked, this, &CPPUserPrivs::onDelete);
}

bool CPPUserPrivs::applyControl(int controlId) {
    if (controlId == kOnlySystem) {
        fillSystemPrivileges();
        return true;
    }
    if (controlId == kOnlyRoles) {
        fillRoles();
        return true;
    }
    return CnubixPropPage::applyControl(controlId);
}

void CPPUserPrivs::refresh(std::uint32_t propertyId) {
    if (firstObject() == nullptr || !isInitialized()) return;
    if (propertyId == 0) {
        observeGrants();
        fillSystemPrivileges();
        fillObjectPrivileges();
        fillRoles();
    }
    CnubixPropPage::refresh(propertyId);
    enableControls();
}

void CPPUserPrivs::enableControls() {
    if (!isInitialized()) return;
    const bool system = !nbx::NBXDatabase::sysPrivs(dbmsType()).empty();
    for (int id : {kSystemGrid, kOnlySystem})
        if (QWidget* w = control(id)) w->setVisible(system);
}

// --- observing the grants ---------------------------------------------------------------

void CPPUserPrivs::observeGrants() {
    stopObservingGrants();
    opf::object* first = firstObject();
    if (first == nullptr) return;
    observedModel_ = first->model();
    for (std::uint32_t type : {nbx::meta_type::system_privilege, nbx::meta_type::object_privilege,
                               nbx::meta_type::role_privilege})
        for (opf::object* grant : nbx::NBXGrants::grantsOf(first, type))
            if (!grant->is_attached(this) && grant->attach(this)) observed_.insert(grant);
}

void CPPUserPrivs::stopObservingGrants() {
    // The grants of a model that was closed went with it.
    const std::vector<opf::model*> open = opf::framework::instance().models();
    if (std::find(open.begin(), open.end(), observedModel_) == open.end()) observed_.clear();
    for (opf::object* grant : observed_)
        if (grant->is_attached(this) && !grant->detach(this)) {
            // Not observed any more.
        }
    observed_.clear();
}

void CPPUserPrivs::refillFor(std::uint32_t grantType) {
    if (!isInitialized()) return;
    if (grantType == nbx::meta_type::system_privilege) fillSystemPrivileges();
    if (grantType == nbx::meta_type::object_privilege) fillObjectPrivileges();
    if (grantType == nbx::meta_type::role_privilege) fillRoles();
}

bool CPPUserPrivs::notify(opf::subject& sender, const opf::message& msg) {
    opf::object* first = firstObject();
    opf::object* o = msg.object();
    if (first == nullptr || o == nullptr) return CnubixPropPage::notify(sender, msg);
    const std::uint32_t kind = msg.kind();
    if (o != first && isGrantType(o->type()) && observed_.count(o) != 0) {
        if ((kind == opf::message_kind::property_set || kind == opf::message_kind::property_delete) && !busy_)
            refillFor(o->type());
        return true;
    }
    if (o == first && (kind == opf::message_kind::child_add || kind == opf::message_kind::child_remove)) {
        opf::object* child = childOf(msg);
        if (child != nullptr && isGrantType(child->type())) {
            const bool observed = observed_.count(child) != 0;
            if (kind == opf::message_kind::child_add && !observed) {
                if (!child->is_attached(this) && child->attach(this)) observed_.insert(child);
            } else if (kind == opf::message_kind::child_remove && observed) {
                observed_.erase(child);
                if (child->is_attached(this) && !child->detach(this)) {
                    // Not observed any more.
                }
            }
            if (!busy_) refillFor(child->type());
            return true;
        }
    }
    return CnubixPropPage::notify(sender, msg);
}

// --- system privileges --------------------------------------------------------------------

void CPPUserPrivs::addSystemRow(int kind, opf::object* privilege, bool allRow, bool allAdmin) {
    const int row = system_->rowCount();
    system_->insertRow(row);
    system_->setCheck(row, sysCheck, privilege != nullptr || allRow, true);
    system_->setNumber(row, sysCheck, kind);
    system_->setObject(row, sysCheck, privilege);
    system_->setText(row, sysName, text(nbx::NBXGrants::sysPrivKeyword(kind)),
                     text(nbx::NBXGrants::sysPrivDescription(kind)));
    const bool admin = allRow ? allAdmin : privilege != nullptr && opf::value_of<bool>(*privilege, kWithAdmin);
    system_->setCheck(row, sysAdmin, admin, privilege != nullptr || allRow);
}

void CPPUserPrivs::fillSystemPrivileges() {
    opf::object* first = firstObject();
    if (system_ == nullptr || first == nullptr) return;
    system_->setUpdatesEnabled(false);
    system_->clearRows(0);
    const std::vector<opf::object*> granted = nbx::NBXGrants::grantsOf(first, nbx::meta_type::system_privilege);
    auto* onlyBox = qobject_cast<QCheckBox*>(control(kOnlySystem));
    const bool only = onlyBox != nullptr && onlyBox->isChecked();
    const bool all = nbx::NBXGrants::isAllSysPrivs(first, granted);
    if (all && collapse_) {
        addSystemRow(kAllPrivileges, nullptr, true, nbx::NBXGrants::isAllSysPrivsWithAdmin(first, granted));
        for (std::uint32_t kind : nbx::NBXDatabase::nonAllPrivsSysPrivs(dbmsType())) {
            if (kind == 0) continue;
            opf::object* privilege = nbx::NBXGrants::findSysPriv(granted, static_cast<int>(kind));
            if (!only || privilege != nullptr) addSystemRow(static_cast<int>(kind), privilege, false, false);
        }
    } else if (only) {
        for (opf::object* privilege : granted)
            addSystemRow(nbx::NBXGrants::sysPrivKind(privilege), privilege, false, false);
    } else {
        for (std::uint32_t kind : nbx::NBXDatabase::sysPrivs(dbmsType()))
            if (kind != 0)
                addSystemRow(static_cast<int>(kind), nbx::NBXGrants::findSysPriv(granted, static_cast<int>(kind)),
                             false, false);
    }
    system_->setUpdatesEnabled(true);
    collapse_ = true;
}

bool CPPUserPrivs::grantSystemPrivilege(int kind) {
    opf::object* first = firstObject();
    if (first == nullptr) return false;
    busy_ = true;
    bool ok = false;
    if (kind == kAllPrivileges) {
        ok = nbx::NBXGrants::grantAllSysPrivs(first);
        if (!ok) reportRefusal("The model refused to grant ALL PRIVILEGES.");
    } else {
        ok = inTransaction(first, "Add System Privilege", "The model refused to grant the system privilege.", [&] {
            return createGrant(first, nbx::meta_type::system_privilege, kSysPrivKind, opf::int_property(kind)) !=
                   nullptr;
        });
    }
    busy_ = false;
    fillSystemPrivileges();
    return ok;
}

bool CPPUserPrivs::revokeSystemPrivilege(int kind) {
    opf::object* first = firstObject();
    if (first == nullptr) return false;
    if (kind == kAllPrivileges) {
        // The model keeps every privilege: the list shows them one by one,
        // to be revoked singly.
        collapse_ = false;
        fillSystemPrivileges();
        return true;
    }
    opf::object* privilege = nbx::NBXGrants::sysPriv(first, kind);
    if (privilege == nullptr) return true;
    busy_ = true;
    const bool ok = inTransaction(first, "Remove System Privilege", "The model refused to revoke the system privilege.",
                                  [&] { return deleteObject(privilege); });
    busy_ = false;
    fillSystemPrivileges();
    return ok;
}

void CPPUserPrivs::systemClicked(int row, int column) {
    opf::object* first = firstObject();
    if (first == nullptr || row < 0) return;
    const int kind = system_->numberAt(row, sysCheck);
    opf::object* privilege = system_->objectAt(row, sysCheck);
    if (column == sysCheck) {
        if (system_->isChecked(row, sysCheck))
            revokeSystemPrivilege(kind);
        else
            grantSystemPrivilege(kind);
        return;
    }
    if (column != sysAdmin) return;
    const bool withAdmin = !system_->isChecked(row, sysAdmin);
    busy_ = true;
    if (privilege != nullptr) {
        inTransaction(first, "Set System Privilege With Admin", "The model refused to change With Admin.",
                      [&] { return privilege->set_property(kWithAdmin, opf::bool_property(withAdmin)); });
    } else if (kind == kAllPrivileges && system_->isChecked(row, sysCheck)) {
        if (!nbx::NBXGrants::setAllSysPrivsWithAdmin(first, withAdmin))
            reportRefusal("The model refused to change With Admin.");
    }
    busy_ = false;
    fillSystemPrivileges();
}

// --- object privileges ----------------------------------------------------------------------

bool CPPUserPrivs::objectPrivilegeLess(const opf::object* a, const opf::object* b, std::uint32_t) {
    const opf::object* onA = nbx::NBXGrants::objPrivTarget(a);
    const opf::object* onB = nbx::NBXGrants::objPrivTarget(b);
    if (onA == nullptr) return onB != nullptr;
    if (onB == nullptr) return false;
    if (onA == onB)
        return compareNoCase(nbx::NBXGrants::objPrivKeyword(nbx::NBXGrants::objPrivKind(a)),
                             nbx::NBXGrants::objPrivKeyword(nbx::NBXGrants::objPrivKind(b))) < 0;
    const std::string typeA = opf::object_type_as_string(onA);
    const std::string typeB = opf::object_type_as_string(onB);
    if (typeA == typeB)
        return compareNoCase(opf::value_of<std::string>(*onA, 1), opf::value_of<std::string>(*onB, 1)) < 0;
    return compareNoCase(typeA, typeB) < 0;
}

void CPPUserPrivs::addObjectRow(opf::object* privilege, bool allRow) {
    const int row = object_->rowCount();
    object_->insertRow(row);
    opf::object* on = nbx::NBXGrants::objPrivTarget(privilege);
    const int kind = allRow ? kAllPrivileges : nbx::NBXGrants::objPrivKind(privilege);
    object_->setObject(row, objType, privilege);
    object_->setNumber(row, objPrivilege, kind);
    auto* choice = new QComboBox;
    choice->addItem("ALL PRIVILEGES", kAllPrivileges);
    if (on != nullptr) {
        opf::object* root = on->model()->as_object();
        const bool global = on == root && mySql();
        const QString type = global ? QString("Global")
                                    : text(nbx::NBXModel::metaNameObj(on->model(), on->type(), 0));
        const QString name = global ? QString() : grantedOnText(on);
        object_->setText(row, objType, type, type);
        object_->setText(row, objObject, name, name + " - click to change");
        object_->setObject(row, objObject, on);
        for (const auto& offered : nbx::NBXDatabase::objPrivs(dbmsType(), on->type()))
            choice->addItem(QString::fromUtf8(offered.keyword.data(), static_cast<qsizetype>(offered.keyword.size())),
                            static_cast<int>(offered.kind));
    }
    if (kind != 0 && choice->findData(kind) < 0)
        choice->addItem(text(nbx::NBXGrants::objPrivKeyword(kind)), kind);
    choice->setCurrentIndex(kind != 0 ? choice->findData(kind) : -1);
    choice->setToolTip(text(nbx::NBXGrants::objPrivDescription(kind)).toHtmlEscaped());
    object_->setText(row, objPrivilege, QString(), QString());
    object_->setCellWidget(row, objPrivilege, choice);
    connect(choice, &QComboBox::activated, this, [this, privilege, choice](int index) {
        const int chosen = choice->itemData(index).toInt();
        choosePrivilege(object_->rowOfObject(objType, privilege), chosen);
    });
    const std::int16_t state = opf::value_of<std::int16_t>(*privilege, kObjPrivState);
    if (databaseFamily(dbmsType()) == DatabaseFamily::sqlServer) {
        // The State texts in the translator's order, each with its value.
        const nbx::NBXPropertyTranslator& translator = nbx::NBXPropertyTranslator::instance();
        auto* states = new QComboBox;
        for (const std::string& choice : translator.choices(kObjectPrivilegeType, kObjPrivState, dbmsType())) {
            std::int16_t value = 0;
            if (translator.getShortKeyValue(kObjectPrivilegeType, kObjPrivState, choice, value, dbmsType()))
                states->addItem(text(choice), static_cast<int>(value));
        }
        states->setCurrentIndex(states->findData(static_cast<int>(state)));
        object_->setCellWidget(row, objGrant, states);
        connect(states, &QComboBox::activated, this, [this, privilege, states](int index) {
            opf::object* first = firstObject();
            const int row = object_->rowOfObject(objType, privilege);
            if (first == nullptr || row < 0) return;
            const auto value = static_cast<std::int16_t>(states->itemData(index).toInt());
            opf::object* on = nbx::NBXGrants::objPrivTarget(privilege);
            busy_ = true;
            if (object_->numberAt(row, objPrivilege) == kAllPrivileges && on != nullptr)
                inTransaction(first, "Set Object Privilege State", "The model refused to change the State.",
                              [&] { return nbx::NBXGrants::setAllObjPrivsState(first, on, value); });
            else
                inTransaction(first, "Change State", "The model refused to change the State.",
                              [&] { return privilege->set_property(kObjPrivState, opf::short_property(value)); });
            busy_ = false;
            fillObjectPrivileges();
        });
    } else {
        object_->setCheck(row, objGrant, state == 1, true);
    }
}

void CPPUserPrivs::fillObjectPrivileges() {
    opf::object* first = firstObject();
    if (object_ == nullptr || first == nullptr) return;
    object_->setUpdatesEnabled(false);
    object_->clearRows(0);
    std::vector<opf::object*> granted = nbx::NBXGrants::grantsOf(first, nbx::meta_type::object_privilege);
    const std::uint32_t db = dbmsType();
    std::stable_sort(granted.begin(), granted.end(),
                     [db](const opf::object* a, const opf::object* b) { return objectPrivilegeLess(a, b, db); });
    // Whether the user holds everything on an object is asked of the
    // privileges on that object only: the fill stays linear in the grants.
    std::unordered_map<const opf::object*, std::vector<opf::object*>> byObject;
    for (opf::object* privilege : granted)
        if (const opf::object* on = nbx::NBXGrants::objPrivTarget(privilege)) byObject[on].push_back(privilege);
    std::unordered_set<const opf::object*> seen;
    std::unordered_set<const opf::object*> whole;
    for (opf::object* privilege : granted) {
        const opf::object* on = nbx::NBXGrants::objPrivTarget(privilege);
        bool allRow = false;
        if (on != nullptr && nbx::NBXGrants::objPrivKind(privilege) != 0) {
            if (whole.count(on) != 0) continue;
            if (seen.insert(on).second && on != expanded_ && nbx::NBXGrants::isAllObjPrivs(first, byObject[on], on)) {
                whole.insert(on);
                allRow = true;
            }
        }
        addObjectRow(privilege, allRow);
    }
    object_->setUpdatesEnabled(true);
    expanded_ = nullptr;
}

bool CPPUserPrivs::addObjectPrivileges(const std::vector<opf::object*>& targets) {
    opf::object* first = firstObject();
    if (first == nullptr || targets.empty()) return false;
    busy_ = true;
    std::vector<opf::object*> added;
    const bool ok = inTransaction(first, "Add Object Privilege", "The model refused to add the object privileges.", [&] {
        for (opf::object* target : targets) {
            opf::object* privilege =
                createGrant(first, nbx::meta_type::object_privilege, kObjPrivObject, opf::reference_property(target));
            if (privilege == nullptr) return false;
            added.push_back(privilege);
        }
        return true;
    });
    busy_ = false;
    if (!ok) {
        // Rolled back: the grid shows what the model kept.
        fillObjectPrivileges();
        return false;
    }
    // The new privileges wait at the end of the grid for their kind; the
    // next fill puts them in their sorted place.
    for (opf::object* privilege : added) addObjectRow(privilege, false);
    return true;
}

bool CPPUserPrivs::removeObjectPrivileges(const std::vector<int>& rows) {
    opf::object* first = firstObject();
    if (first == nullptr) return false;
    std::vector<opf::object*> doomed;
    const auto take = [&doomed](opf::object* privilege) {
        if (std::find(doomed.begin(), doomed.end(), privilege) == doomed.end()) doomed.push_back(privilege);
    };
    for (int row : rows) {
        opf::object* privilege = object_->objectAt(row, objType);
        if (privilege == nullptr) continue;
        if (object_->numberAt(row, objPrivilege) == kAllPrivileges) {
            // The row stands for every privilege held on its object.
            const opf::object* on = object_->objectAt(row, objObject);
            if (on == nullptr) continue;
            for (opf::object* each : nbx::NBXGrants::objPrivsOn(first, on)) take(each);
        } else {
            take(privilege);
        }
    }
    if (doomed.empty()) return true;
    busy_ = true;
    const bool ok =
        inTransaction(first, "Remove Object Privilege", "The model refused to remove the object privileges.", [&] {
            for (opf::object* privilege : doomed)
                if (!deleteObject(privilege)) return false;
            return true;
        });
    busy_ = false;
    fillObjectPrivileges();
    return ok;
}

bool CPPUserPrivs::choosePrivilege(int row, int kind) {
    opf::object* first = firstObject();
    if (first == nullptr || row < 0) return false;
    opf::object* privilege = object_->objectAt(row, objType);
    if (privilege == nullptr) return false;
    opf::object* on = nbx::NBXGrants::objPrivTarget(privilege);
    bool ok = true;
    if (on != nullptr && kind == kAllPrivileges) {
        busy_ = true;
        ok = nbx::NBXGrants::grantAllObjPrivs(first, on);
        busy_ = false;
        if (!ok) reportRefusal("The model refused to grant ALL PRIVILEGES.");
    } else if (nbx::NBXGrants::objPrivKind(privilege) == kind) {
        return true;
    } else if (on != nullptr && object_->numberAt(row, objPrivilege) == kAllPrivileges) {
        // A single privilege chosen on an ALL PRIVILEGES row: the model keeps
        // them all, and the grid lists them one per row.
        expanded_ = on;
    } else {
        busy_ = true;
        ok = inTransaction(first, "Change Privilege Type", "The model refused the privilege.",
                           [&] { return privilege->set_property(kObjPrivKind, opf::int_property(kind)); });
        busy_ = false;
    }
    fillObjectPrivileges();
    return ok;
}

void CPPUserPrivs::objectClicked(int row, int column) {
    opf::object* first = firstObject();
    if (first == nullptr || row < 0) return;
    opf::object* privilege = object_->objectAt(row, objType);
    if (privilege == nullptr) return;
    opf::object* on = nbx::NBXGrants::objPrivTarget(privilege);
    if (column == objObject) {
        const std::vector<opf::object*> picked = pickPrivilegeTargets(first, on, this);
        if (picked.empty()) return;
        busy_ = true;
        inTransaction(first, "Set Object Privilege On Object", "The model refused the object.", [&] {
            return privilege->set_property(kObjPrivObject, opf::reference_property(picked.front()));
        });
        busy_ = false;
        fillObjectPrivileges();
        return;
    }
    if (column != objGrant || databaseFamily(dbmsType()) == DatabaseFamily::sqlServer) return;
    const std::int16_t state = object_->isChecked(row, objGrant) ? 0 : 1;
    busy_ = true;
    inTransaction(first, "Set Object Privilege With Grant", "The model refused to change With Grant.", [&] {
        if (object_->numberAt(row, objPrivilege) == kAllPrivileges && on != nullptr)
            return nbx::NBXGrants::setAllObjPrivsState(first, on, state);
        return privilege->set_property(kObjPrivState, opf::short_property(state));
    });
    busy_ = false;
    fillObjectPrivileges();
}

void CPPUserPrivs::onNew() {
    opf::object* first = firstObject();
    if (first == nullptr) return;
    const std::vector<opf::object*> picked = pickPrivilegeTargets(first, nullptr, this);
    if (!picked.empty()) addObjectPrivileges(picked);
}

void CPPUserPrivs::onDelete() {
    std::vector<int> rows;
    for (const QModelIndex& index : object_->selectionModel()->selectedRows()) rows.push_back(index.row());
    if (rows.empty() && object_->currentRow() >= 0) rows.push_back(object_->currentRow());
    std::sort(rows.begin(), rows.end());
    removeObjectPrivileges(rows);
}

// --- roles ------------------------------------------------------------------------------------

void CPPUserPrivs::addRoleRow(opf::object* role, opf::object* privilege) {
    const int row = roles_->rowCount();
    roles_->insertRow(row);
    std::string name = opf::value_of<std::string>(*role, 1);
    if (mySql()) name += "@" + opf::value_of<std::string>(*role, kHost);
    roles_->setText(row, roleName, text(name), text(name));
    roles_->setObject(row, roleName, role);
    roles_->setObject(row, roleCheck, privilege);
    roles_->setCheck(row, roleCheck, privilege != nullptr, true);
    roles_->setCheck(row, roleAdmin, privilege != nullptr && opf::value_of<bool>(*privilege, kWithAdmin),
                     privilege != nullptr);
    if (hasRoleDefaults())
        roles_->setCheck(row, roleDefault, privilege != nullptr && opf::value_of<bool>(*privilege, kAsDefault),
                         privilege != nullptr);
}

void CPPUserPrivs::fillRoles() {
    opf::object* first = firstObject();
    if (roles_ == nullptr || first == nullptr) return;
    roles_->setUpdatesEnabled(false);
    roles_->clearRows(0);
    const std::vector<opf::object*> granted = nbx::NBXGrants::grantsOf(first, nbx::meta_type::role_privilege);
    auto* onlyBox = qobject_cast<QCheckBox*>(control(kOnlyRoles));
    if (onlyBox != nullptr && onlyBox->isChecked()) {
        for (opf::object* privilege : granted)
            if (opf::object* role = nbx::NBXGrants::rolePrivRole(privilege)) addRoleRow(role, privilege);
    } else {
        std::vector<opf::object*> candidates;
        opf::children_by_type(first->model()->as_object(), candidates,
                              mySql() ? nbx::meta_type::user : nbx::meta_type::role);
        std::stable_sort(candidates.begin(), candidates.end(), [](const opf::object* a, const opf::object* b) {
            return compareNoCase(opf::value_of<std::string>(*a, 1), opf::value_of<std::string>(*b, 1)) < 0;
        });
        // One look-up per role, not a search of the grants per role.
        std::unordered_map<const opf::object*, opf::object*> byRole;
        for (opf::object* privilege : granted)
            if (const opf::object* role = nbx::NBXGrants::rolePrivRole(privilege)) byRole.emplace(role, privilege);
        for (opf::object* role : candidates) {
            if (!nbx::NBXGrants::canGrantRole(first, role)) continue;
            const auto found = byRole.find(role);
            addRoleRow(role, found != byRole.end() ? found->second : nullptr);
        }
    }
    roles_->setUpdatesEnabled(true);
}

void CPPUserPrivs::rolesClicked(int row, int column) {
    opf::object* first = firstObject();
    if (first == nullptr || row < 0) return;
    opf::object* privilege = roles_->objectAt(row, roleCheck);
    opf::object* role = roles_->objectAt(row, roleName);
    busy_ = true;
    if (column == roleCheck) {
        if (privilege != nullptr)
            inTransaction(first, "Remove Role Privilege", "The model refused to revoke the role.",
                          [&] { return deleteObject(privilege); });
        else if (role != nullptr)
            inTransaction(first, "Add Role Privilege", "The model refused to grant the role.", [&] {
                return createGrant(first, nbx::meta_type::role_privilege, kRolePrivRole,
                                   opf::reference_property(role)) != nullptr;
            });
    } else if (column == roleAdmin && privilege != nullptr) {
        const bool value = !roles_->isChecked(row, roleAdmin);
        inTransaction(first, "Set Role With Admin Option", "The model refused to change the option.",
                      [&] { return privilege->set_property(kWithAdmin, opf::bool_property(value)); });
    } else if (column == roleDefault && privilege != nullptr && hasRoleDefaults()) {
        const bool value = !roles_->isChecked(row, roleDefault);
        inTransaction(first, "Set Role Is Default", "The model refused to change Default.",
                      [&] { return privilege->set_property(kAsDefault, opf::bool_property(value)); });
    }
    busy_ = false;
    fillRoles();
}

}  // namespace qm::pages
