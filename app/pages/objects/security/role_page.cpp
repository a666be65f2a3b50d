#include "role_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <algorithm>
#include <array>
#include <functional>
#include <limits>

#include "framework/binding/combo_functions.h"
#include "framework/binding/hyperlink.h"
#include "framework/page_ids.h"
#include "grant_edits.h"
#include "nbx/grants.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/selection.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/transaction_object.h"

namespace qm::pages {
namespace {

constexpr std::uint32_t kAuthorizationType = 1290;
constexpr std::uint32_t kConnectionLimit = 1316;
constexpr std::uint32_t kRequireNone = 1329;
constexpr int kIdentified = 2244;
constexpr int kTemplateCombo = 1877;
constexpr int kTemplateLink = 1317;
constexpr int kConnectionLimitEdit = 2257;

// The text edits and the property each edits; a secret is shown masked.
struct TextRow {
    int control;
    std::uint32_t property;
    bool secret;
};
constexpr std::array kTexts = {
    TextRow{2243, 1297, true},  TextRow{2248, 1301, false}, TextRow{2249, 1302, false}, TextRow{2253, 1308, false},
    TextRow{2256, 1306, false}, TextRow{2259, 1321, false}, TextRow{2261, 1327, false}, TextRow{2263, 1328, true},
    TextRow{2265, 1332, false}, TextRow{2266, 1333, false}, TextRow{2267, 1334, false}, TextRow{1588, 1317, true},
    TextRow{1589, 1319, false},
};

struct CheckRow {
    int control;
    std::uint32_t property;
};
constexpr std::array kChecks = {
    CheckRow{1603, 1311}, CheckRow{1604, 1312}, CheckRow{1605, 1313}, CheckRow{1606, 1314}, CheckRow{1607, 1315},
    CheckRow{1608, 1318}, CheckRow{1609, 1329}, CheckRow{1610, 1330}, CheckRow{1611, 1331},
};

// The radio buttons of the authentication and the Authorization Type each sets.
struct RadioRow {
    int control;
    std::int16_t value;
};
constexpr std::array kRadios = {RadioRow{2178, 1}, RadioRow{2177, 2}, RadioRow{2179, 3},
                                RadioRow{2180, 4}, RadioRow{2252, 5}, RadioRow{2260, 6}};
// The control shown beside each Authorization Type.
constexpr std::array kAuthorizationControls = {std::pair{2243, 1}, std::pair{2050, 2}, std::pair{2248, 3},
                                               std::pair{2249, 4}, std::pair{2253, 5}, std::pair{2261, 6},
                                               std::pair{2263, 6}};

// The reference combos. Those with a transaction of their own set the first
// edited object only; the others set all of them.
struct ComboRow {
    int control;
    std::uint32_t property;
    std::array<std::uint32_t, 2> types;  // 0: none
    const char* transaction;
    bool firstOnly;
    int link;  // the hyperlink label that shows the chosen object and makes a new one; 0: none
};
constexpr std::array kCombos = {
    ComboRow{1594, 131, {37, 0}, "Set User Default Tablespace", true, 1593},
    ComboRow{1879, 1303, {37, 344}, "Set User Temporary Tablespace", true, 1319},
    ComboRow{2255, 1305, {nbx::meta_type::schema, 0}, "Set User Default Schema", true, 2254},
    ComboRow{1880, 1375, {345, 0}, "Set User Profile", false, 2250},
    ComboRow{1905, 928, {nbx::meta_type::user, nbx::meta_type::role}, "Set Role Owner", false, 1318},
    ComboRow{2050, 1291, {nbx::meta_type::package, 0}, nullptr, false, 0},
};

// The MySQL account limits (edits of digits only).
constexpr std::array kLimits = {CheckRow{1590, 1322}, CheckRow{1591, 1323}, CheckRow{1592, 1324},
                                CheckRow{1593, 1325}};
constexpr int kMySqlUserTemplate = 1801;
constexpr int kPackageCombo = 2050;
constexpr std::uint32_t kAuthorizationPackage = 1291;

template <class Row, std::size_t N>
const Row* rowOf(const std::array<Row, N>& rows, int control) {
    for (const Row& row : rows)
        if (row.control == control) return &row;
    return nullptr;
}

std::string propertyLabel(const opf::object* o, std::uint32_t propertyId) {
    return opf::property_name(o->type(), propertyId, o->model());
}

// Runs `before` as a press of the mouse or of a key reaches the combo,
// ahead of the list it may drop down.
class BeforeDropDown : public QObject {
public:
    BeforeDropDown(QWidget& combo, std::function<void()> before) : QObject(&combo), before_(std::move(before)) {
        combo.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress) before_();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> before_;
};

}  // namespace

CPPRole::CPPRole(CnubixPropSheet* sheet, int templateId)
    : CnubixPropPage(sheet, templateId, roleFormCaption(templateId)) {}

bool CPPRole::accepts(const opf::object* o) const { return nbx::NBXGrants::isUserOrRole(o); }

std::span<const widgets::FormControl> CPPRole::formTemplate() const { return roleForm(templateId()); }

std::uint32_t CPPRole::propertyOf(int controlId) {
    if (const TextRow* text = rowOf(kTexts, controlId)) return text->property;
    if (const CheckRow* check = rowOf(kChecks, controlId)) return check->property;
    if (const ComboRow* combo = rowOf(kCombos, controlId)) return combo->property;
    if (controlId == kConnectionLimitEdit) return kConnectionLimit;
    return 0;
}

bool CPPRole::isSecret(int controlId) {
    const TextRow* text = rowOf(kTexts, controlId);
    return text != nullptr && text->secret;
}

std::uint32_t CPPRole::propertyOfControl(int controlId) const {
    if (templateId() == kMySqlUserTemplate)
        if (const CheckRow* limit = rowOf(kLimits, controlId)) return limit->property;
    if (const std::uint32_t property = propertyOf(controlId)) return property;
    return CnubixPropPage::propertyOfControl(controlId);
}

bool CPPRole::showsProperty(std::uint32_t propertyId) const {
    switch (propertyId) {
    case 131:
    case 928:
    case 1290:
    case 1291:
    case 1297:
    case 1301:
    case 1302:
    case 1303:
    case 1375: return true;
    default: break;
    }
    if ((propertyId >= 1305 && propertyId <= 1308) || (propertyId >= 1311 && propertyId <= 1319) ||
        (propertyId >= 1321 && propertyId <= 1325) || (propertyId >= 1327 && propertyId <= 1334))
        return true;
    return CnubixPropPage::showsProperty(propertyId);
}

void CPPRole::bindControls() {
    CnubixPropPage::bindControls();
    if (auto* name = qobject_cast<QLineEdit*>(control(control::name)); name != nullptr && firstObject() != nullptr)
        if (const int most = nbx::NBXModel::maxNameLen(firstObject()->model(), nbx::meta_type::role); most > 0)
            name->setMaxLength(most);
    for (const TextRow& row : kTexts)
        if (auto* edit = qobject_cast<QLineEdit*>(control(row.control)); edit != nullptr && row.secret) {
            // Masked: the field neither shows nor copies what it holds.
            edit->setEchoMode(QLineEdit::Password);
            edit->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
        }
    if (templateId() == kMySqlUserTemplate)
        for (const CheckRow& row : kLimits)
            if (auto* edit = qobject_cast<QLineEdit*>(control(row.control)))
                edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), edit));
    for (const RadioRow& row : kRadios)
        if (auto* radio = qobject_cast<QRadioButton*>(control(row.control)))
            connect(radio, &QRadioButton::clicked, this, [this, value = row.value] {
                if (isRefreshing()) return;
                setShortOnAll(kAuthorizationType, value);
                refresh(0);
            });
    for (const ComboRow& row : kCombos)
        if (auto* combo = qobject_cast<QComboBox*>(control(row.control)))
            connect(combo, &QComboBox::activated, this, [this, id = row.control] { applyCombo(id); });
    if (auto* combo = qobject_cast<QComboBox*>(control(kTemplateCombo)))
        connect(combo, &QComboBox::activated, this, [this] { applyCombo(kTemplateCombo); });
    // Each link shows the chosen object; Ctrl+click makes a new one for the
    // edited objects (a template link: one they inherit from).
    for (const ComboRow& row : kCombos)
        if (CnubixHyperlink* link = row.link != 0 ? CnubixHyperlink::attachTo(control(row.link)) : nullptr) {
            link->propertyId = row.property;
            link->createType = row.types.front();
        }
    if (CnubixHyperlink* link = CnubixHyperlink::attachTo(control(kTemplateLink))) {
        link->inheritMode = true;
        link->createType = nbx::NBXGrants::isUser(firstObject()) ? nbx::meta_type::user_template
                                                                   : nbx::meta_type::role_template;
    }
    // The package list is filled when it is first dropped down: until then
    // it holds only the package the objects share.
    if (QWidget* packages = control(kPackageCombo))
        new BeforeDropDown(*packages, [this] {
            if (!packagesFilled_) fillPackages();
        });
    fillCombos();
}

std::vector<opf::object*> CPPRole::listedObjects(int controlId) const {
    std::vector<opf::object*> listed;
    const ComboRow* row = rowOf(kCombos, controlId);
    const opf::object* first = firstObject();
    if (row == nullptr || first == nullptr) return listed;
    const opf::object* root = first->model()->as_object();
    for (std::uint32_t type : row->types) {
        if (type == 0) continue;
        std::vector<opf::object*> ofType;
        opf::children_by_type(root, ofType, type);
        for (opf::object* o : ofType)
            if (o != first) listed.push_back(o);  // a role is never its own owner
    }
    return listed;
}

void CPPRole::fillPackages() {
    auto* combo = qobject_cast<QComboBox*>(control(kPackageCombo));
    if (combo == nullptr || firstObject() == nullptr) return;
    packagesFilled_ = true;
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    fillComboObjects(*combo, listedObjects(kPackageCombo), false, true, false);
    showCombo(kPackageCombo, kAuthorizationPackage);
    setRefreshing(wasRefreshing);
}

void CPPRole::showPackage() {
    auto* combo = qobject_cast<QComboBox*>(control(kPackageCombo));
    if (combo == nullptr) return;
    if (packagesFilled_) {
        showCombo(kPackageCombo, kAuthorizationPackage);
        return;
    }
    bool differs = false;
    opf::object* shared = nbx::NBXObjects::referenceProp(objects(), kAuthorizationPackage, &differs);
    fillComboObjects(*combo, differs || shared == nullptr ? std::vector<opf::object*>{} : std::vector{shared}, false,
                     true, false);
    selectComboObject(*combo, differs ? nullptr : shared);
}

void CPPRole::fillCombos() {
    const opf::object* first = firstObject();
    if (first == nullptr) return;
    const opf::object* root = first->model()->as_object();
    for (const ComboRow& row : kCombos) {
        auto* combo = qobject_cast<QComboBox*>(control(row.control));
        if (combo == nullptr || (row.control == kPackageCombo && !packagesFilled_)) continue;
        fillComboObjects(*combo, listedObjects(row.control), false, true, false);
    }
    if (auto* combo = qobject_cast<QComboBox*>(control(kTemplateCombo)))
        fillObjectComboOfTypes(*combo, root,
                               {nbx::NBXGrants::isUser(first) ? nbx::meta_type::user_template
                                                              : nbx::meta_type::role_template},
                               false, true, true);
}

std::int16_t CPPRole::commonAuthorization() const {
    bool differs = false;
    const std::int16_t value = nbx::NBXObjects::shortProp(objects(), kAuthorizationType, 0, differs);
    return differs ? std::int16_t{0} : value;
}

void CPPRole::showCombo(int controlId, std::uint32_t propertyId) {
    auto* combo = qobject_cast<QComboBox*>(control(controlId));
    if (combo == nullptr) return;
    bool differs = false;
    opf::object* value = nbx::NBXObjects::referenceProp(objects(), propertyId, &differs);
    selectComboObject(*combo, differs ? nullptr : value);
    if (const ComboRow* row = rowOf(kCombos, controlId); row != nullptr && row->link != 0)
        pointLink(row->link, differs ? nullptr : value);
}

void CPPRole::pointLink(int linkId, opf::object* target) {
    CnubixHyperlink* link = CnubixHyperlink::attachTo(control(linkId));
    if (link == nullptr || firstObject() == nullptr) return;
    link->objects = objects();
    link->createOwner = firstObject()->model()->as_object();
    link->setTargetObject(target);
}

void CPPRole::showTemplate() {
    auto* combo = qobject_cast<QComboBox*>(control(kTemplateCombo));
    if (combo == nullptr) return;
    bool differs = false;
    opf::object* domain = nbx::NBXObjects::domain(objects(), &differs);
    selectComboObject(*combo, differs ? nullptr : domain);
    pointLink(kTemplateLink, differs ? nullptr : domain);
}

void CPPRole::refresh(std::uint32_t p) {
    const opf::object* first = firstObject();
    if (first == nullptr || !isInitialized()) return;
    const bool wasRefreshing = isRefreshing();
    CnubixPropPage::refresh(p);
    setRefreshing(true);
    if ((p == 0 || p == property::name) && objects().size() > 1)
        if (auto* name = qobject_cast<QLineEdit*>(control(control::name)))
            name->setText(QString::fromStdString(opf::value_of<std::string>(*first, property::name)));
    if (p == 0) {
        fillCombos();
        showTemplate();
    }
    const std::int16_t authorization = commonAuthorization();
    if (p == 0 || p == kAuthorizationType)
        for (const RadioRow& row : kRadios)
            if (auto* radio = qobject_cast<QRadioButton*>(control(row.control))) {
                // Mixed or unset types check no button at all.
                radio->setAutoExclusive(false);
                radio->setChecked(row.value == authorization);
                radio->setAutoExclusive(true);
            }
    for (const TextRow& row : kTexts) {
        auto* edit = qobject_cast<QLineEdit*>(control(row.control));
        if (edit == nullptr || (p != 0 && p != row.property)) continue;
        bool differs = false;
        const std::string value = nbx::NBXObjects::stringProp(objects(), row.property, &differs);
        if (row.secret) {
            // "<multiple>" would only show as dots: a mixed secret is empty.
            edit->setPlaceholderText(differs ? QString(multipleText) : QString());
            edit->setText(differs ? QString() : QString::fromStdString(value));
        } else {
            showStringProp(row.control, row.property);
        }
    }
    for (const ComboRow& row : kCombos)
        if ((p == 0 || p == row.property) && row.control != kPackageCombo) showCombo(row.control, row.property);
    if (p == 0 || p == kAuthorizationPackage) showPackage();
    for (const CheckRow& row : kChecks)
        if (p == 0 || p == row.property) showBoolProp(row.control, row.property, false);
    if (auto* edit = qobject_cast<QLineEdit*>(control(kConnectionLimitEdit)); edit != nullptr &&
                                                                           (p == 0 || p == kConnectionLimit)) {
        std::string text;
        if (!first->get_property_as_string(kConnectionLimit, text)) text.clear();
        edit->setText(QString::fromStdString(text));
    }
    if (templateId() == kMySqlUserTemplate)
        for (const CheckRow& row : kLimits) {
            auto* edit = qobject_cast<QLineEdit*>(control(row.control));
            if (edit == nullptr || (p != 0 && p != row.property)) continue;
            const std::int64_t value = opf::value_of<opf::long_int>(*first, row.property).v;
            edit->setText(first->has_property(row.property) && value != 0 ? QString::number(value) : QString());
        }
    setRefreshing(wasRefreshing);
    enableControls();
}

void CPPRole::enableControls() {
    const opf::object* first = firstObject();
    if (first == nullptr || !isInitialized()) return;
    if (QWidget* name = control(control::name)) name->setEnabled(objects().size() == 1);
    if (QWidget* combo = control(kTemplateCombo))
        combo->setEnabled(nbx::NBXModel::defaultDomain(first->model(), first->type()) != first);
    if (control(kIdentified) != nullptr) {
        const std::int16_t authorization = commonAuthorization();
        for (const auto& [id, value] : kAuthorizationControls)
            if (QWidget* w = control(id)) w->setVisible(authorization == value);
        if (QWidget* label = control(2262)) label->setEnabled(authorization == 6);
    } else if (control(kConnectionLimitEdit) != nullptr) {
        // The rows the database does not allow take no room: those below move up.
        const auto allows = [this](std::uint32_t property) {
            return nbx::NBXObjects::allowsPropToBeSet(objects(), property, nullptr);
        };
        for (int id : {2257, 2258}) control(id)->setVisible(allows(kConnectionLimit));
        for (int id : {1588, 1614}) control(id)->setVisible(allows(1317));
        control(1608)->setVisible(allows(1318));
        control(1608)->setEnabled(allows(1318));
    }
    if (control(1609) != nullptr) {
        bool none = false;
        for (const opf::object* o : objects()) none = none || opf::value_of<bool>(*o, kRequireNone);
        for (int id : {1610, 1611, 1620, 1621, 1622, 2265, 2266, 2267})
            if (QWidget* w = control(id)) w->setEnabled(!none);
    }
}

bool CPPRole::applyControl(int controlId) {
    if (const TextRow* text = rowOf(kTexts, controlId)) {
        auto* edit = qobject_cast<QLineEdit*>(control(controlId));
        // A mixed secret left empty keeps every object's own value.
        if (text->secret && edit != nullptr && edit->text().isEmpty() && !edit->placeholderText().isEmpty())
            return true;
        return applyStringProp(controlId, text->property);
    }
    if (const CheckRow* check = rowOf(kChecks, controlId)) {
        auto* box = qobject_cast<QCheckBox*>(control(controlId));
        return box == nullptr || setBoolOnAll(check->property, box->checkState() == Qt::Checked);
    }
    if (controlId == kConnectionLimitEdit) return applyConnectionLimit();
    if (templateId() == kMySqlUserTemplate)
        if (const CheckRow* limit = rowOf(kLimits, controlId)) return applyLimit(controlId, limit->property);
    return CnubixPropPage::applyControl(controlId);
}

bool CPPRole::setShortOnAll(std::uint32_t propertyId, std::int16_t value) {
    return setOnAll(objects(), propertyId, opf::short_property(value), [propertyId, value](const opf::object& o) {
        return opf::value_of<std::int16_t>(o, propertyId) != value;
    });
}

bool CPPRole::setBoolOnAll(std::uint32_t propertyId, bool value) {
    return setOnAll(objects(), propertyId, opf::bool_property(value), [propertyId, value](const opf::object& o) {
        return opf::value_of<bool>(o, propertyId) != value;
    });
}

bool CPPRole::applyConnectionLimit() {
    auto* edit = qobject_cast<QLineEdit*>(control(kConnectionLimitEdit));
    if (edit == nullptr) return true;
    const QString text = edit->text().trimmed();
    if (text.isEmpty()) return nbx::NBXObjects::deleteProp(objects(), kConnectionLimit);
    std::int32_t limit = 0;
    if (text == "-1" || text.compare("<unlimited>", Qt::CaseInsensitive) == 0 ||
        text.compare("unlimited", Qt::CaseInsensitive) == 0) {
        limit = -1;
    } else {
        bool number = false;
        const qlonglong typed = text.toLongLong(&number);
        if (!number || typed < 0 || typed > std::numeric_limits<std::int32_t>::max()) {
            reportRefusal("\"" + text.toStdString() + "\" is not a connection limit: give a number of connections, or "
                                                      "\"unlimited\".");
            return false;
        }
        limit = static_cast<std::int32_t>(typed);
    }
    // No limit of 0 is kept: 0 removes the value.
    if (limit == 0) return nbx::NBXObjects::deleteProp(objects(), kConnectionLimit);
    return nbx::NBXObjects::changeProp(objects(), kConnectionLimit, opf::long_property(opf::long_int{limit}));
}

bool CPPRole::applyLimit(int controlId, std::uint32_t propertyId) {
    auto* edit = qobject_cast<QLineEdit*>(control(controlId));
    if (edit == nullptr) return true;
    std::string text = edit->text().trimmed().toStdString();
    if (text.empty()) return nbx::NBXObjects::deleteProp(objects(), propertyId);
    return nbx::NBXObjects::setNumericPropFromString(objects(), propertyId, text, false, nbx::NBXObjects::no_limit,
                                                     nbx::NBXObjects::no_limit, nullptr, 0, 0, nullptr);
}

void CPPRole::applyCombo(int controlId) {
    auto* combo = qobject_cast<QComboBox*>(control(controlId));
    opf::object* first = firstObject();
    if (combo == nullptr || first == nullptr || isRefreshing()) return;
    opf::object* chosen = comboSelectedData(*combo);
    bool ok = true;
    if (controlId == kTemplateCombo) {
        ok = chosen != nullptr ? nbx::NBXObjects::setInheritsFrom(objects(), chosen, false)
                               : nbx::NBXObjects::deleteInheritsFrom(objects());
    } else if (const ComboRow* row = rowOf(kCombos, controlId); row != nullptr && chosen != nullptr) {
        if (row->transaction == nullptr) {
            ok = nbx::NBXObjects::changeProp(objects(), row->property, opf::reference_property(chosen));
        } else {
            opf::transaction_object transaction(first->model(), row->transaction);
            ok = row->firstOnly ? first->set_property(row->property, opf::reference_property(chosen))
                                : nbx::NBXObjects::changeProp(objects(), row->property, opf::reference_property(chosen));
            // Kept only when the model took it.
            ok = ok && transaction.commit();
        }
        if (!ok) reportRefusal("The " + propertyLabel(first, row->property) + " could not be set.");
    }
    if (!ok) refresh(0);
}

}  // namespace qm::pages
