#include "note_commands.h"

#include <algorithm>
#include <cstdint>

#include "core/diagram_ids.h"
#include "diagram_commands.h"
#include "nbx/domain_values.h"
#include "nbx/drawables.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/transaction_object.h"

namespace qm::diagram::interaction {
namespace {

using nbx::diagrams::NBXDiagramFigures;

constexpr std::uint32_t kDefinition = 2;
constexpr std::uint32_t kNote = 647;
constexpr std::uint32_t kRtfNote = 651;
constexpr std::uint32_t kRtfDefinition = 652;
constexpr std::uint32_t kDisplayProperty = 1103;
constexpr std::uint32_t kDisplayText = 1104;
constexpr std::uint32_t kRtfDisplayText = 1109;
// The evaluated forms the note draws of the texts that may hold a script.
constexpr std::uint32_t kEvaluatedDisplayText = 1110;
constexpr std::uint32_t kEvaluatedNote = 1111;
constexpr std::uint32_t kEvaluatedDefinition = 1112;

void noteRefused(Refusal* refusal, const QString& message) {
    if (refusal != nullptr) refusal->message = message;
}

bool blank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
}

}  // namespace

opf::object* attachNote(opf::object* figure, Refusal* refusal) {
    if (figure == nullptr || figure->model() == nullptr || !NBXDiagramFigures::isModelObjectDrawable(figure->type()))
        return nullptr;
    opf::transaction_object transaction(figure->model(), "Add Diagram Note");
    opf::object* note = opf::framework::instance().create_object(nbx::meta_type::diagram_note, figure);
    if (note != nullptr && transaction.commit()) return note;
    noteRefused(refusal, QStringLiteral("No note could be attached to the symbol."));
    return nullptr;
}

opf::object* placeNote(opf::object* diagram, QPointF topLeft, Refusal* refusal) {
    if (diagram == nullptr || diagram->model() == nullptr) return nullptr;
    opf::transaction_object transaction(diagram->model(), "Add Diagram Note");
    opf::object* note = opf::framework::instance().create_object(nbx::meta_type::diagram_note, diagram);
    const QPoint at = topLeft.toPoint();
    if (note != nullptr &&
        note->set_property(drawable_prop::top_left_point, nbx::point_property(nbx::OPFPoint{at.x(), at.y()})) &&
        transaction.commit())
        return note;
    noteRefused(refusal, QStringLiteral("No note could be placed on the diagram."));
    return nullptr;
}

NoteText noteTextOf(opf::object* note) {
    NoteText text;
    if (note == nullptr) return text;
    bool found = false;
    std::uint32_t shown = static_cast<std::uint32_t>(nbx::NBXObject::longProp(note, kDisplayProperty, &found));
    if (!found || shown == 0) shown = kRtfDisplayText;
    // The user edits the text itself, not its evaluated form.
    if (shown == kEvaluatedDisplayText) shown = kRtfDisplayText;
    if (shown == kEvaluatedNote) shown = kRtfNote;
    if (shown == kEvaluatedDefinition) shown = kRtfDefinition;
    const bool ownText = shown == kRtfDisplayText || shown == kDisplayText;
    text.holder = note;
    if (!ownText) {
        // A note attached to a symbol shows the annotated object's text.
        text.holder = NBXDiagramFigures::modelObject(note);
        if (text.holder == nullptr) text.holder = NBXDiagramFigures::modelObject(note->owner());
    }
    text.property = shown;
    if (shown == kRtfDisplayText) text.words = kDisplayText;
    if (shown == kRtfNote) text.words = kNote;
    if (shown == kRtfDefinition) text.words = kDefinition;
    return text;
}

std::string storedNoteText(opf::object* note) {
    const NoteText text = noteTextOf(note);
    return text.holder != nullptr ? nbx::NBXObject::stringProp(text.holder, text.property) : std::string();
}

bool writeNoteText(opf::object* note, const std::string& rtf, const std::string& plain, Refusal* refusal) {
    const NoteText text = noteTextOf(note);
    opf::object* o = text.holder;
    if (o == nullptr || o->model() == nullptr) return false;
    const std::string value = text.words != 0 ? rtf : plain;
    const bool clearing = blank(plain);
    if (clearing ? !o->has_local_property(text.property) && (text.words == 0 || !o->has_local_property(text.words))
                 : nbx::NBXObject::stringProp(o, text.property) == value)
        return false;
    opf::model* m = o->model();
    const std::uint32_t named = text.words != 0 ? text.words : text.property;
    opf::transaction_object transaction(
        m, "Change " + nbx::NBXModel::metaNameObj(m, o->type(), 0) + " " + opf::property_name(o->type(), named, m));
    bool done = true;
    for (const std::uint32_t p : {text.property, text.words}) {
        if (p == 0 || !done) continue;
        if (clearing)
            done = !o->has_local_property(p) || o->delete_property(p);
        else
            done = o->set_property(p, opf::string_property(p == text.property ? value : plain));
    }
    if (done && transaction.commit()) return true;
    noteRefused(refusal, QStringLiteral("The text was not accepted; the note keeps its text."));
    return false;
}

}  // namespace qm::diagram::interaction
