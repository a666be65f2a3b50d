#include "inplace_cells.h"

#include <algorithm>

#include "display_tree.h"
#include "displayed_items.h"
#include "nbx/column_keys.h"
#include "nbx/datatype_choices.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "nbx/property_translator.h"
#include "nbx/template_choices.h"
#include "opf/framework.h"
#include "opf/meta_attribute.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "row_proxies.h"

namespace qm::diagram {
// Kept apart from the other helpers of the diagram view (one unity unit).
namespace cell_editing {
namespace {

constexpr std::uint32_t kName = 1;
constexpr std::uint32_t kDefinition = 2;
constexpr std::uint32_t kDatatype = 236;
constexpr std::uint32_t kRtfNote = 651;
constexpr std::uint32_t kNote = 647;
constexpr std::uint32_t kFirstUserProperty = 50000;
// Meta datatypes.
constexpr std::uint32_t kBoolType = 2;
constexpr std::uint32_t kShortType = 3;
constexpr std::uint32_t kLongType = 5;
constexpr std::uint32_t kStringType = 6;
constexpr std::uint32_t kDoubleType = 7;
constexpr std::uint32_t kInt64Type = 1001;
constexpr std::int32_t kLiveState = 0;

using Kind = InPlaceEditorSpec::Kind;

QString qs(const std::string& s) { return QString::fromStdString(s); }

const rows::CClientDisplayProperty* definitionOf(const rows::COnDiagramDisplayedItem& cell) {
    return cell.definition() != nullptr && cell.definition()->isProperty()
               ? static_cast<const rows::CClientDisplayProperty*>(cell.definition())
               : nullptr;
}

const opf::meta_property* metaPropertyOf(const opf::object* o, std::uint32_t propertyId) {
    if (o == nullptr || o->model() == nullptr) return nullptr;
    const opf::meta_object* meta = o->model()->meta_model().meta_object(o->type());
    return meta != nullptr ? meta->property(propertyId) : nullptr;
}

std::uint32_t metaDatatypeOf(const opf::object* o, std::uint32_t propertyId) {
    const opf::meta_property* property = metaPropertyOf(o, propertyId);
    return property != nullptr ? property->datatype() : 0;
}

std::string propertyText(const opf::object* o, std::uint32_t propertyId) {
    std::string text;
    if (o != nullptr) (void)o->get_property_as_string(propertyId, text);
    return text;
}

// The values a user-defined property offers ("Default Value Choices").
std::vector<std::string> offeredValues(const opf::object* o, std::uint32_t propertyId) {
    std::vector<std::string> values;
    const opf::meta_property* property = propertyId >= kFirstUserProperty ? metaPropertyOf(o, propertyId) : nullptr;
    const auto* choices = property != nullptr ? dynamic_cast<const opf::vector_property*>(property->find_attribute(
                                                    opf::meta_attr::property_default_value_choices))
                                              : nullptr;
    if (choices != nullptr)
        for (const opf::abstract_property* choice : choices->elements()) values.push_back(choice->as_string());
    return values;
}

bool translated(const opf::object* o, std::uint32_t propertyId) {
    return o != nullptr && nbx::NBXPropertyTranslator::instance().translatesAny(o->type(), propertyId);
}

bool typedAsText(std::uint32_t datatype) {
    return (datatype >= kBoolType && datatype <= kDoubleType) || datatype == kInt64Type;
}

InPlaceChoice choiceOf(const opf::object* o, bool isTemplate = false) {
    return {qs(opf::object_name(o)), o->id(), o->type(), isTemplate};
}

// A list of plain texts with the one equal to the current text selected.
InPlaceEditorSpec textList(const std::vector<std::string>& texts, const std::string& current) {
    InPlaceEditorSpec spec;
    spec.kind = Kind::list;
    spec.text = qs(current);
    for (const std::string& text : texts) {
        if (text == current) spec.current = static_cast<int>(spec.choices.size());
        spec.choices.push_back({qs(text)});
    }
    return spec;
}

int indexOfObject(const std::vector<InPlaceChoice>& choices, const opf::object* o) {
    if (o == nullptr) return -1;
    for (std::size_t i = 0; i < choices.size(); ++i)
        if (choices[i].objectId == o->id()) return static_cast<int>(i);
    return -1;
}

// The templates the object may inherit from: for a migrated column the
// columns it inherits from come first (templatesFor gives them).
std::vector<InPlaceChoice> templateChoices(const opf::object* o) {
    std::vector<InPlaceChoice> out;
    for (const opf::object* t : nbx::NBXTemplateChoices::templatesFor({const_cast<opf::object*>(o)}))
        if (t != nullptr) out.push_back(choiceOf(t, true));
    return out;
}

std::vector<InPlaceChoice> typeChoices(const opf::object* o) {
    std::vector<InPlaceChoice> out;
    for (const opf::object* t : nbx::NBXDatatypeChoices::datatypesFor(o))
        if (t != nullptr) out.push_back(choiceOf(t));
    return out;
}

InPlaceEditorSpec stringSpec(const opf::object* o, std::uint32_t propertyId) {
    const std::uint32_t datatype = metaDatatypeOf(o, propertyId);
    const std::string current = propertyText(o, propertyId);
    if (const std::vector<std::string> offered = offeredValues(o, propertyId); offered.size() >= 2)
        return textList(offered, current);
    if (datatype != kStringType && translated(o, propertyId))
        return textList(nbx::NBXPropertyTranslator::instance().choices(o->type(), propertyId,
                                                                       nbx::NBXObject::databaseType(o)),
                        current);
    InPlaceEditorSpec spec;
    spec.kind = Kind::line;
    spec.text = qs(current);
    spec.acceptedCharacters = acceptedCharactersOf(datatype);
    return spec;
}

QString refusalOf(const QString& what, const QString& typed, const opf::object* o) {
    return QStringLiteral("The %1 \"%2\" was not accepted; \"%3\" keeps its %1.")
        .arg(what, typed, qs(o != nullptr ? opf::object_name(o) : std::string()));
}

// Runs the edit in one transaction of that name; a refusal rolls back and says why.
template <class Edit>
bool inTransaction(opf::object* o, const std::string& name, Edit edit, const QString& refusalText, QString* refusal) {
    {
        opf::transaction_object transaction(o->model(), name);
        if (edit() && transaction.commit()) return true;
    }
    if (refusal != nullptr) *refusal = refusalText;
    return false;
}

// Puts the chosen object first among what the object inherits from: a
// migrated column reorders the columns it inherits from, anything else
// takes the new one ahead of the current first.
bool inheritFirst(opf::object* o, opf::object* chosen) {
    if (o->inherits_from_at(0) == chosen) return true;
    if (nbx::NBXColumnKeys::isTableOrViewColumn(o) && nbx::NBXColumnKeys::isFK(o))
        return o->set_inherits_from_order(chosen, 0);
    return o->insert_inherits_from(chosen, 0);
}

opf::object* chosenObject(const opf::object* o, const InPlaceValue& value) {
    if (!value.chosen || value.chosen->objectId == 0) return nullptr;
    opf::object* chosen = o->model()->find_object(value.chosen->objectId);
    return chosen != nullptr && chosen->state() == kLiveState ? chosen : nullptr;
}

bool commitDatatype(opf::object* o, const InPlaceValue& value, QString* refusal) {
    const std::string text = value.text.toStdString();
    if (text == propertyText(o, kDatatype)) return true;
    return inTransaction(
        o, "Change Datatype", [&] { return nbx::NBXDatatypeChoices::setDatatypeFromText(o, text); },
        refusalOf(QStringLiteral("datatype"), value.text, o), refusal);
}

bool commitDatatypeOrTemplate(opf::object* o, std::uint32_t propertyId, const InPlaceValue& value, QString* refusal) {
    const std::string text = value.text.toStdString();
    if (text == propertyText(o, propertyId)) return true;
    opf::object* chosen = value.chosen && value.chosen->isTemplate ? chosenObject(o, value) : nullptr;
    return inTransaction(
        o, "Change Datatype",
        [&] {
            if (chosen == nullptr) return nbx::NBXDatatypeChoices::setDatatypeFromText(o, text);
            // The template now gives the datatype: the column's own goes.
            return inheritFirst(o, chosen) && (!o->has_local_property(kDatatype) || o->delete_property(kDatatype));
        },
        refusalOf(QStringLiteral("datatype"), value.text, o), refusal);
}

bool commitTemplate(opf::object* o, const InPlaceValue& value, QString* refusal) {
    opf::object* chosen = chosenObject(o, value);
    // Nothing picked, or the current one: nothing to write.
    if (chosen == nullptr || chosen == o->inherits_from_at(0)) return true;
    const std::string name = "Change " + nbx::NBXModel::metaNameObj(o->model(), o->type(), 0) + "'s Template";
    return inTransaction(
        o, name, [&] { return inheritFirst(o, chosen); }, refusalOf(QStringLiteral("template"), value.text, o),
        refusal);
}

bool commitReference(opf::object* o, std::uint32_t propertyId, const InPlaceValue& value, QString* refusal) {
    opf::object* chosen = chosenObject(o, value);
    if (chosen == nullptr || chosen == nbx::NBXObject::referenceProp(o, propertyId)) return true;
    opf::model* m = o->model();
    const std::string name = "Change " + nbx::NBXModel::metaNameObj(m, o->type(), 0) + "'s " +
                             nbx::NBXModel::metaNameProp(m, o->type(), propertyId, 0);
    return inTransaction(
        o, name, [&] { return nbx::NBXObject::setReferenceProp(o, propertyId, chosen, true); },
        QStringLiteral("\"%1\" was not accepted; \"%2\" keeps its %3.")
            .arg(value.text, qs(opf::object_name(o)), qs(nbx::NBXModel::metaNameProp(m, o->type(), propertyId, 0))),
        refusal);
}

bool commitCheckBox(opf::object* o, std::uint32_t propertyId, bool checked, QString* refusal) {
    if (nbx::NBXObject::boolProp(o, propertyId, false) == checked) return true;
    // The framework names the transaction after the type and the property.
    if (nbx::NBXObject::allowsPropToBeSet(o, propertyId) &&
        opf::framework::instance().set_property_in_transaction(o, propertyId, opf::bool_property(checked)))
        return true;
    if (refusal != nullptr)
        *refusal = QStringLiteral("%1 of \"%2\" cannot be changed.")
                       .arg(qs(nbx::NBXModel::metaNameProp(o->model(), o->type(), propertyId, 0)),
                            qs(opf::object_name(o)));
    return false;
}

bool blank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
}

// A rich text keeps its words beside it (the Note beside the RTF Note, the
// Definition beside the RTF Definition); a blank text removes both.
bool commitRichText(opf::object* o, std::uint32_t propertyId, const InPlaceValue& value, QString* refusal) {
    const std::uint32_t words = propertyId == kRtfNote ? kNote : kDefinition;
    const std::string stored = nbx::NBXObject::stringProp(o, propertyId);
    if (!value.richEdited || value.rtf == stored) return true;
    opf::model* m = o->model();
    const std::string name =
        "Change " + nbx::NBXModel::metaNameObj(m, o->type(), 0) + " " + opf::property_name(o->type(), words, m);
    return inTransaction(
        o, name,
        [&] {
            if (blank(value.plain))
                return (!o->has_local_property(words) || o->delete_property(words)) &&
                       (!o->has_local_property(propertyId) || o->delete_property(propertyId));
            return o->set_property(propertyId, opf::string_property(value.rtf)) &&
                   o->set_property(words, opf::string_property(value.plain));
        },
        QStringLiteral("The text was not accepted; \"%1\" keeps its text.").arg(qs(opf::object_name(o))), refusal);
}



QString acceptedCharacters(std::uint32_t metaDatatype) {
    if (metaDatatype == kInt64Type) return QStringLiteral("0123456789-KMGT");
    if (metaDatatype == kDoubleType) return QStringLiteral("0123456789-.eE");
    if (metaDatatype >= kShortType && metaDatatype <= kLongType) return QStringLiteral("0123456789-");
    return {};
}



bool isBarkerKeyMark(const rows::COnDiagramDisplayedItem& cell) {
    return dynamic_cast<const rows::COnDiagramBarkerPKColumnOption*>(&cell) != nullptr;
}

const std::string kKeyMark = "#";
const std::string kNoKeyMark = "  ";

// "#" for a key column, two blanks otherwise; the blanks are left out where
// the column must stay in the key, "#" where it cannot join one.
InPlaceEditorSpec barkerKeySpec(const rows::COnDiagramDisplayedItem& cell, const opf::object* o) {
    const nbx::selection column{const_cast<opf::object*>(o)};
    std::vector<std::string> marks;
    if (!nbx::NBXColumnKeys::mustBePk(column)) marks.push_back(kNoKeyMark);
    if (nbx::NBXColumnKeys::canBeKeyMember(column)) marks.push_back(kKeyMark);
    return textList(marks, cell.shownText() == kKeyMark ? kKeyMark : kNoKeyMark);
}

bool commitBarkerKey(const rows::COnDiagramDisplayedItem& cell, opf::object* o, const QString& text, QString* refusal) {
    const bool key = text.toStdString() == kKeyMark;
    if (key == (cell.shownText() == kKeyMark)) return true;
    opf::transaction_object change(o->model(), key ? "Add Column to PK" : "Remove Column from PK");
    if (nbx::NBXColumnKeys::setIsPk({o}, key) && change.commit()) return true;
    if (refusal != nullptr)
        *refusal = QStringLiteral("\"%1\" could not be %2 the primary key.")
                       .arg(qs(opf::object_name(o)), key ? QStringLiteral("put into") : QStringLiteral("taken out of"));
    return false;
}

// The editor of the cell; with `fill` its lists too (without, only its kind is sure).
InPlaceEditorSpec specOf(const rows::COnDiagramDisplayedItem& cell, const opf::object* o, bool fill) {
    InPlaceEditorSpec spec;
    if (isBarkerKeyMark(cell) && o != nullptr && o->model() != nullptr && o->state() == kLiveState &&
        nbx::NBXColumnKeys::isTableOrViewColumn(o))
        return barkerKeySpec(cell, o);
    const rows::CClientDisplayProperty* definition = definitionOf(cell);
    if (definition == nullptr || o == nullptr || o->model() == nullptr || o->state() != kLiveState) return spec;
    const std::uint32_t id = definition->propertyId;
    if (dynamic_cast<const rows::COnDiagramDisplayedSQLStringProperty*>(&cell) != nullptr) return spec;
    if (dynamic_cast<const rows::COnDiagramDisplayedNameProperty*>(&cell) != nullptr || id == kName) {
        spec.kind = Kind::line;
        spec.text = qs(opf::object_name(o));
        return spec;
    }
    if (dynamic_cast<const rows::COnDiagramDisplayedRTFStringProperty*>(&cell) != nullptr) {
        spec.kind = Kind::richText;
        spec.richText = nbx::NBXObject::stringProp(o, id);
        return spec;
    }
    if (dynamic_cast<const rows::COnDiagramDatatypeProperty*>(&cell) != nullptr) {
        spec.kind = Kind::editableList;
        spec.withIcons = true;
        spec.text = qs(propertyText(o, kDatatype));
        if (fill) spec.choices = typeChoices(o);
        spec.current = indexOfObject(spec.choices, nbx::NBXObject::referenceProp(o, kDatatype));
        return spec;
    }
    if (dynamic_cast<const rows::COnDiagramDatatypeOrDomainProperty*>(&cell) != nullptr) {
        spec.kind = Kind::editableList;
        spec.withIcons = true;
        spec.text = qs(propertyText(o, id));
        if (fill) {
            spec.choices = typeChoices(o);
            const std::vector<InPlaceChoice> templates = templateChoices(o);
            spec.choices.insert(spec.choices.end(), templates.begin(), templates.end());
        }
        const opf::object* base = nbx::NBXObject::inheritsFromFirst(o);
        spec.current = indexOfObject(spec.choices, base != nullptr ? base : nbx::NBXObject::referenceProp(o, kDatatype));
        return spec;
    }
    if (dynamic_cast<const rows::COnDiagramDomainProperty*>(&cell) != nullptr) {
        spec.kind = Kind::list;
        spec.withIcons = true;
        if (fill) spec.choices = templateChoices(o);
        spec.current = indexOfObject(spec.choices, o->inherits_from_at(0));
        spec.text = spec.current >= 0 ? spec.choices[spec.current].text : QString();
        return spec;
    }
    if (dynamic_cast<const rows::COnDiagramReferenceProperty*>(&cell) != nullptr) {
        spec.kind = Kind::list;
        spec.withIcons = true;
        const opf::object* current = nbx::NBXObject::referenceProp(o, id);
        const std::uint32_t refType = fill ? nbx::NBXModel::metaPropRefType(o->model(), o->type(), id) : 0;
        if (fill && refType != 0) {
            std::vector<opf::object*> objects;
            opf::children_by_type(o->model()->as_object(), objects, refType);
            std::sort(objects.begin(), objects.end(), [](const opf::object* a, const opf::object* b) {
                return QString::compare(qs(opf::object_name(a)), qs(opf::object_name(b)), Qt::CaseInsensitive) < 0;
            });
            for (const opf::object* candidate : objects)
                if (candidate->state() == kLiveState) spec.choices.push_back(choiceOf(candidate));
        } else if (fill && current != nullptr) {
            spec.choices.push_back(choiceOf(current));
        }
        spec.current = indexOfObject(spec.choices, current);
        spec.text = spec.current >= 0 ? spec.choices[spec.current].text : QString();
        return spec;
    }
    if (dynamic_cast<const rows::COnDiagramNotNullProperty*>(&cell) != nullptr && definition->barkerNull) {
        // Barker's marks, drawn in place of a check box: "o" only where the column may be null.
        const std::string mark = cell.shownText();
        std::vector<std::string> marks;
        if (!nbx::NBXColumnKeys::mustBeNotNull({const_cast<opf::object*>(o)})) marks.emplace_back("o");
        marks.emplace_back("*");
        return textList(marks, mark);
    }
    if (dynamic_cast<const rows::COnDiagramCheckboxProperty*>(&cell) != nullptr && definition->asCheckbox) {
        spec.kind = Kind::checkBox;
        spec.checked = nbx::NBXObject::boolProp(o, id, false);
        return spec;
    }
    const std::uint32_t datatype = metaDatatypeOf(o, id);
    if (!typedAsText(datatype) && !translated(o, id) && offeredValues(o, id).size() < 2) return spec;
    return stringSpec(o, id);
}



bool commit(const rows::COnDiagramDisplayedItem& cell, opf::object* o, const InPlaceValue& value, QString* refusal) {
    const rows::CClientDisplayProperty* definition = definitionOf(cell);
    if (o == nullptr || o->model() == nullptr || o->state() != kLiveState) return true;
    if (isBarkerKeyMark(cell)) return specOf(cell, o, false).kind != Kind::none && commitBarkerKey(cell, o, value.text, refusal);
    if (definition == nullptr) return false;
    const std::uint32_t id = definition->propertyId;
    switch (specOf(cell, o, false).kind) {
    case Kind::none: return false;
    case Kind::checkBox: return commitCheckBox(o, id, value.checked, refusal);
    case Kind::richText: return commitRichText(o, id, value, refusal);
    default: break;
    }
    if (dynamic_cast<const rows::COnDiagramDisplayedNameProperty*>(&cell) != nullptr || id == kName)
        return writeObjectName(o, false, value.text, refusal);
    if (dynamic_cast<const rows::COnDiagramDatatypeProperty*>(&cell) != nullptr)
        return commitDatatype(o, value, refusal);
    if (dynamic_cast<const rows::COnDiagramDatatypeOrDomainProperty*>(&cell) != nullptr)
        return commitDatatypeOrTemplate(o, id, value, refusal);
    if (dynamic_cast<const rows::COnDiagramDomainProperty*>(&cell) != nullptr) return commitTemplate(o, value, refusal);
    if (dynamic_cast<const rows::COnDiagramReferenceProperty*>(&cell) != nullptr)
        return commitReference(o, id, value, refusal);
    if (dynamic_cast<const rows::COnDiagramNotNullProperty*>(&cell) != nullptr && definition->barkerNull) {
        if (value.text.toStdString() == cell.shownText()) return true;
        return writePropertyText(o, id, value.text == QLatin1String("*") ? QStringLiteral("NOT NULL")
                                                                         : QStringLiteral("NULL"),
                                 refusal);
    }
    return writePropertyText(o, id, value.text, refusal);
}

}  // namespace
}  // namespace cell_editing

std::uint32_t cellEditId(const rows::COnDiagramDisplayedItem& cell) {
    if (cell_editing::isBarkerKeyMark(cell)) return barkerKeyMarkCell;
    const auto* definition = cell.definition() != nullptr && cell.definition()->isProperty()
                                 ? static_cast<const rows::CClientDisplayProperty*>(cell.definition())
                                 : nullptr;
    return definition != nullptr ? definition->propertyId : 0;
}

QString acceptedCharactersOf(std::uint32_t metaDatatype) { return cell_editing::acceptedCharacters(metaDatatype); }

bool cellEditsInPlace(const rows::COnDiagramDisplayedItem& cell, const opf::object* o) {
    return cell_editing::specOf(cell, o, false).kind != InPlaceEditorSpec::Kind::none;
}

InPlaceEditorSpec cellEditorSpec(const rows::COnDiagramDisplayedItem& cell, const opf::object* o) {
    return cell_editing::specOf(cell, o, true);
}

bool commitCell(const rows::COnDiagramDisplayedItem& cell, opf::object* o, const InPlaceValue& value,
                QString* refusal) {
    return cell_editing::commit(cell, o, value, refusal);
}

}  // namespace qm::diagram
