#include "comment_page.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <array>

#include "framework/page_ids.h"
#include "nbx/database.h"
#include "nbx/drawables.h"
#include "nbx/object.h"
#include "nbx/selection.h"
#include "opf/message.h"
#include "opf/meta_model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/value_read.h"

namespace qm::pages::comments {
namespace {

using widgets::DialogForm;
using widgets::FormControl;
using widgets::FormKind;

constexpr int kTextEdit = 1048;

constexpr auto kDescriptiveTextForm = std::to_array<FormControl>({
    {kTextEdit, FormKind::textEdit, "", DialogForm::outside, 0},
});

}  // namespace

QString commentShown(const std::string& stored) {
    QString text = QString::fromStdString(stored);
    text.replace("\r\n", "\n");
    return text;
}

std::string commentStored(const QString& shown) {
    QString text = shown;
    text.replace("\r\n", "\n");
    text.replace("\n", "\r\n");
    return text.toStdString();
}

bool commentHasText(const QString& shown) { return !shown.trimmed().isEmpty(); }

CnubixDescriptiveTextPP::CnubixDescriptiveTextPP(CnubixPropSheet* sheet, int templateId, const QString& caption,
                                                 std::uint32_t propertyId)
    : CnubixPropPage(sheet, templateId, caption), propertyId_(propertyId) {}

bool CnubixDescriptiveTextPP::accepts(const opf::object* o) const {
    if (o == nullptr || nbx::diagrams::NBXDrawableTypes::isDrawable(o)) return false;
    const opf::meta_object* meta = nbx::NBXObject::metaObject(o);
    return meta != nullptr && meta->has_property(propertyId_);
}

std::span<const FormControl> CnubixDescriptiveTextPP::formTemplate() const { return kDescriptiveTextForm; }

void CnubixDescriptiveTextPP::bindControls() {
    auto* edit = qobject_cast<QPlainTextEdit*>(control(kTextEdit));
    if (edit == nullptr) return;
    edit->installEventFilter(this);
    connect(edit, &QPlainTextEdit::textChanged, this, [this, edit] {
        if (isRefreshing()) return;
        const QString text = edit->toPlainText();
        // Beyond the database's limit nothing more can be typed; a longer
        // stored text stays as it is until it is shortened.
        if (limit_ > 0 && text.size() > limit_ && text.size() > lastText_.size()) {
            const int cursor = edit->textCursor().position() - static_cast<int>(text.size() - lastText_.size());
            const bool wasRefreshing = isRefreshing();
            setRefreshing(true);
            edit->setPlainText(lastText_);
            QTextCursor at = edit->textCursor();
            at.setPosition(std::max(0, std::min(cursor, static_cast<int>(lastText_.size()))));
            edit->setTextCursor(at);
            setRefreshing(wasRefreshing);
            return;
        }
        lastText_ = text;
        typed_ = true;
        setEditing(true);
    });
}

bool CnubixDescriptiveTextPP::notify(opf::subject& sender, const opf::message& msg) {
    opf::object* o = msg.object();
    if (!containsObject(o)) return true;
    const std::uint32_t kind = msg.kind();
    if (kind == opf::message_kind::obj_pre_delete || kind == opf::message_kind::obj_delete)
        return CnubixPropPage::notify(sender, msg);
    if (!isInitialized()) return true;
    if (kind == opf::message_kind::property_set || kind == opf::message_kind::property_delete) {
        const opf::property_change_message* change = msg.as_property_change();
        if (change != nullptr && change->property_id() == propertyId_) refresh(propertyId_);
    }
    return true;
}

void CnubixDescriptiveTextPP::refresh(std::uint32_t) {
    auto* edit = qobject_cast<QPlainTextEdit*>(control(kTextEdit));
    if (edit == nullptr || objects().empty()) return;
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    const opf::object* first = firstObject();
    QString text;
    if (objects().size() == 1) text = commentShown(nbx::NBXObject::stringProp(first, propertyId_));
    limit_ = propertyId_ == property::comment
                 ? static_cast<int>(nbx::NBXDatabase::maximumCommentLength(nbx::NBXObject::databaseType(first),
                                                                           first->type()))
                 : 0;
    if (edit->toPlainText() != text) edit->setPlainText(text);
    lastText_ = text;
    typed_ = false;
    setRefreshing(wasRefreshing);
    enableControls();
}

void CnubixDescriptiveTextPP::enableControls() {
    if (QWidget* edit = control(kTextEdit)) edit->setEnabled(objects().size() == 1);
}

void CnubixDescriptiveTextPP::applyText() {
    auto* edit = qobject_cast<QPlainTextEdit*>(control(kTextEdit));
    opf::object* first = firstObject();
    if (edit == nullptr || first == nullptr || !typed_) return;
    typed_ = false;
    const QString text = edit->toPlainText();
    const QPointer<CnubixDescriptiveTextPP> alive(this);
    bool taken = true;
    if (commentHasText(text)) {
        if (commentShown(nbx::NBXObject::stringProp(first, propertyId_)) != text)
            taken = nbx::NBXObjects::changeProp(objects(), propertyId_, opf::string_property(commentStored(text)));
    } else if (first->has_local_property(propertyId_)) {
        // White space only is no comment: the value goes.
        taken = nbx::NBXObjects::deleteProp({first}, propertyId_);
    }
    if (alive.isNull()) return;
    setEditing(false);
    if (!taken) refresh(propertyId_);
}

bool CnubixDescriptiveTextPP::applyControl(int controlId) {
    if (controlId != kTextEdit) return CnubixPropPage::applyControl(controlId);
    applyText();
    return true;
}

void CnubixDescriptiveTextPP::selectionChanging(const selection& outgoing) {
    applyText();
    CnubixPropPage::selectionChanging(outgoing);
}

void CnubixDescriptiveTextPP::hideEvent(QHideEvent* event) {
    // Leaving the page applies what was typed.
    applyText();
    CnubixPropPage::hideEvent(event);
}

CPPComment::CPPComment(CnubixPropSheet* sheet)
    : CnubixDescriptiveTextPP(sheet, dialog::comment, "Comment", property::comment) {
    setTabImage(25);
}

}  // namespace qm::pages::comments
