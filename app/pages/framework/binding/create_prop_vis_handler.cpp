// The handler factory: the control id chooses the handler class first, then
// the class of the page's control. A handler fills and limits its control
// once, as it is made: the object and value lists of combos, the accepted
// characters and length of edits.

#include <QComboBox>
#include <QLineEdit>
#include <QWidget>
#include <algorithm>

#include "accepted_characters.h"
#include "combo_functions.h"
#include "controls/auto_edit.h"
#include "create_prop_vis.h"
#include "nbx/template_choices.h"
#include "opf/model.h"
#include "opf/object.h"
#include "prop_vis_categories.h"
#include "prop_vis_controls.h"
#include "prop_vis_columns.h"
#include "prop_vis_generic.h"
#include "prop_vis_handler.h"
#include "prop_vis_page.h"
#include "prop_vis_registry.h"

namespace qm::pages {
namespace {

constexpr std::uint32_t kTableType = 6;

// The profile limits whose combos take any typed text.
bool typingFree(int controlId) {
    switch (controlId) {
    case 2493:
    case 2495:
    case 2497:
    case 2499:
    case 2501:
    case 2503:
    case 2505: return true;
    default: return false;
    }
}

void limitEdit(QWidget* control, int maxLength) {
    if (auto* edit = qobject_cast<QLineEdit*>(control); edit != nullptr && maxLength > 0) edit->setMaxLength(maxLength);
}

// What the template combo offers: a column template the column templates;
// anything else the templates it may inherit from, and a table the other
// tables too.
std::vector<opf::object*> templateChoices(const PropVisPage& page) {
    const opf::object* first = nbx::NBXObjects::firstObj(page.objects());
    if (nbx::NBXTemplateChoices::isColumnTemplate(first)) return nbx::NBXTemplateChoices::columnTemplatesFor(first);
    std::vector<opf::object*> offered = nbx::NBXTemplateChoices::templatesFor(page.objects());
    if (first != nullptr && first->type() == kTableType) {
        for (opf::object* table : nbx::NBXTemplateChoices::sameTypeSourcesFor(first)) {
            if (std::find(offered.begin(), offered.end(), table) == offered.end()) offered.push_back(table);
        }
    }
    return offered;
}

void prepareControl(CPPPropVisHandler& handler) {
    CPPPropVis* descriptor = handler.descriptor();
    QWidget* control = handler.window();
    if (descriptor == nullptr || control == nullptr) return;
    PropVisPage& page = handler.page();
    const opf::object* first = nbx::NBXObjects::firstObj(page.objects());
    const opf::object* root = page.model() != nullptr ? page.model()->as_object() : nullptr;
    if (dynamic_cast<CPPPropVisProp_Inherits*>(descriptor) != nullptr) {
        if (auto* combo = qobject_cast<QComboBox*>(control))
            fillComboObjects(*combo, templateChoices(page), true, true, false);
    } else if (dynamic_cast<CPPPropVisProp_Datatype*>(descriptor) != nullptr) {
        // The Types the first object may take.
        if (auto* combo = qobject_cast<QComboBox*>(control)) fillUserTypeCombo(*combo, first);
    } else if (auto* numeric = dynamic_cast<CPPPropVis_NumericEdit*>(descriptor)) {
        const QString accepted = QStringLiteral("0123456789") + numeric->extraCharacters;
        if (auto* autoEdit = qobject_cast<shell::CAutoEdit*>(control)) {
            autoEdit->setValidChars(accepted);
        } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            AcceptedCharacters::install(*edit, accepted);
        }
        limitEdit(control, numeric->maxLength);
    } else if (dynamic_cast<CPPPropVis_ArrayDimensions*>(descriptor) != nullptr) {
        if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            AcceptedCharacters::install(*edit, QString::fromLatin1(CPPPropVis_ArrayDimensions::acceptedCharacters));
        }
    } else if (auto* text = dynamic_cast<CPPPropVis_EditString*>(descriptor)) {
        limitEdit(control, text->maxLength);
    } else if (auto* types = dynamic_cast<CPPPropVis_RefTypesCombo*>(descriptor)) {
        if (auto* combo = qobject_cast<QComboBox*>(control)) {
            fillObjectComboOfTypes(*combo, root, types->objectTypes, types->fullPathNames, types->resetList,
                                   types->noneItem);
        }
    } else if (auto* reference = dynamic_cast<CPPPropVis_RefCombo*>(descriptor)) {
        if (auto* combo = qobject_cast<QComboBox*>(control); combo != nullptr && descriptor->controlId == 2201) {
            // A table's type: "<None>" and the model's object types.
            fillTypeCombo(*combo, root, true);
        } else if (combo != nullptr && reference->objectType != 0) {
            fillObjectComboOfTypes(*combo, root, {reference->objectType}, reference->fullPathNames,
                                   reference->resetList, reference->noneItem);
        }
    } else if (dynamic_cast<CPPPropVis_TranslaterCombo*>(descriptor) != nullptr) {
        if (auto* combo = qobject_cast<QComboBox*>(control); combo != nullptr && first != nullptr) {
            fillTranslatedComboForObject(*combo, *first, descriptor->propertyId, page.databaseType());
        }
    } else if (auto* special = dynamic_cast<CPPPropVis_NumericOrSpecialValuesCombo*>(descriptor)) {
        if (auto* combo = qobject_cast<QComboBox*>(control)) {
            combo->clear();
            combo->setEditable(true);
            combo->setInsertPolicy(QComboBox::NoInsert);
            for (const SpecialValue& value : special->specialValues) combo->addItem(value.text);
            // Typing is free where a special value is a text of its own (the
            // Oracle profile limits that store what is chosen), else numeric.
            if (!typingFree(descriptor->controlId)) {
                AcceptedCharacters::install(*combo->lineEdit(),
                                            QStringLiteral("0123456789") + special->extraCharacters);
            }
        }
    }
}

// A control whose lists depend on the edited objects: filled again for a new
// selection (unchanged lists are left as they are).
class PreparedHandler : public CPPPropVisHandler {
public:
    using CPPPropVisHandler::CPPPropVisHandler;
    void setObjects(const nbx::selection& objects) override {
        prepareControl(*this);
        CPPPropVisHandler::setObjects(objects);
    }
};

}  // namespace

CPPPropVisHandler* CreatePropVisHandler(int controlId, CPPPropVisHandler* parent, PropVisPage& page,
                                        std::unique_ptr<CPPPropVis> descriptor) {
    if (descriptor == nullptr) return nullptr;
    CPPPropVisHandler* handler = nullptr;
    if (const PropVisHandlerMaker* registered = registeredPropVisHandler(controlId)) {
        handler = (*registered)(parent, page, std::move(descriptor));
    } else if (controlId >= 1820 && controlId <= 1843) {
        if (controlId % 2 == 0) {
            handler = new CPPPropVisHandler_Category(parent, page, std::move(descriptor));
        } else {
            handler = new CPPPropVisHandler_CategoryEnd(parent, page, std::move(descriptor));
        }
    } else if (controlId == 1612 || controlId == 2043) {
        handler = new CPPPropVisHandler_Hyperlink(parent, page, std::move(descriptor));
    } else if (controlId == 1859) {
        handler = new CPPPropVisHandler_ListCtrl(parent, page, std::move(descriptor));
    } else {
        handler = new PreparedHandler(parent, page, std::move(descriptor));
        prepareControl(*handler);
    }
    if (handler != nullptr) handler->connectEdits();
    return handler;
}

void BindPropVisControls(CPPPropVisHandler& root, PropVisPage& page, std::span<const int> controlIds) {
    CPPPropVisHandler* parent = &root;
    for (const int id : controlIds) {
        const bool categoryMarker = id >= 1820 && id <= 1843;
        CPPPropVisHandler* made = CreatePropVisHandler(id, parent, page, CreatePropVis(id, page.databaseType()));
        if (made == nullptr || !categoryMarker) continue;
        if (id % 2 == 0) {
            parent = made;
        } else if (parent->parent() != nullptr) {
            parent = parent->parent();
        }
    }
}

}  // namespace qm::pages
