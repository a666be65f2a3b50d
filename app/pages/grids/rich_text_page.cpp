#include "rich_text_page.h"

#include <QAction>
#include <QActionGroup>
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

#include "framework/page_ids.h"
#include "page_body.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "nbx/selection.h"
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

}  // namespace

CPPRTFText::CPPRTFText(CnubixPropSheet* sheet, std::uint32_t textProperty, const QString& caption, int templateId)
    : CnubixPropPage(sheet, templateId, caption),
      textProperty_(textProperty),
      rtfProperty_(textProperty == property::note ? richText::rtfNote : richText::rtfDefinition) {}

CPPRTFText::~CPPRTFText() = default;

bool CPPRTFText::accepts(const opf::object* o) const {
    const opf::meta_object* meta = nbx::NBXObject::metaObject(o);
    return meta != nullptr && meta->has_property(textProperty_) && meta->has_property(rtfProperty_);
}

int CPPRTFText::dialogId() const { return dialog::richText; }

std::span<const widgets::FormControl> CPPRTFText::formTemplate() const { return {}; }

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
    top->insertWidget(0, toolBar_);
    top->insertWidget(1, editor_, 1);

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
    const nbx::selection& sources = objects();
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
    if (propertyId != 0 && propertyId != rtfProperty_ && propertyId != textProperty_) return;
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
}

bool CPPRTFText::commitText() {
    opf::object* first = firstObject();
    if (first == nullptr || editor_ == nullptr || committing_ || objects().size() != 1) return true;
    const nbx::selection sources = objects();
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
    return propertyId == rtfProperty_ || propertyId == textProperty_ || CnubixPropPage::showsProperty(propertyId);
}

CPPNote::CPPNote(CnubixPropSheet* sheet) : CPPRTFText(sheet, property::note, "Note", dialog::richText) {
    setObjectName(QString("page%1").arg(dialog::note));
}

int CPPNote::dialogId() const { return dialog::note; }

}  // namespace qm::pages::grids
