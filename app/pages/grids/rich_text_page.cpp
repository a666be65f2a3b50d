#include "rich_text_page.h"

#include <QAction>
#include <QDoubleValidator>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QSignalBlocker>
#include <cmath>
#include <QActionGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QMessageBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDateTime>
#include <QGraphicsView>
#include <QGridLayout>
#include <QIcon>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>
#include <QWidgetAction>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QEvent>
#include <QKeyEvent>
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
#include "frame/command_ids.h"
#include "frame/main_frame.h"
#include "framework/page_ids.h"
#include "host/modal_runner.h"
#include "hyperlink.h"
#include "images/icon_set.h"
#include "image_pages.h"
#include "page_body.h"
#include "nbx/drawables.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "nbx/selection.h"
#include "nbx/template_choices.h"
#include "opf/message.h"
#include "opf/meta_model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "rtf/rtf_document.h"
#include "rtf/rtf_text_document.h"
#include "settings/diagram/settings_support.h"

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

// Calls `left` when the user leaves a list's text: Tab, Shift+Tab or the
// focus going elsewhere.
class LeaveWatch : public QObject {
public:
    LeaveWatch(QObject* parent, std::function<void()> left) : QObject(parent), left_(std::move(left)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusOut) left_();
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Tab || key == Qt::Key_Backtab) left_();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> left_;
};

bool blank(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
}

using widgets::FormControl;
using widgets::FormKind;
constexpr int outside = widgets::DialogForm::outside;

// The note's own controls above the editor: its template, what it
// displays, its link and its outline.
constexpr auto kNoteForm = std::to_array<FormControl>({
    {richText::templateLink, FormKind::link, "Template:", outside, 0},
    {richText::templateCombo, FormKind::combo, "", outside, 0},
    {richText::displayPropertyLabel, FormKind::label, "Display Property:", outside, 1},
    {richText::displayPropertyCombo, FormKind::combo, "", outside, 1},
    {image::typeLabel, FormKind::label, "Li&nk Type:", outside, 2},
    {image::typeCombo, FormKind::combo, "", outside, 2},
    {image::linkLabel, FormKind::label, "&Link:", outside, 3},
    {image::link, FormKind::link, "abcdefghijklmnopqrstuvwxyz", outside, 3},
    {image::pathEdit, FormKind::edit, "", outside, 4},
    {image::browse, FormKind::button, "&Browse...", outside, 4},
    {richText::outlineColourLabel, FormKind::label, "Outline Color: ", outside, 5},
    {richText::outlineColour, FormKind::button, "", outside, 5},
    {richText::outlineWidthLabel, FormKind::label, "Outline Width: ", outside, 6},
    {richText::outlineWidth, FormKind::combo, "", outside, 6},
});

// The colours of the background's colour selector, as stored colour values
// (red in the low byte), eight a row.
constexpr std::uint32_t kSelectorColours[] = {
    0x000000, 0x003399, 0x003333, 0x003300, 0x663300, 0x800000, 0x993333, 0x333333,
    0x000080, 0x0066FF, 0x008080, 0x008000, 0x808000, 0xFF0000, 0x996666, 0x808080,
    0x0000FF, 0x0099FF, 0x00CC99, 0x669933, 0xCCCC33, 0xFF6633, 0x800080, 0x969696,
    0xFF00FF, 0x00CCFF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFFCC00, 0x663399, 0xC0C0C0,
    0xCC99FF, 0x99CCFF, 0x99FFFF, 0xCCFFCC, 0xFFFFCC, 0xFFCC99, 0xFF99CC, 0xFFFFFF,
};

// A grid of colour buttons in a drop-down menu; a click closes the menu
// and hands the colour on.
QWidget* colourSelector(QMenu& menu, const std::function<void(std::uint32_t)>& picked) {
    auto* grid = new QWidget(&menu);
    grid->setObjectName("colourSelector");
    auto* layout = new QGridLayout(grid);
    layout->setSpacing(2);
    layout->setContentsMargins(4, 4, 4, 4);
    int at = 0;
    for (std::uint32_t colour : kSelectorColours) {
        auto* button = new QToolButton(grid);
        const QColor shown = settings::colourOfRef(colour);
        button->setObjectName("colour" + shown.name().mid(1));
        button->setFixedSize(18, 18);
        button->setStyleSheet(QString("background-color: %1; border: 1px solid gray;").arg(shown.name()));
        button->setToolTip(shown.name());
        QObject::connect(button, &QToolButton::clicked, &menu, [&menu, picked, colour] {
            menu.close();
            picked(colour);
        });
        layout->addWidget(button, at / 8, at % 8);
        ++at;
    }
    return grid;
}

// The picture of a colour button: its letters over a bar of the colour.
QIcon lettersOverColour(const QString& letters, const QColor& colour, int pixelSize) {
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.fillRect(QRect(0, 12, 16, 4), colour);
    painter.setPen(Qt::black);
    painter.drawRect(QRect(0, 12, 15, 3));
    QFont font = painter.font();
    font.setPixelSize(pixelSize);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRect(0, 0, 16, 12), Qt::AlignCenter, letters);
    return QIcon(picture);
}

QIcon backgroundIcon(std::uint32_t colour) { return lettersOverColour("ab", settings::colourOfRef(colour), 10); }

// A text colour as the RTF document keeps it (0xRRGGBB, -1 the editor's
// own) and as the editor shows it (black for the editor's own).
QColor shownTextColour(std::int32_t colour) {
    return colour < 0 ? QColor(Qt::black) : QColor::fromRgb(0xFF000000u | std::uint32_t(colour));
}
std::int32_t keptTextColour(const QColor& colour) { return static_cast<std::int32_t>(colour.rgb() & 0xFFFFFFu); }

QIcon textColourIcon(std::int32_t colour) { return lettersOverColour("A", shownTextColour(colour), 12); }

// A picture of lines of text set as the command sets them: aligned left,
// centred or right, or as a list with its bullets.
QIcon paragraphIcon(Qt::Alignment alignment, bool bullets) {
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    const int widths[] = {14, 9, 12, 7};
    for (int line = 0; line < 4; ++line) {
        const int y = 2 + line * 4;
        if (bullets) {
            painter.fillRect(QRect(0, y - 1, 3, 3), Qt::black);
            painter.fillRect(QRect(5, y, 11 - (line % 2) * 3, 1), Qt::black);
            continue;
        }
        const int w = widths[line];
        const int x = (alignment & Qt::AlignHCenter) ? (16 - w) / 2 : (alignment & Qt::AlignRight) ? 16 - w : 1;
        painter.fillRect(QRect(x, y, w, 1), Qt::black);
    }
    return QIcon(picture);
}

// A calendar leaf: the picture of Insert Date and Time.
QIcon dateIcon() {
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.fillRect(QRect(1, 2, 14, 13), Qt::white);
    painter.fillRect(QRect(1, 2, 14, 4), QColor(180, 30, 30));
    painter.setPen(Qt::black);
    painter.drawRect(QRect(1, 2, 13, 12));
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column) painter.fillRect(QRect(3 + column * 4, 8 + row * 3, 2, 2), Qt::black);
    return QIcon(picture);
}

// The active diagram drawn again now, not when the event loop gets to it.
void redrawActiveDiagram() {
    shell::CMainFrame* frame = shell::mainFrame();
    QMdiSubWindow* active = frame != nullptr && frame->mdiArea() != nullptr ? frame->mdiArea()->activeSubWindow() : nullptr;
    if (active == nullptr) return;
    for (QGraphicsView* view : active->findChildren<QGraphicsView*>()) view->viewport()->repaint();
}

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
    for (const QToolBar* bar : {toolBar_, secondToolBar_})
        if (bar != nullptr)
            for (QAction* act : bar->actions())
                if (act->data().toInt() == command) return act;
    return nullptr;
}

QWidget* CPPRTFText::commandButton(int command) const {
    QAction* act = action(command);
    if (act == nullptr) return nullptr;
    for (const QToolBar* bar : {toolBar_, secondToolBar_})
        if (QWidget* button = bar->widgetForAction(act)) return button;
    return nullptr;
}

void CPPRTFText::bindSecondToolBar(QWidget* content) {
    // The editor keeps the focus, with its selection, after each command.
    using Edit = void (*)(QTextEdit&);
    const std::pair<int, Edit> editing[] = {{richText::cut, [](QTextEdit& e) { e.cut(); }},
                                            {richText::copy, [](QTextEdit& e) { e.copy(); }},
                                            {richText::paste, [](QTextEdit& e) { e.paste(); }},
                                            {richText::undo, [](QTextEdit& e) { e.undo(); }},
                                            {richText::redo, [](QTextEdit& e) { e.redo(); }}};
    for (const auto& [command, edit] : editing)
        connect(action(command), &QAction::triggered, this, [this, run = edit] {
            run(*editor_);
            editor_->setFocus();
        });
    connect(action(richText::find), &QAction::triggered, this, [this] { findInEditor(); });
    connect(action(richText::dateTime), &QAction::triggered, this, [this] {
        editor_->insertPlainText(QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat));
        editor_->setFocus();
    });
    auto* textColour = new QAction(textColourIcon(-1), "Text Color", secondToolBar_);
    textColour->setData(richText::textColour);
    textColour->setObjectName(QString("command%1").arg(richText::textColour));
    textColour->setToolTip("Text Color");
    auto* textMenu = new QMenu(content);
    textMenu->setObjectName("textColourMenu");
    QAction* automatic = textMenu->addAction("Automatic");
    automatic->setData(richText::textAutomatic);
    connect(automatic, &QAction::triggered, this, [this] { applyTextColour(-1); });
    auto* textCells = new QWidgetAction(textMenu);
    textCells->setData(richText::textSelector);
    textCells->setDefaultWidget(colourSelector(*textMenu, [this](std::uint32_t colour) {
        applyTextColour(keptTextColour(settings::colourOfRef(colour)));
    }));
    textMenu->addAction(textCells);
    QAction* textMore = textMenu->addAction("More Colors...");
    textMore->setData(richText::textMoreColours);
    connect(textMore, &QAction::triggered, this, [this] {
        QColorDialog dialog(shownTextColour(textColour_), shell::dialogParent());
        dialog.setObjectName("colourDialog");
        const bool accepted = shell::runModal(dialog) == QDialog::Accepted;
        editor_->setFocus();
        if (accepted) applyTextColour(keptTextColour(dialog.currentColor()));
    });
    textColour->setMenu(textMenu);
    secondToolBar_->addAction(textColour);
    if (auto* button = qobject_cast<QToolButton*>(secondToolBar_->widgetForAction(textColour)))
        button->setPopupMode(QToolButton::MenuButtonPopup);
    connect(textColour, &QAction::triggered, this, [this] { applyTextColour(textColour_); });

    auto* background = new QAction(backgroundIcon(backgroundColour_), "Background Color", secondToolBar_);
    background->setData(richText::backgroundColour);
    background->setObjectName(QString("command%1").arg(richText::backgroundColour));
    background->setToolTip("Background Color");
    auto* menu = new QMenu(content);
    menu->setObjectName("backgroundColourMenu");
    auto* selector = new QWidgetAction(menu);
    selector->setData(richText::backgroundSelector);
    selector->setDefaultWidget(colourSelector(*menu, [this](std::uint32_t colour) {
        if (!applyBackgroundColour(colour)) showBackground();
    }));
    menu->addAction(selector);
    QAction* more = menu->addAction("More Colors...");
    more->setData(richText::moreColours);
    more->setObjectName(QString("command%1").arg(richText::moreColours));
    connect(more, &QAction::triggered, this, [this] { chooseMoreColours(); });
    background->setMenu(menu);
    secondToolBar_->addAction(background);
    if (auto* button = qobject_cast<QToolButton*>(secondToolBar_->widgetForAction(background)))
        button->setPopupMode(QToolButton::MenuButtonPopup);
    // A click on a button hands the focus to the editor, which keeps it:
    // the page behind the bar would take it otherwise, and the editor would
    // store its text and lose its selection at every click.
    for (QToolBar* bar : {toolBar_, secondToolBar_})
        for (QAction* act : bar->actions())
            if (QWidget* pressed = bar->widgetForAction(act)) {
                pressed->setFocusPolicy(Qt::ClickFocus);
                pressed->setFocusProxy(editor_);
            }
    // The button itself applies the colour the editor shows.
    connect(background, &QAction::triggered, this, [this] {
        if (!applyBackgroundColour(backgroundColour_)) showBackground();
    });
}

void CPPRTFText::findInEditor() {
    QDialog dialog(shell::dialogParent());
    dialog.setObjectName("richTextFindDialog");
    dialog.setWindowTitle("Find");
    auto* form = new QFormLayout(&dialog);
    auto* text = new QLineEdit(findText_, &dialog);
    text->setObjectName("findText");
    text->selectAll();
    auto* matchCase = new QCheckBox("Match &case", &dialog);
    matchCase->setObjectName("findMatchCase");
    matchCase->setChecked(findMatchCase_);
    auto* caption = new QLabel("Fi&nd what:", &dialog);
    caption->setBuddy(text);
    form->addRow(caption, text);
    form->addRow(QString(), matchCase);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, &dialog);
    QPushButton* next = buttons->addButton("&Find Next", QDialogButtonBox::AcceptRole);
    next->setObjectName("findNext");
    next->setDefault(true);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    const bool accepted = shell::runModal(dialog) == QDialog::Accepted;
    editor_->setFocus();
    if (!accepted || text->text().isEmpty()) return;
    findText_ = text->text();
    findMatchCase_ = matchCase->isChecked();
    const QTextDocument::FindFlags flags = findMatchCase_ ? QTextDocument::FindCaseSensitively : QTextDocument::FindFlags();
    if (editor_->find(findText_, flags)) return;
    // Past the end: from the start again.
    const QTextCursor from = editor_->textCursor();
    editor_->moveCursor(QTextCursor::Start);
    if (editor_->find(findText_, flags)) return;
    editor_->setTextCursor(from);
    shell::showMessage(QMessageBox::Information, QString("Cannot find \"%1\".").arg(findText_));
}

void CPPRTFText::applyTextColour(std::int32_t colour) {
    textColour_ = colour;
    if (QAction* button = action(richText::textColour)) button->setIcon(textColourIcon(colour));
    QTextCursor cursor = editor_->textCursor();
    if (colour >= 0) {
        QTextCharFormat format;
        format.setForeground(shownTextColour(colour));
        editor_->mergeCurrentCharFormat(format);
    } else if (!cursor.hasSelection()) {
        QTextCharFormat format = editor_->currentCharFormat();
        format.clearForeground();
        editor_->setCurrentCharFormat(format);
    } else {
        // The editor's own colour again, character by character, so that
        // the rest of each character's format stays.
        const int end = cursor.selectionEnd();
        cursor.beginEditBlock();
        for (int at = cursor.selectionStart(); at < end; ++at) {
            QTextCursor piece(editor_->document());
            piece.setPosition(at);
            piece.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
            QTextCharFormat format = piece.charFormat();
            format.clearForeground();
            piece.setCharFormat(format);
        }
        cursor.endEditBlock();
    }
    editor_->setFocus();
}

void CPPRTFText::chooseMoreColours() {
    QColorDialog dialog(settings::colourOfRef(backgroundColour_), shell::dialogParent());
    dialog.setObjectName("colourDialog");
    if (shell::runModal(dialog) != QDialog::Accepted) return;
    if (!applyBackgroundColour(settings::refOfColour(dialog.currentColor()))) showBackground();
}

bool CPPRTFText::applyBackgroundColour(std::uint32_t colour) {
    if (!notePage_ || objects().empty()) return true;
    backgroundColour_ = colour;
    const bool done =
        setOnNotes("Change Background Color", richText::fillColour, opf::long_property(static_cast<std::int32_t>(colour)));
    redrawActiveDiagram();
    return done;
}

bool CPPRTFText::setOnNotes(const std::string& undoText, std::uint32_t propertyId, const opf::abstract_property& value) {
    opf::object* first = firstObject();
    if (first == nullptr || first->model() == nullptr) return false;
    const QPointer<CPPRTFText> alive(this);
    bool changed = false;
    bool done = true;
    {
        opf::transaction_object change(first->model(), undoText);
        for (opf::object* o : objects()) {
            bool set = false;
            if (!nbx::NBXObject::setPropertyIfDifferent(o, propertyId, value, &set)) {
                done = false;
                break;
            }
            changed = changed || set;
        }
        // The same value again is no change and no step to undo.
        done = done && (!changed || change.commit());
    }
    if (!done && !alive.isNull()) refresh(propertyId);
    return done;
}

void CPPRTFText::showBackground() {
    if (editor_ == nullptr) return;
    std::uint32_t colour = richText::white;
    if (notePage_ && !objects().empty()) {
        bool differs = false;
        bool hasValue = false;
        const std::int32_t common = nbx::NBXObjects::longProp(objects(), richText::fillColour, differs, hasValue);
        // Notes of several colours show none of them.
        if (hasValue && !differs) colour = static_cast<std::uint32_t>(common);
    }
    backgroundColour_ = colour;
    QPalette palette = editor_->palette();
    palette.setColor(QPalette::Base, settings::colourOfRef(colour));
    editor_->setPalette(palette);
    if (QAction* background = action(richText::backgroundColour)) background->setIcon(backgroundIcon(colour));
}

void CPPRTFText::enableEditCommands(bool enabled) {
    toolBar_->setEnabled(enabled);
    for (int command : {richText::find, richText::cut, richText::copy, richText::paste, richText::dateTime, richText::textColour, richText::alignLeft,
                        richText::alignCenter, richText::alignRight, richText::bullets})
        action(command)->setEnabled(enabled);
    action(richText::undo)->setEnabled(enabled && editor_->document()->isUndoAvailable());
    action(richText::redo)->setEnabled(enabled && editor_->document()->isRedoAvailable());
    // The background is the notes' Fill Color, a change of every note.
    action(richText::backgroundColour)->setEnabled(notePage_ && !objects().empty());
}

void CPPRTFText::bindControls() {
    CnubixPropPage::bindControls();
    QVBoxLayout* top = pageBodyLayout(*this);
    if (top == nullptr) return;
    QWidget* content = top->parentWidget();

    toolBar_ = new QToolBar(content);
    toolBar_->setObjectName("richTextToolBar");
    toolBar_->setProperty("controlId", richText::firstToolBar);
    toolBar_->setIconSize(QSize(16, 16));
    secondToolBar_ = new QToolBar(content);
    secondToolBar_->setObjectName("richTextSecondToolBar");
    secondToolBar_->setProperty("controlId", richText::secondToolBar);
    secondToolBar_->setIconSize(QSize(16, 16));
    bindFontControls();
    const struct {
        QToolBar* bar;
        int command;
        const char* text;
        const char* tip;
        bool checkable;
        bool separatorAfter;
    } buttons[] = {
        {toolBar_, richText::bold, "B", "Bold", true, false},
        {toolBar_, richText::italic, "I", "Italic", true, false},
        {toolBar_, richText::underline, "U", "Underline", true, false},
        {secondToolBar_, richText::find, "Find", "Find", false, false},
        {secondToolBar_, richText::cut, "Cut", "Cut", false, false},
        {secondToolBar_, richText::copy, "Copy", "Copy", false, false},
        {secondToolBar_, richText::paste, "Paste", "Paste", false, false},
        {secondToolBar_, richText::dateTime, "Date", "Insert Date and Time", false, true},
        {secondToolBar_, richText::undo, "Undo", "Undo", false, false},
        {secondToolBar_, richText::redo, "Redo", "Redo", false, true},
        {secondToolBar_, richText::alignLeft, "Left", "Align Left", true, false},
        {secondToolBar_, richText::alignCenter, "Center", "Center", true, false},
        {secondToolBar_, richText::alignRight, "Right", "Align Right", true, true},
        {secondToolBar_, richText::bullets, "\u2022 List", "Bullets", true, true},
    };
    auto* alignments = new QActionGroup(toolBar_);
    for (const auto& button : buttons) {
        QAction* act = button.bar->addAction(QString::fromUtf8(button.text));
        act->setToolTip(button.tip);
        act->setData(button.command);
        act->setObjectName(QString("command%1").arg(button.command));
        act->setCheckable(button.checkable);
        if (button.command == richText::alignLeft || button.command == richText::alignCenter ||
            button.command == richText::alignRight)
            alignments->addAction(act);
        // Pictures where the window has them, so that the bar fits the pane.
        const std::pair<int, int> shellPictures[] = {{richText::find, shell::command::editFind},
                                                     {richText::cut, shell::command::editCut},
                                                     {richText::copy, shell::command::editCopy},
                                                     {richText::paste, shell::command::editPaste},
                                                     {richText::undo, shell::command::editUndo},
                                                     {richText::redo, shell::command::editRedo}};
        for (auto [command, shellCommand] : shellPictures)
            if (command == button.command) act->setIcon(shell::CommandIcon(shellCommand));
        if (button.command == richText::alignLeft) act->setIcon(paragraphIcon(Qt::AlignLeft, false));
        if (button.command == richText::alignCenter) act->setIcon(paragraphIcon(Qt::AlignHCenter, false));
        if (button.command == richText::alignRight) act->setIcon(paragraphIcon(Qt::AlignRight, false));
        if (button.command == richText::bullets) act->setIcon(paragraphIcon(Qt::AlignLeft, true));
        if (button.command == richText::dateTime) act->setIcon(dateIcon());
        if (button.separatorAfter) button.bar->addSeparator();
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
    top->insertWidget(at + 1, secondToolBar_);
    top->insertWidget(at + 2, editor_, 1);
    bindSecondToolBar(content);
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

void CPPRTFText::bindFontControls() {
    QAction* font = toolBar_->addAction("Font...");
    font->setToolTip("Format Font");
    font->setData(richText::formatFont);
    font->setObjectName(QString("command%1").arg(richText::formatFont));
    connect(font, &QAction::triggered, this, [this] { chooseFont(); });

    fontName_ = new QFontComboBox(toolBar_);
    fontName_->setObjectName("fontNameList");
    fontName_->setProperty("controlId", richText::fontName);
    fontName_->setToolTip("Font Name");
    fontName_->setMaximumWidth(150);
    toolBar_->addWidget(fontName_)->setData(richText::fontName);
    // Picked from the list, or typed and left by Return or Tab.
    connect(fontName_, &QComboBox::activated, this, [this] { applyFontName(fontName_->currentText()); });
    fontName_->lineEdit()->installEventFilter(
        new LeaveWatch(fontName_->lineEdit(), [this] { applyFontName(fontName_->currentText()); }));

    fontSize_ = new QComboBox(toolBar_);
    fontSize_->setObjectName("fontSizeList");
    fontSize_->setProperty("controlId", richText::fontSize);
    fontSize_->setToolTip("Font Size");
    fontSize_->setEditable(true);
    fontSize_->setInsertPolicy(QComboBox::NoInsert);
    for (int points : QFontDatabase::standardSizes()) fontSize_->addItem(QString::number(points));
    fontSize_->setValidator(new QDoubleValidator(1, 1638, 1, fontSize_));
    toolBar_->addWidget(fontSize_)->setData(richText::fontSize);
    const auto applyTypedSize = [this] {
        bool number = false;
        const double points = fontSize_->currentText().toDouble(&number);
        if (number && points > 0) applyFontSize(points);
    };
    connect(fontSize_, &QComboBox::activated, this, applyTypedSize);
    // Left by Return, Tab or a click elsewhere: the typed size is applied.
    connect(fontSize_->lineEdit(), &QLineEdit::returnPressed, this, applyTypedSize);
    fontSize_->lineEdit()->installEventFilter(new LeaveWatch(fontSize_->lineEdit(), applyTypedSize));
    toolBar_->addSeparator();
}

void CPPRTFText::applyFontName(const QString& family) {
    if (editor_ == nullptr || family.isEmpty()) return;
    const QTextCharFormat now = editor_->currentCharFormat();
    if (now.hasProperty(QTextFormat::FontFamilies) && now.fontFamilies().toStringList().value(0) == family) return;
    QTextCharFormat format;
    format.setFontFamilies(QStringList{family});
    editor_->mergeCurrentCharFormat(format);
    editor_->setFocus();
}

void CPPRTFText::applyFontSize(double points) {
    if (editor_ == nullptr || points <= 0) return;
    // Only a size that differs: leaving the list changes nothing by itself.
    if (editor_->currentCharFormat().hasProperty(QTextFormat::FontPointSize) &&
        std::abs(editor_->currentCharFormat().fontPointSize() - points) < 0.01)
        return;
    QTextCharFormat format;
    format.setFontPointSize(points);
    editor_->mergeCurrentCharFormat(format);
    editor_->setFocus();
}

void CPPRTFText::chooseFont() {
    if (editor_ == nullptr) return;
    QFont current = editor_->currentCharFormat().font();
    QFontDialog dialog(current, shell::dialogParent());
    dialog.setObjectName("fontDialog");
    if (shell::runModal(dialog) != QDialog::Accepted) return;
    const QFont chosen = dialog.selectedFont();
    QTextCharFormat format;
    format.setFontFamilies(QStringList{chosen.family()});
    if (chosen.pointSizeF() > 0) format.setFontPointSize(chosen.pointSizeF());
    format.setFontWeight(chosen.bold() ? QFont::Bold : QFont::Normal);
    format.setFontItalic(chosen.italic());
    format.setFontUnderline(chosen.underline());
    editor_->mergeCurrentCharFormat(format);
    editor_->setFocus();
}

void CPPRTFText::showFormat() {
    if (editor_ == nullptr) return;
    const QTextCharFormat format = editor_->currentCharFormat();
    if (fontName_ != nullptr && !fontName_->hasFocus()) {
        const QSignalBlocker quiet(fontName_);
        const QStringList families = format.hasProperty(QTextFormat::FontFamilies)
                                         ? format.fontFamilies().toStringList()
                                         : QStringList{editor_->font().family()};
        fontName_->setCurrentFont(QFont(families.isEmpty() ? editor_->font().family() : families.front()));
    }
    if (fontSize_ != nullptr && !fontSize_->hasFocus() && !fontSize_->lineEdit()->hasFocus()) {
        const QSignalBlocker quiet(fontSize_);
        const double points =
            format.hasProperty(QTextFormat::FontPointSize) ? format.fontPointSize() : editor_->font().pointSizeF();
        fontSize_->setEditText(QString::number(points));
    }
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
    if (notePage_) enableNoteControls();
    enableEditCommands(editor_->isEnabled());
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
    if (propertyId == 0 || propertyId == richText::fillColour) showBackground();
    if (auto* templates = qobject_cast<QComboBox*>(control(richText::templateCombo)); templates != nullptr && propertyId == 0) {
        fillComboObjects(*templates, nbx::NBXTemplateChoices::templatesFor(objects()), false, true, false);
        // Each template with the picture of its type.
        for (int i = 0; i < templates->count(); ++i)
            if (const opf::object* offered = comboItemObject(*templates, i); offered != nullptr && templates->itemIcon(i).isNull())
                templates->setItemIcon(i, shell::TypeIcon(offered->type(), offered, 0));
        opf::object* inherited = nbx::NBXObject::inheritsFromFirst(firstObject());
        selectComboObject(*templates, inherited);
        if (auto* link = CnubixHyperlink::attachTo(control(richText::templateLink))) {
            link->setTargetObject(inherited);
            link->refreshTipText();
        }
    }
    bool differs = false;
    bool hasValue = false;
    if (propertyId == 0 || propertyId == richText::lineColour) {
        const std::int32_t colour = nbx::NBXObjects::longProp(objects(), richText::lineColour, differs, hasValue);
        const std::uint32_t shownColour = hasValue ? static_cast<std::uint32_t>(colour) : 0;
        settings::showWellColour(control(richText::outlineColour), shownColour);
        if (auto* widths = qobject_cast<QComboBox*>(control(richText::outlineWidth)))
            settings::drawLineSamples(*widths, shownColour);
    }
    if (propertyId == 0 || propertyId == richText::lineWidth)
        if (auto* widths = qobject_cast<QComboBox*>(control(richText::outlineWidth))) {
            const std::int32_t width = nbx::NBXObjects::longProp(objects(), richText::lineWidth, differs, hasValue);
            // A note draws a one-pixel outline until it is given another.
            const std::int32_t shownWidth = hasValue ? width : 1;
            widths->setCurrentIndex(!differs && shownWidth >= 0 && shownWidth < richText::outlineWidths ? shownWidth : -1);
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
    for (int id : {richText::templateCombo, richText::templateLink})
        if (QWidget* w = control(id)) w->setEnabled(!nbx::NBXObject::builtin(first));
    // Only a note on a diagram has an outline of its own here.
    const bool outline = first->type() == nbx::meta_type::diagram_note;
    for (int id : {richText::outlineColourLabel, richText::outlineColour, richText::outlineWidthLabel,
                   richText::outlineWidth})
        set(id, outline, outline);
    // A template has no text of its own to edit; its tool bars stay for
    // the background.
    editor_->setVisible(!isTemplate);
    if (isTemplate) editor_->setEnabled(false);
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
    CnubixHyperlink::attachTo(control(richText::templateLink));
    if (auto* templates = qobject_cast<QComboBox*>(control(richText::templateCombo)))
        connect(templates, &QComboBox::activated, this, [this](int) {
            if (!isRefreshing()) chooseTemplate();
        });
    auto* widths = qobject_cast<QComboBox*>(control(richText::outlineWidth));
    if (widths != nullptr) {
        QStringList texts;
        for (int i = 0; i < richText::outlineWidths; ++i) texts << QString::number(i);
        settings::fillLineSizes(*widths, texts, 0);
        connect(widths, &QComboBox::activated, this, [this](int position) {
            if (!isRefreshing() && position >= 0)
                setOnNotes("Change Line Size", richText::lineWidth, opf::int_property(position));
        });
    }
    settings::connectWell(control(richText::outlineColour), this, [this](std::uint32_t colour) {
        if (auto* sizes = qobject_cast<QComboBox*>(control(richText::outlineWidth))) settings::drawLineSamples(*sizes, colour);
        setOnNotes("Change Line Color", richText::lineColour, opf::long_property(static_cast<std::int32_t>(colour)));
    });
}

void CPPRTFText::chooseTemplate() {
    auto* templates = qobject_cast<QComboBox*>(control(richText::templateCombo));
    opf::object* chosen = templates != nullptr ? comboSelectedData(*templates) : nullptr;
    if (chosen == nullptr || chosen == nbx::NBXObject::inheritsFromFirst(firstObject())) return;
    const QPointer<CPPRTFText> alive(this);
    if (!nbx::NBXObjects::setInheritsFrom(objects(), chosen, false) && !alive.isNull()) refresh(0);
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
                      propertyId == link_prop::path || propertyId == link_prop::reference ||
                      propertyId == richText::fillColour || propertyId == richText::lineColour ||
                      propertyId == richText::lineWidth))
        return true;
    return propertyId == rtfProperty_ || propertyId == textProperty_ || CnubixPropPage::showsProperty(propertyId);
}

CPPNote::CPPNote(CnubixPropSheet* sheet) : CPPRTFText(sheet, property::note, "Note", dialog::richText) {
    setObjectName(QString("page%1").arg(dialog::note));
}

int CPPNote::dialogId() const { return dialog::note; }

}  // namespace qm::pages::grids
