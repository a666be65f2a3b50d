#include "model_naming_page.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTableWidget>
#include <array>
#include <cctype>

#include "controls/wait_cursor.h"
#include "grids/naming_grids.h"
#include "framework/page_ids.h"
#include "nbx/database.h"
#include "nbx/meta_attribute_ids.h"
#include "nbx/model.h"
#include "nbx/naming_options.h"
#include "nbx/object.h"
#include "nbx/selection.h"
#include "opf/message.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "opf/value_read.h"

namespace qm::pages {
namespace {

using widgets::FormControl;
using widgets::FormKind;
constexpr int namingOutside = widgets::DialogForm::outside;

constexpr std::uint32_t kNamingModelType = 1;
constexpr std::uint32_t kAllowSpecialChars = 43;
constexpr std::uint32_t kNameCase = 44;
constexpr std::uint32_t kMacroWidth = 820;
constexpr std::uint32_t kNamingName = 1;

constexpr int kCaseBox = 1058;
constexpr int kSpecialCharsBox = 1050;
constexpr int kWidthEdit = 1059;
constexpr int kMacroGrid = 1226;
constexpr int kUniqueNamesGrid = 1225;
constexpr int kCaseButtons[] = {1055, 1056, 1057};  // Mixed, lower, UPPER

constexpr auto kNamingForm = std::to_array<FormControl>({
    {kCaseBox, FormKind::group, "Case", namingOutside, 0},
    {1055, FormKind::radio, "&Mixed", kCaseBox, 0},
    {1056, FormKind::radio, "&lower", kCaseBox, 0},
    {1057, FormKind::radio, "&UPPER", kCaseBox, 0},
    {kSpecialCharsBox, FormKind::check, "&Allow Special Chars", namingOutside, 1},
    {2237, FormKind::label, "Auto-Naming Options", namingOutside, 2},
    {kMacroGrid, FormKind::grid, "", namingOutside, 5},
    {2238, FormKind::label, "%N width:", namingOutside, 3},
    {kWidthEdit, FormKind::edit, "", namingOutside, 3},
    {2239, FormKind::label, "Non-Unique Names:", namingOutside, 4},
    {kUniqueNamesGrid, FormKind::grid, "", namingOutside, 6},
});
constexpr int kGridHeight = 220;

// Whether the database's naming rules reach names of objects of the type.
bool namingOptionsApply(const opf::object* o) {
    const opf::meta_object* meta = nbx::NBXObject::metaObject(o);
    if (meta == nullptr) return false;
    const auto value = meta->attribute_value(nbx::meta_attr::apply_database_naming_option);
    const auto* flag = dynamic_cast<const opf::bool_property*>(value.get());
    return flag != nullptr && flag->value();
}

// The objects whose own names the model's naming rules rewrite. Built-in
// objects are the database's own and keep the names the database gives them.
std::vector<opf::object*> renamedObjects(const opf::model& m) {
    std::vector<opf::object*> all;
    m.all_objects(all);
    std::vector<opf::object*> out;
    for (opf::object* o : all)
        if (namingOptionsApply(o) && o->has_local_property(kNamingName) && !nbx::NBXObject::builtin(o)) out.push_back(o);
    return out;
}

std::string inCase(std::string name, int nameCase) {
    for (char& c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x80) c = static_cast<char>(nameCase == 1 ? std::tolower(u) : std::toupper(u));
    }
    return name;
}

}  // namespace

CnubixModelNamingPP::CnubixModelNamingPP(CnubixPropSheet* sheet) : CnubixPropPage(sheet, 551, "Naming") {}

bool CnubixModelNamingPP::accepts(const opf::object* o) const { return o != nullptr && o->type() == kNamingModelType; }

std::span<const FormControl> CnubixModelNamingPP::formTemplate() const { return kNamingForm; }

bool CnubixModelNamingPP::showsProperty(std::uint32_t propertyId) const {
    return propertyId == kAllowSpecialChars || propertyId == kNameCase || propertyId == kMacroWidth ||
           CnubixPropPage::showsProperty(propertyId);
}

void CnubixModelNamingPP::bindControls() {
    CnubixPropPage::bindControls();
    for (int index = 0; index < 3; ++index)
        if (auto* button = qobject_cast<QRadioButton*>(control(kCaseButtons[index])))
            connect(button, &QRadioButton::clicked, this, [this, index] {
                if (!isRefreshing()) changeCase(index);
            });
    // The grids take over their tables; they are filled with the page.
    if (auto* table = qobject_cast<QTableWidget*>(control(kMacroGrid))) {
        table->setMinimumHeight(kGridHeight);
        macroGrid_ = new grids::MacroNameOptionsGridWnd(table, this);
    }
    if (auto* table = qobject_cast<QTableWidget*>(control(kUniqueNamesGrid))) {
        table->setMinimumHeight(kGridHeight);
        uniqueNamesGrid_ = new grids::UniqueNameOptionsGridWnd(table, this);
    }
}

bool CnubixModelNamingPP::notify(opf::subject& sender, const opf::message& msg) {
    const bool answer = CnubixPropPage::notify(sender, msg);
    if (form() == nullptr || msg.object() == nullptr || msg.object() != firstObject()) return answer;
    if (macroGrid_ != nullptr) macroGrid_->follow(msg);
    if (uniqueNamesGrid_ != nullptr) uniqueNamesGrid_->follow(msg);
    return answer;
}

void CnubixModelNamingPP::refresh(std::uint32_t propertyId) {
    if (objects().empty() || form() == nullptr) return;
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    if (propertyId == 0 || propertyId == kMacroWidth)
        if (auto* edit = qobject_cast<QLineEdit*>(control(kWidthEdit))) {
            bool differs = false;
            bool has = false;
            const std::string text = nbx::NBXObjects::numericPropString(objects(), kMacroWidth, differs, has, false);
            const QString shown = differs ? QString(multipleText) : QString::fromStdString(text);
            if (edit->text() != shown) edit->setText(shown);
        }
    // Several models show the first choice and no flag.
    int nameCase = 0;
    bool allowed = false;
    if (objects().size() == 1) {
        const opf::object* m = firstObject();
        nameCase = m->read_property(kNameCase) ? opf::value_of<std::int32_t>(*m, kNameCase) : 0;
        allowed = m->read_property(kAllowSpecialChars) && opf::value_of<bool>(*m, kAllowSpecialChars);
    }
    if (nameCase >= 0 && nameCase < 3)
        if (auto* button = qobject_cast<QRadioButton*>(control(kCaseButtons[nameCase]))) button->setChecked(true);
    if (auto* box = qobject_cast<QCheckBox*>(control(kSpecialCharsBox))) box->setChecked(allowed);
    if (propertyId == 0) {
        // The grids edit the model the page was opened on: its root's model.
        // They follow its messages themselves, so they are filled only for
        // another model (a refill would close an editor open in them).
        opf::model* m = firstObject()->model();
        if (macroGrid_ != nullptr && macroGrid_->model() != m) {
            macroGrid_->setModel(m);
            macroGrid_->fill();
        }
        if (uniqueNamesGrid_ != nullptr && uniqueNamesGrid_->model() != m) {
            uniqueNamesGrid_->setModel(m);
            uniqueNamesGrid_->fill();
        }
    }
    setRefreshing(wasRefreshing);
}

bool CnubixModelNamingPP::applyControl(int controlId) {
    if (controlId == kSpecialCharsBox) {
        auto* box = qobject_cast<QCheckBox*>(control(controlId));
        changeSpecialCharacters(box->isChecked());
        return true;
    }
    if (controlId == kWidthEdit) {
        const QString text = qobject_cast<QLineEdit*>(control(controlId))->text();
        if (text == multipleText) return true;
        if (text.isEmpty()) return nbx::NBXObjects::deleteProp(objects(), kMacroWidth);
        std::string typed = text.toStdString();
        return nbx::NBXObjects::setNumericPropFromString(objects(), kMacroWidth, typed, false,
                                                         nbx::NBXObjects::no_limit, nbx::NBXObjects::no_limit,
                                                         nullptr, 0, 0, nullptr);
    }
    return CnubixPropPage::applyControl(controlId);
}

void CnubixModelNamingPP::changeCase(int nameCase) {
    opf::object* root = firstObject();
    if (root == nullptr || root->model() == nullptr) return;
    const QPointer<CnubixModelNamingPP> alive(this);
    shell::WaitCursor wait;
    if (nameCase == 0) {
        if (!nbx::NBXObjects::changeProp(objects(), kNameCase, opf::int_property(0)) && !alive.isNull()) refresh(0);
        return;
    }
    opf::model* m = root->model();
    opf::transaction_object change(m, "Case Change Transaction");
    if (!nbx::NBXObjects::changeProp(objects(), kNameCase, opf::int_property(nameCase))) {
        change.rollback();
        if (!alive.isNull()) refresh(0);
        return;
    }
    for (opf::object* o : renamedObjects(*m)) {
        const std::string name = opf::object_name(o);
        const std::string renamed = inCase(name, nameCase);
        if (renamed == name) continue;
        // One refused rename keeps that object's name, and the others go on.
        opf::transaction_object rename(m, "Change " + nbx::NBXObject::metaName(o) + " Name");
        if (o->set_property(kNamingName, opf::string_property(renamed))) {
            if (!rename.commit()) {
                // A hook after the rename undid it; the name stays.
            }
        }
    }
    if (!change.commit() && !alive.isNull()) refresh(0);
}

void CnubixModelNamingPP::changeSpecialCharacters(bool allowed) {
    opf::object* root = firstObject();
    if (root == nullptr || root->model() == nullptr) return;
    const QPointer<CnubixModelNamingPP> alive(this);
    shell::WaitCursor wait;
    if (allowed) {
        if (!nbx::NBXObjects::changeProp(objects(), kAllowSpecialChars, opf::bool_property(true)) && !alive.isNull())
            refresh(0);
        return;
    }
    opf::model* m = root->model();
    const std::string special = nbx::NBXDatabase::specialCharacters(nbx::NBXModel::databaseType(m));
    opf::transaction_object change(m, "Allow Special Characters Transaction");
    bool done = nbx::NBXObjects::changeProp(objects(), kAllowSpecialChars, opf::bool_property(false));
    if (done) {
        for (opf::object* o : renamedObjects(*m)) {
            std::string name = opf::object_name(o);
            const std::string before = name;
            nbx::NBXNamingOptions::NBXNamingOptionsUtil::processSpecialCharacters(name, special);
            if (name == before) continue;
            // A refused rename undoes the whole change: the flag and every name.
            if (!o->set_property(kNamingName, opf::string_property(name))) {
                done = false;
                break;
            }
        }
    }
    if (done) done = change.commit();
    if (!done) {
        change.rollback();
        if (!alive.isNull()) refresh(0);
    }
}

}  // namespace qm::pages
