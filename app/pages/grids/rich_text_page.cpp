#include "rich_text_page.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <unordered_set>

#include "combo_functions.h"
#include "framework/link_target.h"
#include "framework/page_ids.h"
#include "hyperlink.h"
#include "image_pages.h"
#include "page_body.h"
#include "nbx/drawables.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "nbx/selection.h"
#include "opf/message.h"
#include "opf/meta_model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "rtf/rtf_document.h"
#include "rtf/rtf_text_document.h"

namespace qm::pages::grids {
namespace {

using rtf::RtfAlignment;
using rtf::RtfDocument;

// The editor's focus, seen from outside the editor.
class FocusWatch : public QObject {
public:
    FocusWatch(QObject* parent, std::function<void()> gained, std::function<void()> lost)
        : QObject(parent), gained_(std::move(gained)), lost_(std::move(lost)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) gained_();
        if (event->type() == QEvent::FocusOut) lost_();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> gained_;
    std::function<void()> lost_;
};

bool blank(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
}

using widgets::FormControl;
using widgets::FormKind;
constexpr int outside = widgets::DialogForm::outside;

// The note's own controls above the editor: what it displays and its link.
constexpr auto kNoteForm = std::to_array<FormControl>({
    {richText::displayPropertyLabel, FormKind::label, "Display Property:", outside, 0},
    {richText::displayPropertyCombo, FormKind::combo, "", outside, 0},
    {image::typeLabel, FormKind::label, "Li&nk Type:", outside, 1},
    {image::typeCombo, FormKind::combo, "", outside, 1},
    {image::linkLabel, FormKind::label, "&Link:", outside, 2},
    {image::link, FormKind::link, "abcdefghijklmnopqrstuvwxyz", outside, 2},
    {image::pathEdit, FormKind::edit, "", outside, 3},
    {image::browse, FormKind::button, "&Browse...", outside, 3},
});

// The Display Property's entries in their sorted order, with their values.
constexpr std::pair<const char*, std::uint32_t> kDisplayEntries[] = {
    {"Definition", richText::rtfDefinition},
    {"Note", richText::rtfNote},
    {"User-Defined", richText::rtfDisplayText},
};

bool isNoteOrTemplate(const opf::object* o) {
    return o != nullptr &&
           (o->type() == nbx::meta_type::diagram_note || o->type() == nbx::meta_type::diagram_note_template);
}

// A note on a diagram or in a group, not attached to a figure.
bool isTopLevelNote(const opf::object* note) {
    const opf::object* owner = note->owner();
    return owner != nullptr &&
           (owner->type() == nbx::meta_type::diagram || nbx::diagrams::NBXDiagramFigures::isGroup(owner));
}

}  // namespace

bool changeIntProp(const std::vector<opf::object*>& objects, std::uint32_t propertyId, std::int32_t value,
                   std::int32_t defaultValue) {
    std::vector<opf::object*> differing;
    for (opf::object* o : objects) {
        bool found = false;
        const std::int32_t current = nbx::NBXObject::intProp(o, propertyId, &found);
        if ((found ? current : defaultValue) != value) differing.push_back(o);
    }
    // Nothing to change is no change, and no step to undo.
    if (differing.empty()) return true;
    opf::object* first = objects.front();
    opf::transaction_object transaction(first->model(),
                                        "Change " + opf::property_name(first->type(), propertyId, first->model()));
    return nbx::NBXObjects::changeProp(differing, propertyId, opf::int_property(value)) && transaction.commit();
}

CPPRTFText::CPPRTFText(CnubixPropSheet* sheet, std::uint32_t textProperty, const QString& caption, int templateId)
    : CnubixPropPage(sheet, templateId, caption),
      textProperty_(textProperty),
      rtfProperty_(textProperty == 0                 ? 0
                   : textProperty == property::note ? richText::rtfNote
                                                    : richText::rtfDefinition),
      notePage_(textProperty == 0) {}

CPPRTFText::~CPPRTFText() {
    for (opf::object* o : observed_)
        if (o->is_attached(this) && !o->detach(this)) {
            // Not observed any more.
        }
}

void CPPRTFText::clearObjects() {
    CnubixPropPage::clearObjects();
    for (opf::object* o : observed_)
        if (o->is_attached(this) && !o->detach(this)) {
            // Not observed any more.
        }
    observed_.clear();
}

void CPPRTFText::observeTextSources() {
    const std::unordered_set<const opf::object*> edited(objects().begin(), objects().end());
    std::unordered_set<opf::object*> wanted;
    for (opf::object* source : textSources())
        if (edited.count(source) == 0) wanted.insert(source);
    std::vector<opf::object*> kept;
    for (opf::object* o : observed_) {
        if (wanted.erase(o) != 0) {
            kept.push_back(o);
        } else if (o->is_attached(this) && !o->detach(this)) {
            // Not observed any more.
        }
    }
    for (opf::object* o : wanted) {
        if (!o->is_attached(this) && !o->attach(this)) {
            // Observed already.
        }
        kept.push_back(o);
    }
    observed_ = std::move(kept);
}

bool CPPRTFText::notify(opf::subject& sender, const opf::message& msg) {
    opf::object* o = msg.object();
    const auto found = std::find(observed_.begin(), observed_.end(), o);
    if (found == observed_.end() || containsObject(o)) return CnubixPropPage::notify(sender, msg);
    const std::uint32_t kind = msg.kind();
    if (kind == opf::message_kind::obj_pre_delete || kind == opf::message_kind::obj_delete) {
        if (o->is_attached(this) && !o->detach(this)) {
            // Not observed any more.
        }
        observed_.erase(found);
        return true;
    }
    if (kind != opf::message_kind::property_set && kind != opf::message_kind::property_delete) return true;
    const opf::property_change_message* change = msg.as_property_change();
    if (change != nullptr && (change->property_id() == rtfProperty_ || change->property_id() == textProperty_))
        refresh(change->property_id());
    return true;
}

bool CPPRTFText::accepts(const opf::object* o) const {
    if (notePage_) return isNoteOrTemplate(o);
    const opf::meta_object* meta = nbx::NBXObject::metaObject(o);
    return meta != nullptr && meta->has_property(textProperty_) && meta->has_property(rtfProperty_);
}

int CPPRTFText::dialogId() const { return dialog::richText; }

std::span<const widgets::FormControl> CPPRTFText::formTemplate() const {
    if (notePage_) return kNoteForm;
    return {};
}

QAction* CPPRTFText::action(int command) const {
    if (toolBar_ == nullptr) return nullptr;
    for (QAction* act : toolBar_->actions())
        if (act->data().toInt() == command) return act;
    return nullptr;
}

void CPPRTFText::bindControls() {
    CnubixPropPage::bindControls();
    QVBoxLayout* top = pageBodyLayout(*this);
    if (top == nullptr) return;
    QWidget* content = top->parentWidget();

    toolBar_ = new QToolBar(content);
    toolBar_->setObjectName("richTextToolBar");
    toolBar_->setIconSize(QSize(16, 16));
    const struct {
        int command;
        const char* text;
        const char* tip;
        bool checkable;
        bool separatorAfter;
    } buttons[] = {
        {richText::bold, "B", "Bold", true, false},
        {richText::italic, "I", "Italic", true, false},
        {richText::underline, "U", "Underline", true, true},
        {richText::alignLeft, "Left", "Align Left", true, false},
        {richText::alignCenter, "Center", "Center", true, false},
        {richText::alignRight, "Right", "Align Right", true, true},
        {richText::bullets, "\u2022 List", "Bullets", true, true},
        {richText::undo, "Undo", "Undo", false, false},
        {richText::redo, "Redo", "Redo", false, false},
    };
    auto* alignments = new QActionGroup(toolBar_);
    for (const auto& button : buttons) {
        QAction* act = toolBar_->addAction(QString::fromUtf8(button.text));
        act->setToolTip(button.tip);
        act->setData(button.command);
        act->setObjectName(QString("command%1").arg(button.command));
        act->setCheckable(button.checkable);
        if (button.command == richText::alignLeft || button.command == richText::alignCenter ||
            button.command == richText::alignRight)
            alignments->addAction(act);
        if (button.separatorAfter) toolBar_->addSeparator();
    }
    QFont font = action(richText::bold)->font();
    font.setBold(true);
    action(richText::bold)->setFont(font);
    font = action(richText::italic)->font();
    font.setItalic(true);
    action(richText::italic)->setFont(font);
    font = action(richText::underline)->font();
    font.setUnderline(true);
    action(richText::underline)->setFont(font);

    editor_ = new QTextEdit(content);
    editor_->setObjectName("richTextEditor");
    editor_->setProperty("controlId", richText::editor);
    editor_->setAcceptRichText(true);
    editor_->setMinimumHeight(200);
    // The note's controls stay above its tool bar and editor.
    int at = 0;
    if (notePage_) {
        at = top->count();
        if (at > 0 && top->itemAt(at - 1)->spacerItem() != nullptr) --at;
    }
    top->insertWidget(at, toolBar_);
    top->insertWidget(at + 1, editor_, 1);
    if (notePage_) bindNoteControls();

    auto charFormat = [this](const std::function<void(QTextCharFormat&, bool)>& change, bool on) {
        QTextCharFormat format;
        change(format, on);
        editor_->mergeCurrentCharFormat(format);
        editor_->setFocus();
    };
    connect(action(richText::bold), &QAction::triggered, this, [charFormat](bool on) {
        charFormat([](QTextCharFormat& f, bool b) { f.setFontWeight(b ? QFont::Bold : QFont::Normal); }, on);
    });
    connect(action(richText::italic), &QAction::triggered, this,
            [charFormat](bool on) { charFormat([](QTextCharFormat& f, bool b) { f.setFontItalic(b); }, on); });
    connect(action(richText::underline), &QAction::triggered, this,
            [charFormat](bool on) { charFormat([](QTextCharFormat& f, bool b) { f.setFontUnderline(b); }, on); });
    const std::pair<int, Qt::Alignment> aligns[] = {{richText::alignLeft, Qt::AlignLeft},
                                                    {richText::alignCenter, Qt::AlignHCenter},
                                                    {richText::alignRight, Qt::AlignRight}};
    for (const auto& [command, align] : aligns)
        connect(action(command), &QAction::triggered, this, [this, alignment = align] {
            editor_->setAlignment(alignment);
            editor_->setFocus();
        });
    connect(action(richText::bullets), &QAction::triggered, this, [this](bool on) {
        QTextCursor cursor = editor_->textCursor();
        if (on) {
            cursor.createList(QTextListFormat::ListDisc);
        } else if (QTextList* list = cursor.currentList()) {
            list->remove(cursor.block());
            QTextBlockFormat format = cursor.blockFormat();
            format.setIndent(0);
            cursor.setBlockFormat(format);
        }
        editor_->setFocus();
    });
    connect(action(richText::undo), &QAction::triggered, editor_, &QTextEdit::undo);
    connect(action(richText::redo), &QAction::triggered, editor_, &QTextEdit::redo);
    connect(editor_, &QTextEdit::undoAvailable, action(richText::undo), &QAction::setEnabled);
    connect(editor_, &QTextEdit::redoAvailable, action(richText::redo), &QAction::setEnabled);
    action(richText::undo)->setEnabled(false);
    action(richText::redo)->setEnabled(false);
    connect(editor_, &QTextEdit::currentCharFormatChanged, this, [this] { showFormat(); });
    connect(editor_, &QTextEdit::cursorPositionChanged, this, [this] { showFormat(); });
    connect(editor_, &QTextEdit::textChanged, this, [this] {
        if (isRefreshing()) return;
        modified_ = true;
        if (!isEditing()) setEditing(true);
    });
    editor_->installEventFilter(new FocusWatch(
        editor_, [this] { modified_ = false; },
        [this] {
            if (!commitText()) {
                // Refused: the model kept its text, which the page shows again.
            }
        }));
}

void CPPRTFText::showFormat() {
    if (editor_ == nullptr) return;
    const QTextCharFormat format = editor_->currentCharFormat();
    action(richText::bold)->setChecked(format.fontWeight() >= QFont::Bold);
    action(richText::italic)->setChecked(format.fontItalic());
    action(richText::underline)->setChecked(format.fontUnderline());
    const Qt::Alignment alignment = editor_->alignment();
    action(richText::alignCenter)->setChecked(alignment & Qt::AlignHCenter);
    action(richText::alignRight)->setChecked(alignment & Qt::AlignRight);
    action(richText::alignLeft)->setChecked(!(alignment & (Qt::AlignHCenter | Qt::AlignRight)));
    action(richText::bullets)->setChecked(editor_->textCursor().currentList() != nullptr);
}

std::string CPPRTFText::editorRtf() const {
    return editor_ != nullptr ? rtf::writeRtf(rtf::rtfDocumentOf(*editor_->document())) : std::string();
}

std::string CPPRTFText::editorPlainText() const {
    return editor_ != nullptr ? rtf::rtfDocumentOf(*editor_->document()).plainText() : std::string();
}

void CPPRTFText::loadText() {
    if (editor_ == nullptr || objects().size() != 1) return;
    const nbx::selection sources = textSources();
    if (sources.empty() || rtfProperty_ == 0) {
        // A note that displays no text, or an attached note's table gone.
        editor_->clear();
        editor_->document()->clearUndoRedoStacks();
        return;
    }
    const std::string stored = nbx::NBXObjects::stringProp(sources, rtfProperty_, nullptr);
    RtfDocument document;
    std::string reason;
    if (!stored.empty()) document = rtf::readRtf(stored, &reason);
    // A text stored without its RTF (or with RTF this page cannot read) is
    // shown as the plain text it is, never as an empty editor.
    if (document.paragraphs.empty()) {
        const std::string plain = nbx::NBXObjects::stringProp(sources, textProperty_, nullptr);
        if (!plain.empty()) {
            std::size_t begin = 0;
            while (begin <= plain.size()) {
                std::size_t end = plain.find('\n', begin);
                if (end == std::string::npos) end = plain.size();
                std::string line = plain.substr(begin, end - begin);
                if (!line.empty() && line.back() == '\r') line.pop_back();
                document.paragraphs.push_back({{{line, false, false, false}}, RtfAlignment::left, false});
                begin = end + 1;
            }
        }
    }
    rtf::fillTextDocument(*editor_->document(), document);
    editor_->document()->clearUndoRedoStacks();
    editor_->document()->setModified(false);
}

void CPPRTFText::refresh(std::uint32_t propertyId) {
    CnubixPropPage::refresh(propertyId);
    if (!isInitialized() || editor_ == nullptr || objects().empty() || committing_) return;
    if (notePage_) {
        refreshNoteControls(propertyId);
        // Another Display Property is another text, perhaps of another object.
        if (propertyId == 0 || propertyId == richText::displayProperty) observeTextSources();
        if (propertyId == richText::displayProperty) propertyId = 0;
    }
    if (propertyId != 0 && propertyId != rtfProperty_ && propertyId != textProperty_) {
        enableControls();
        return;
    }
    const bool was = isRefreshing();
    setRefreshing(true);
    loadText();
    modified_ = false;
    setRefreshing(was);
    enableControls();
}

void CPPRTFText::enableControls() {
    if (editor_ == nullptr) return;
    // Several objects have several texts: the editor shows none of them.
    const bool one = objects().size() == 1;
    editor_->setEnabled(one);
    toolBar_->setEnabled(one);
    if (notePage_) enableNoteControls();
}

std::vector<opf::object*> CPPRTFText::textSources() const {
    if (!notePage_) return objects();
    std::vector<opf::object*> sources;
    std::unordered_set<const opf::object*> seen;
    for (opf::object* o : objects()) {
        opf::object* source = o;
        if (o->type() == nbx::meta_type::diagram_note && !isTopLevelNote(o) && rtfProperty_ != richText::rtfDisplayText)
            source = nbx::diagrams::NBXDiagramFigures::modelObject(o->owner());
        if (source != nullptr && seen.insert(source).second) sources.push_back(source);
    }
    return sources;
}

void CPPRTFText::followDisplayProperty() {
    bool differs = false;
    bool hasValue = false;
    const std::int32_t shown = nbx::NBXObjects::intProp(objects(), richText::displayProperty, differs, hasValue);
    const std::uint32_t value = differs || !hasValue ? 0 : static_cast<std::uint32_t>(shown);
    switch (value) {
    case richText::rtfNote: textProperty_ = property::note; break;
    case richText::rtfDefinition: textProperty_ = property::definition; break;
    case richText::rtfDisplayText: textProperty_ = richText::displayText; break;
    default: textProperty_ = 0; break;
    }
    rtfProperty_ = textProperty_ == 0 ? 0 : value;
}

int CPPRTFText::noteLinkType() const {
    const opf::object* first = firstObject();
    if (first == nullptr || first->type() == nbx::meta_type::diagram_note_template) return 0;
    return pages::commonLinkType(objects());
}

void CPPRTFText::refreshNoteControls(std::uint32_t propertyId) {
    const bool was = isRefreshing();
    setRefreshing(true);
    if (propertyId == 0 || propertyId == richText::displayProperty) {
        followDisplayProperty();
        if (auto* shown = qobject_cast<QComboBox*>(control(richText::displayPropertyCombo)))
            shown->setCurrentIndex(rtfProperty_ == 0 ? -1 : shown->findData(rtfProperty_));
    }
    const opf::object* first = firstObject();
    if (first != nullptr && first->type() != nbx::meta_type::diagram_note_template) {
        if (propertyId == 0 || propertyId == link_prop::type)
            if (auto* types = qobject_cast<QComboBox*>(control(image::typeCombo)))
                types->setCurrentIndex(pages::commonLinkType(objects()));
        auto* hyperlink = CnubixHyperlink::attachTo(control(image::link));
        if ((propertyId == 0 || propertyId == link_prop::reference) && hyperlink != nullptr) {
            bool differs = false;
            opf::object* target = nbx::NBXObjects::referenceProp(objects(), link_prop::reference, &differs);
            if (differs)
                hyperlink->setText(multipleText);
            else if (target != nullptr)
                hyperlink->setText(QString::fromStdString(nbx::NBXObject::metaName(target) + ": " +
                                                          opf::object_full_path_name(target)));
            else
                hyperlink->setText(QString());
            hyperlink->setTargetObject(differs ? nullptr : target);
            hyperlink->refreshTipText();
        }
        if (propertyId == 0 || propertyId == link_prop::path) showStringProp(image::pathEdit, link_prop::path);
    }
    setRefreshing(was);
}

void CPPRTFText::enableNoteControls() {
    const opf::object* first = firstObject();
    if (first == nullptr) return;
    auto set = [this](int id, bool enabled, bool visible) {
        if (QWidget* w = control(id)) {
            w->setVisible(visible);
            w->setEnabled(enabled);
        }
    };
    const bool isTemplate = first->type() == nbx::meta_type::diagram_note_template;
    // A note on the diagram shows its own text; the choice is an attached
    // note's or a template's.
    const bool chooses = first->type() != nbx::meta_type::diagram_note || !isTopLevelNote(first);
    set(richText::displayPropertyLabel, chooses, chooses);
    set(richText::displayPropertyCombo, chooses, chooses);
    set(image::typeLabel, !isTemplate, !isTemplate);
    set(image::typeCombo, !isTemplate, !isTemplate);
    const int t = noteLinkType();
    set(image::linkLabel, t != 0, t != 0);
    set(image::pathEdit, t == 2 || t == 3, t == 2 || t == 3);
    set(image::link, t == 1, t == 1);
    set(image::browse, t == 1 || t == 2, t != 0);
    // A template has no text of its own to edit.
    editor_->setVisible(!isTemplate);
    toolBar_->setVisible(!isTemplate);
    if (isTemplate) {
        editor_->setEnabled(false);
        toolBar_->setEnabled(false);
    }
}

void CPPRTFText::bindNoteControls() {
    if (auto* shown = qobject_cast<QComboBox*>(control(richText::displayPropertyCombo))) {
        for (const auto& [text, value] : kDisplayEntries) shown->addItem(text, value);
        connect(shown, &QComboBox::activated, this, [this](int index) {
            if (!isRefreshing()) chooseDisplayProperty(index);
        });
    }
    if (auto* types = qobject_cast<QComboBox*>(control(image::typeCombo))) {
        // The item index is the value.
        if (firstObject() != nullptr) fillTranslatedComboForObject(*types, *firstObject(), link_prop::type, dbmsType());
        connect(types, &QComboBox::activated, this, [this](int index) {
            if (!isRefreshing()) chooseLinkType(index);
        });
    }
    CnubixHyperlink::attachTo(control(image::link));
    if (auto* button = qobject_cast<QPushButton*>(control(image::browse)))
        connect(button, &QPushButton::clicked, this, [this] { browseLinkTarget(); });
}

void CPPRTFText::chooseDisplayProperty(int index) {
    auto* shown = qobject_cast<QComboBox*>(control(richText::displayPropertyCombo));
    opf::object* first = firstObject();
    if (shown == nullptr || first == nullptr || index < 0) return;
    // What was typed belongs to the text shown so far.
    if (!commitText()) return;
    const QPointer<CPPRTFText> alive(this);
    bool done = false;
    {
        opf::transaction_object transaction(first->model(), "Change Display Prop");
        done = changeIntProp(objects(), richText::displayProperty, shown->itemData(index).toInt(), 0) &&
               transaction.commit();
    }
    if (!done && !alive.isNull()) refresh(0);
}

void CPPRTFText::chooseLinkType(int index) {
    if (index < 0 || objects().empty()) return;
    const QPointer<CPPRTFText> alive(this);
    if (!nbx::NBXObjects::changeProp(objects(), link_prop::type, opf::short_property(static_cast<std::int16_t>(index)))) {
        if (!alive.isNull()) refresh(link_prop::type);
        return;
    }
    if (alive.isNull() || firstObject() == nullptr) return;
    // A link to an object or a file is of no use until it has its target.
    const std::int16_t now = nbx::NBXObject::shortProp(firstObject(), link_prop::type, 0);
    if (now == 1 || now == 2) browseLinkTarget();
}

bool CPPRTFText::browseLinkTarget() { return pages::browseLinkTarget(nullptr, objects()); }

bool CPPRTFText::applyControl(int controlId) {
    if (!notePage_ || controlId != image::pathEdit) return CnubixPropPage::applyControl(controlId);
    const QString text = qobject_cast<QLineEdit*>(control(controlId))->text();
    if (text == multipleText) return true;
    // An emptied path takes the Link Path from every note.
    if (text.isEmpty()) return nbx::NBXObjects::deleteProp(objects(), link_prop::path);
    return nbx::NBXObjects::setStringProp(objects(), link_prop::path, text.toStdString(), true, false);
}

bool CPPRTFText::commitText() {
    opf::object* first = firstObject();
    if (first == nullptr || editor_ == nullptr || committing_ || objects().size() != 1) return true;
    const nbx::selection sources = textSources();
    if (sources.empty() || rtfProperty_ == 0 || !editor_->isEnabled()) return true;
    first = sources.front();
    const std::string rtfText = editorRtf();
    if (!modified_) {
        // Unchanged by the user: stored only when the editor would write
        // something else than what another writer stored.
        const std::string stored = nbx::NBXObjects::stringProp(sources, rtfProperty_, nullptr);
        if (stored.empty() || stored == rtfText) return true;
        modified_ = true;
    }
    const std::string plain = editorPlainText();
    committing_ = true;
    const bool was = isRefreshing();
    setRefreshing(true);
    opf::model* m = model();
    const std::string name = "Change " + nbx::NBXModel::metaNameObj(m, first->type(), 0) + " " +
                             opf::property_name(first->type(), textProperty_, m);
    bool done = false;
    {
        opf::transaction_object transaction(m, name);
        // A blank text removes both values rather than storing an empty one.
        if (blank(plain))
            done = nbx::NBXObjects::deleteProp(sources, textProperty_) &&
                   nbx::NBXObjects::deleteProp(sources, rtfProperty_);
        else
            done = nbx::NBXObjects::changeProp(sources, rtfProperty_, opf::string_property(rtfText)) &&
                   nbx::NBXObjects::changeProp(sources, textProperty_, opf::string_property(plain));
        // Refused: the guard rolls back whatever part was done.
        done = done && transaction.commit();
    }
    setRefreshing(was);
    committing_ = false;
    modified_ = false;
    if (isEditing()) setEditing(false);
    if (!done) refresh(0);
    return done;
}

void CPPRTFText::selectionChanging(const selection& outgoing) {
    if (!commitText()) {
        // Refused: the outgoing objects keep their text.
    }
    CnubixPropPage::selectionChanging(outgoing);
}

void CPPRTFText::hideEvent(QHideEvent* event) {
    // Leaving the page stores what was typed on it.
    if (!commitText()) {
        // Refused: the model kept its text.
    }
    CnubixPropPage::hideEvent(event);
}

bool CPPRTFText::showsProperty(std::uint32_t propertyId) const {
    if (notePage_ && (propertyId == richText::displayProperty || propertyId == link_prop::type ||
                      propertyId == link_prop::path || propertyId == link_prop::reference))
        return true;
    return propertyId == rtfProperty_ || propertyId == textProperty_ || CnubixPropPage::showsProperty(propertyId);
}

CPPNote::CPPNote(CnubixPropSheet* sheet) : CPPRTFText(sheet, property::note, "Note", dialog::richText) {
    setObjectName(QString("page%1").arg(dialog::note));
}

int CPPNote::dialogId() const { return dialog::note; }

}  // namespace qm::pages::grids
