#include "go_to_in_diagram.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

#include "diagram_go_to.h"
#include "diagram_view.h"
#include "host/modal_runner.h"
#include "images/icon_set.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object_filters.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"

namespace qm::tools {
namespace {

// The pause after which typing starts a new prefix.
constexpr int kTypingPauseMs = 1000;

}  // namespace

bool matchesPrefixNoCase(std::string_view prefix, std::string_view candidate, std::size_t n) {
    if (prefix.size() < n || candidate.size() < n) return false;
    for (std::size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(prefix[i])) !=
            std::tolower(static_cast<unsigned char>(candidate[i])))
            return false;
    return true;
}

GoToInDiagram::GoToInDiagram(const opf::object* diagram, QWidget* parent) : QDialog(parent) {
    setObjectName("goToInDiagram");
    setWindowTitle("Go To In Diagram");
    objects_ = new QComboBox(this);
    objects_->setObjectName("goToObjects");
    objects_->setMinimumWidth(280);
    objects_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    auto* form = new QFormLayout;
    form->addRow("Go To:", objects_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &GoToInDiagram::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &GoToInDiagram::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    setSizeGripEnabled(true);
    pause_.setSingleShot(true);
    pause_.setInterval(kTypingPauseMs);
    connect(&pause_, &QTimer::timeout, this, [this] { typedPrefix_.clear(); });
    // A choice from the opened list ends the dialog with it.
    connect(objects_, &QComboBox::activated, this, [this] { accept(); });
    objects_->installEventFilter(this);
    fillObjects(diagram);
    objects_->setCurrentIndex(-1);  // nothing is chosen until the user chooses
}

void GoToInDiagram::fillObjects(const opf::object* diagram) {
    const opf::object* subset = diagram != nullptr ? diagram->owner(0) : nullptr;
    if (subset == nullptr) return;
    std::vector<opf::object*> attached;
    std::vector<opf::object*> types;
    opf::children_by_type(subset, types, nbx::meta_type::attached_type);
    for (const opf::object* type : types) nbx::NBXObjectFilterOwner::objs(type, attached);
    std::vector<std::pair<std::string, opf::object*>> named;
    named.reserve(attached.size());
    for (opf::object* o : attached)
        if (o != nullptr && o->state() == opf::state_normal) named.emplace_back(opf::object_name(o), o);
    std::stable_sort(named.begin(), named.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [name, o] : named)
        objects_->addItem(shell::TypeIcon(o->type(), o, 0), QString::fromStdString(name), QVariant::fromValue(o->id()));
}

bool GoToInDiagram::eventFilter(QObject* watched, QEvent* event) {
    if (watched == objects_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const int code = key->key();
        if ((key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            if ((code >= Qt::Key_A && code <= Qt::Key_Z) || (code >= Qt::Key_0 && code <= Qt::Key_9)) {
                typed(QChar(code).toLower());
                return true;
            }
            if (code == Qt::Key_Minus) {
                typed('_');
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

int GoToInDiagram::findPrefix(int from) const {
    const QByteArray prefix = typedPrefix_.toUtf8();
    for (int at = std::max(0, from); at < objects_->count(); ++at) {
        const QByteArray name = objects_->itemText(at).toUtf8();
        if (matchesPrefixNoCase({prefix.constData(), static_cast<std::size_t>(prefix.size())},
                                {name.constData(), static_cast<std::size_t>(name.size())},
                                static_cast<std::size_t>(prefix.size())))
            return at;
    }
    return -1;
}

void GoToInDiagram::typed(QChar c) {
    pause_.stop();
    typedPrefix_ += c;
    // The selected object is tried first, so that typing on keeps a choice that still matches.
    const int from = std::max(0, objects_->currentIndex());
    int found = findPrefix(from);
    if (found < 0 && from > 0) found = findPrefix(0);
    if (found >= 0) objects_->setCurrentIndex(found);
    pause_.start();
}

void GoToInDiagram::accept() {
    pause_.stop();
    chosen_ = objects_->currentIndex() >= 0 ? objects_->currentData().toUInt() : 0;
    QDialog::accept();
}

void installGoToInDiagram() {
    // Once per process, however often the program's parts are installed.
    static bool installed = false;
    if (std::exchange(installed, true)) return;
    diagram::CnubixView::addViewPart([](diagram::CnubixView& view) {
        auto* goTo = new QAction("&Go To", &view);
        goTo->setObjectName("diagramGoTo");
        goTo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
        goTo->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        view.addAction(goTo);
        QObject::connect(goTo, &QAction::triggered, &view, [&view] {
            opf::object* diagram = view.modelView();
            if (diagram == nullptr) return;
            GoToInDiagram dialog(diagram, shell::dialogParent());
            if (shell::runModal(dialog) != QDialog::Accepted || dialog.chosen() == 0) return;
            // The object is looked up again: the dialog gave its id.
            opf::model* model = opf::framework::instance().model_of(view.modelView());
            const opf::object* object = model != nullptr ? model->find_object(dialog.chosen()) : nullptr;
            if (object != nullptr && object->state() == opf::state_normal)
                (void)diagram::centreOnSymbolOf(view, object, object);
        });
    });
}

}  // namespace qm::tools
