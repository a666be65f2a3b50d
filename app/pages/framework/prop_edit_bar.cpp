#include "prop_edit_bar.h"
#include "prop_edit_path_line.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QFontMetrics>

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

#include "application/model_files.h"
#include "application/nubix_singleton.h"
#include "explorer/explorer_path_button.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "hyperlink.h"
#include "layout_fence.h"
#include "nbx/drawables.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/meta_model.h"
#include "opf/object_utils.h"
#include "opf/string_utils.h"
#include "page_ids.h"
#include "prop_page.h"
#include "prop_vis_model_source.h"
#include "prop_sheet.h"
#include "small_pages.h"

namespace qm::pages {
namespace {

constexpr std::uint32_t modelType = 1;
constexpr std::uint32_t nameProperty = 1;

// The object's owners below the model root, outermost first, then the object.
std::vector<opf::object*> pathOf(opf::object* o) {
    std::vector<opf::object*> path;
    for (opf::object* at = o; at != nullptr && at->type() != modelType; at = at->owner()) path.push_back(at);
    std::reverse(path.begin(), path.end());
    return path;
}

QString nameOf(const opf::object* o) { return QString::fromStdString(opf::object_name(o)); }

selection withoutDrawablesOrAll(const selection& objects) {
    selection out;
    for (opf::object* o : objects)
        if (!nbx::diagrams::NBXDrawableTypes::isDrawable(o)) out.push_back(o);
    return out.empty() ? objects : out;
}

QString trimmed(const QString& text) { return text.trimmed(); }

// The plural of a type's display name in the model's database, as children
// mode shows it ("Columns").
QString pluralTypeName(opf::model* model, std::uint32_t type) {
    std::string name = nbx::NBXModel::metaNameObj(model, type, nbx::NBXModel::databaseType(model));
    if (name.empty()) return {};
    opf::pluralize_name(name);
    return QString::fromStdString(name);
}

// The child type of the owner whose plural name is exactly `plural` (case
// counts), 0 for none.
std::uint32_t childTypeNamed(opf::object* owner, const QString& plural) {
    const opf::meta_object* meta = nbx::NBXObject::metaObject(owner);
    if (meta == nullptr || plural.isEmpty()) return 0;
    for (const opf::meta_composition* composition : meta->all_compositions())
        if (pluralTypeName(owner->model(), composition->id()) == plural) return composition->id();
    return 0;
}

}  // namespace

QString objectsPathText(const selection& objects, std::uint32_t childType) {
    QStringList paths;
    for (opf::object* o : objects) {
        QStringList names;
        for (const opf::object* step : pathOf(o)) names << nameOf(step);
        paths << names.join('.');
    }
    QString text = paths.join(", ");
    if (childType != 0 && !objects.empty()) text += ' ' + pluralTypeName(objects.front()->model(), childType);
    return text;
}

void postSelectObjects(opf::model* model, std::vector<std::uint32_t> objectIds, std::uint32_t childType) {
    QTimer::singleShot(0, [model, ids = std::move(objectIds), childType] {
        shell::CMainFrame* frame = shell::mainFrame();
        if (frame == nullptr || model == nullptr || shell::nubixSingleton::instance().currentModel() != model) return;
        selection objects;
        for (std::uint32_t id : ids)
            if (opf::object* o = model->find_object(id)) objects.push_back(o);
        if (objects.empty()) return;
        frame->SelectObjects(shell::singleObjectRequest(objects, childType));
    });
}

void postSelectObject(opf::model* model, std::uint32_t objectId) { postSelectObjects(model, {objectId}); }

CnubixPropEditControlBar::CnubixPropEditControlBar(shell::CMainFrame& frame) : frame_(frame) {
    setObjectName("propertyEditorBar");
    setFocusPolicy(Qt::StrongFocus);
    // Behind the fence a rename's new path button text, a new history entry
    // or a page's own change lay out the bar alone; the pane and the window
    // follow only when the bar's size hints change.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* fence = new LayoutFence(this);
    fence->setObjectName("propertyEditorContent");
    outer->addWidget(fence);
    QWidget* content = fence->content();
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);

    toolBar_ = new QToolBar(content);
    toolBar_->setObjectName("propertyEditorTools");
    toolBar_->setIconSize(QSize(16, 16));
    namespace command = shell::command;
    const int groups[][2] = {
        {command::createNewObject, command::deleteSelectedObjects},
        {command::previousSelection, command::nextSelection},
        {command::selectNextSibling, command::selectPreviousSibling},
        {command::editUndo, command::editRedo},
        {command::moveObjectUp, command::moveObjectDown},
    };
    for (const auto& group : groups) {
        for (int id : group)
            if (QAction* action = frame.commands().action(id)) toolBar_->addAction(action);
        toolBar_->addSeparator();
    }
    // Commit ends the edit in progress: the control being edited loses the
    // focus, which applies what was typed.
    commit_ = toolBar_->addAction("Commit");
    commit_->setObjectName("commit");
    commit_->setEnabled(false);
    connect(commit_, &QAction::triggered, this, [this] {
        editing_ = false;
        commit_->setEnabled(false);
        setFocus(Qt::OtherFocusReason);
    });
    layout->addWidget(toolBar_);

    pathLine_ = new PropEditPathLine(content);
    pathLine_->setObjectName("propertyEditorPath");
    history_ = new QComboBox(pathLine_);
    history_->setObjectName("propertyEditorHistory");
    history_->setProperty("controlId", historyId);
    history_->setEditable(true);
    history_->setInsertPolicy(QComboBox::NoInsert);
    history_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    history_->setMinimumContentsLength(8);
    history_->lineEdit()->clear();
    pathLine_->setFiller(history_);
    connect(history_, &QComboBox::activated, this, [this](int index) {
        chooseHistoryEntry(index);
        history_->setCurrentIndex(-1);
        history_->lineEdit()->clear();
    });
    connect(history_->lineEdit(), &QLineEdit::returnPressed, this, [this] {
        const QString text = history_->lineEdit()->text();
        showPathButtons(true);
        selectTypedPath(text);
    });
    // The box takes the focus and the keys for its edit field.
    history_->installEventFilter(this);
    history_->lineEdit()->installEventFilter(this);
    layout->addWidget(pathLine_);

    sheet_ = new CnubixPropSheet(content);
    layout->addWidget(sheet_, 1);
    connect(sheet_, &CnubixPropSheet::editingChanged, this, [this](bool editing) {
        editing_ = editing;
        commit_->setEnabled(editing);
    });
    connect(sheet_, &CnubixPropSheet::pathChanged, this, [this] { updatePath(withoutDrawablesOrAll(edited_)); });
    installCommands();
}

CnubixPropEditControlBar::~CnubixPropEditControlBar() {
    uninstallCommands();
    // The sheet deletes its pages at once (no event loop may follow), and
    // they let go of their objects before the bar does.
    delete sheet_;
    sheet_ = nullptr;
    observe({});
}

void CnubixPropEditControlBar::observe(const selection& objects) {
    for (opf::object* o : edited_)
        if (o->is_attached(this) && !o->detach(this)) {
            // Not observed any more.
        }
    for (opf::object* o : pathOwners_)
        if (o->is_attached(this) && !o->detach(this)) {
            // Not observed any more.
        }
    edited_ = objects;
    pathOwners_.clear();
    for (opf::object* o : edited_)
        if (!o->is_attached(this) && !o->attach(this)) {
            // The same object twice.
        }
    // The owners the path names: a rename of one (the table of a selected
    // column) changes the path as much as a rename of the object itself.
    for (opf::object* o : withoutDrawablesOrAll(edited_)) {
        const std::vector<opf::object*> path = pathOf(o);
        for (std::size_t at = 0; at + 1 < path.size(); ++at) {
            opf::object* owner = path[at];
            if (std::find(edited_.begin(), edited_.end(), owner) != edited_.end() ||
                std::find(pathOwners_.begin(), pathOwners_.end(), owner) != pathOwners_.end())
                continue;
            pathOwners_.push_back(owner);
            if (!owner->is_attached(this) && !owner->attach(this)) {
                // Observed already.
            }
        }
    }
}

void CnubixPropEditControlBar::setSelection(const shell::SelectionRequest& request, const selection& objects) {
    // Children mode needs the type of the children to list.
    const std::uint32_t childType = request.childrenMode ? request.childType : 0;
    // The same objects in the same order, in the same mode.
    if (objects == edited_ && childType == childType_) {
        // Asked for again on one of their pages (the SQL of the object shown).
        if (request.pageFlag && request.propertyId != 0)
            (void)sheet_->activatePageFor(static_cast<std::uint32_t>(request.propertyId));
        return;
    }
    show(objects, request.pageFlag, static_cast<std::uint32_t>(request.propertyId), childType);
}

void CnubixPropEditControlBar::show(const selection& objects, bool activateRemembered, std::uint32_t pageCode,
                                    std::uint32_t childType) {
    const selection old = edited_;
    const bool oldChildrenMode = childrenMode_;
    childrenMode_ = childType != 0 && !objects.empty();
    childType_ = childrenMode_ ? childType : 0;
    observe(objects);
    updatePath(withoutDrawablesOrAll(edited_));
    sheet_->setSelection(edited_, old, oldChildrenMode, activateRemembered, childrenMode_, childType_, pageCode);
    frame_.commands().updateStates();
}

bool CnubixPropEditControlBar::showPageOfClass(const std::string& pageClass) {
    return sheet_->activatePageOfClass(pageClass);
}

void CnubixPropEditControlBar::forgetModel() {
    sheet_->setSelection({}, edited_, childrenMode_, false, false, 0, 0);
    childrenMode_ = false;
    childType_ = 0;
    observe({});
    removePathButtons();
    entries_.clear();
    history_->clear();
}

void CnubixPropEditControlBar::showPathButtons(bool show) {
    for (QWidget* button : pathButtons_) button->setVisible(show);
    if (show) {
        history_->setCurrentIndex(-1);
        history_->lineEdit()->clear();
    } else if (!pathButtons_.empty() && history_->count() > 0) {
        history_->setCurrentIndex(0);  // the current selection's path, as text
        history_->lineEdit()->selectAll();
    }
}

bool CnubixPropEditControlBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched != history_ && watched != history_->lineEdit())
        return shell::PropertyBrowser::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) {
        showPathButtons(false);
    } else if (event->type() == QEvent::FocusOut && !history_->view()->isVisible()) {
        showPathButtons(true);
    } else if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        QLineEdit* edit = history_->lineEdit();
        if (key->key() == Qt::Key_Escape || key->key() == Qt::Key_Tab) {
            showPathButtons(true);
            setFocus(Qt::OtherFocusReason);
            return true;
        }
        // Delete at the end of the text takes the last character.
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier && !edit->hasSelectedText() &&
            !edit->text().isEmpty() && edit->cursorPosition() == edit->text().size()) {
            edit->setSelection(edit->text().size() - 1, 1);
            edit->del();
            return true;
        }
    }
    return shell::PropertyBrowser::eventFilter(watched, event);
}

void CnubixPropEditControlBar::removePathButtons() {
    // A path button's own click or menu entry selects, which rebuilds the
    // path: the button goes once its signal has returned.
    for (QWidget* button : pathButtons_) {
        pathLine_->removeWidget(button);
        button->hide();
        button->deleteLater();
    }
    pathButtons_.clear();
}

void CnubixPropEditControlBar::addPathButton(const QString& text, opf::object* object) {
    auto* button = new shell::CExplorerButton(object, pathLine_);
    button->setText(text);
    button->setAutoRaise(true);
    pathLine_->insertWidget(static_cast<int>(pathButtons_.size()), button);
    pathButtons_.push_back(button);
}

bool CnubixPropEditControlBar::renamePathButtons(const selection& objects) {
    if (objects.size() != 1) return false;
    const std::vector<opf::object*> path = pathOf(objects.front());
    if (path.size() != pathButtons_.size()) return false;
    std::vector<shell::CExplorerButton*> buttons;
    for (std::size_t at = 0; at < path.size(); ++at) {
        auto* button = qobject_cast<shell::CExplorerButton*>(pathButtons_[at]);
        if (button == nullptr || button->object() != path[at]) return false;
        buttons.push_back(button);
    }
    for (std::size_t at = 0; at < path.size(); ++at)
        if (const QString name = nameOf(path[at]); buttons[at]->text() != name) buttons[at]->setText(name);
    return true;
}

void CnubixPropEditControlBar::updatePath(const selection& objects) {
    // A rename keeps the buttons of the same path: made again, each would be
    // laid out and shown anew, the whole pane with it.
    if (!renamePathButtons(objects)) {
        removePathButtons();
        if (objects.empty()) return;
        if (objects.size() == 1) {
            for (opf::object* step : pathOf(objects.front())) addPathButton(nameOf(step), step);
        } else {
            auto* label = new QLabel(multipleText, pathLine_);
            label->setObjectName("multipleLabel");
            pathLine_->insertWidget(0, label);
            pathButtons_.push_back(label);
        }
    }
    HistoryEntry entry;
    for (const opf::object* o : objects) entry.objectIds.push_back(o->id());
    entry.childType = childType_;
    entry.text = objectsPathText(objects, childType_);
    while (history_->count() >= historyLimit) {
        history_->removeItem(historyLimit - 1);
        entries_.erase(entries_.begin() + (historyLimit - 1));
    }
    history_->insertItem(0, entry.text);
    entries_.insert(entries_.begin(), std::move(entry));
    history_->setCurrentIndex(-1);
    history_->lineEdit()->clear();
}

void CnubixPropEditControlBar::select(const selection& objects, std::uint32_t childType) {
    if (objects.empty()) return;
    frame_.SelectObjects(shell::singleObjectRequest(objects, childType));
}

void CnubixPropEditControlBar::chooseHistoryEntry(int index) {
    if (index <= 0 || index >= static_cast<int>(entries_.size())) return;
    // Chosen while the history box closes its list: the selection, which
    // refills the box, runs once the box is done.
    const HistoryEntry& entry = entries_[static_cast<std::size_t>(index)];
    postSelectObjects(shell::nubixSingleton::instance().currentModel(), entry.objectIds, entry.childType);
}

void CnubixPropEditControlBar::selectTypedPath(const QString& typed) {
    opf::model* model = shell::nubixSingleton::instance().currentModel();
    if (model == nullptr) return;
    selection found;
    std::uint32_t childType = 0;
    for (const QString& rawPiece : trimmed(typed).split(',')) {
        QString piece = trimmed(rawPiece);
        opf::object* at = model->as_object();
        bool missing = false;
        while (piece.contains('.')) {
            const int dot = piece.indexOf('.');
            at = opf::child_by_name(at, piece.left(dot).toStdString(), 0, true);
            if (at == nullptr) {
                missing = true;
                break;
            }
            piece = piece.mid(dot + 1);
        }
        if (missing || piece.isEmpty()) break;
        // "CUSTOMER Columns": the object and the plural of one of its child
        // types select the object in children mode for that type.
        if (const int blank = piece.lastIndexOf(' '); blank > 0) {
            if (opf::object* owner = opf::child_by_name(at, trimmed(piece.left(blank)).toStdString(), 0, true)) {
                found.push_back(owner);
                if (const std::uint32_t type = childTypeNamed(owner, piece.mid(blank + 1).trimmed()); type != 0)
                    childType = type;
                continue;
            }
        }
        opf::object* last = opf::child_by_name(at, piece.toStdString(), 0, true);
        if (last == nullptr) break;  // objects found before the piece stay
        found.push_back(last);
    }
    if (found.empty()) return;
    if (found == edited_ && childType == childType_) {
        showPathButtons(true);
        return;
    }
    select(found, childType);
}

bool CnubixPropEditControlBar::notify(opf::subject&, const opf::message& msg) {
    if (std::find(pathOwners_.begin(), pathOwners_.end(), msg.object()) != pathOwners_.end()) {
        // An owner on the path renamed (or its rename undone); the edited
        // objects' own names reach the path through their pages.
        const opf::property_change_message* change = msg.as_property_change();
        if ((msg.kind() == opf::message_kind::property_set || msg.kind() == opf::message_kind::property_delete) &&
            change != nullptr && change->property_id() == nameProperty)
            updatePath(withoutDrawablesOrAll(edited_));
        if (msg.kind() == opf::message_kind::obj_pre_delete || msg.kind() == opf::message_kind::obj_delete) {
            // The objects below it go with it.
            selection rest;
            for (opf::object* o : edited_) {
                const std::vector<opf::object*> path = pathOf(o);
                if (std::find(path.begin(), path.end(), msg.object()) == path.end()) rest.push_back(o);
            }
            if (rest.size() != edited_.size()) show(rest, true, 0, 0);
        }
        return true;
    }
    if (msg.kind() != opf::message_kind::obj_pre_delete && msg.kind() != opf::message_kind::obj_delete) return true;
    const auto found = std::find(edited_.begin(), edited_.end(), msg.object());
    if (found == edited_.end()) return true;
    selection rest = edited_;
    rest.erase(rest.begin() + (found - edited_.begin()));
    show(rest, true, 0, 0);  // back to object mode
    return true;
}

QSize CnubixPropEditControlBar::sizeHint() const {
    constexpr int capitals = 12;
    // A cell's text keeps a focus frame's margin and a pixel on each side.
    const int textMargin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
    const int column = QFontMetrics(font()).horizontalAdvance(QString(capitals, QLatin1Char('N'))) + textMargin;
    // Around the three columns: the two check-box columns, the go-to column,
    // the row header and the grid's frame, a vertical scroll bar, and the
    // margins of the sheet and its page.
    const int around = 2 * 18 + 18 + 24 + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) + 32;
    QSize hint = shell::PropertyBrowser::sizeHint();
    hint.setWidth(3 * column + around);
    return hint;
}

void installPropertyBrowser() {
    registerFrameworkPages();
    // A model source's file opens in a new process of the program.
    setModelFileOpener([](const QString& path) { return shell::startNewInstance(path, {}); });
    // A link that names a page shows it once it has navigated.
    setLinkPageActivator([](int templateId) {
        shell::CMainFrame* frame = shell::mainFrame();
        auto* bar = frame != nullptr ? dynamic_cast<CnubixPropEditControlBar*>(frame->propertyBrowser()) : nullptr;
        if (bar == nullptr) return;
        for (CnubixPropPage* page : bar->sheet()->pages())
            if (page->templateId() == templateId) {
                bar->sheet()->setCurrentWidget(page);
                return;
            }
    });
    shell::setPropertyBrowserMaker(
        [](shell::CMainFrame& frame) -> shell::PropertyBrowser* { return new CnubixPropEditControlBar(frame); });
}

}  // namespace qm::pages
