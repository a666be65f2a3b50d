#include "go_to_dialog.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>
#include <string>
#include <utility>

#include "images/icon_set.h"
#include "nbx/model.h"
#include "nbx/model_subsets.h"
#include "opf/object.h"
#include "opf/object_utils.h"

namespace qm::diagram {

namespace {
constexpr int type_ahead_pause_ms = 1000;
}

bool matchesPrefixNoCase(const QString& prefix, const QString& candidate, int n) {
    if (n <= 0) return true;
    if (prefix.size() < n || candidate.size() < n) return false;
    return prefix.left(n).compare(candidate.left(n), Qt::CaseInsensitive) == 0;
}

GoToInDiagram::GoToInDiagram(const opf::object* diagram, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("goToInDiagram"));
    setWindowTitle(QStringLiteral("Go To In Diagram"));
    setSizeGripEnabled(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Go To:"), this));
    combo_ = new QComboBox(this);
    combo_->setObjectName(QStringLiteral("goToObjects"));
    combo_->setEditable(false);
    combo_->setMinimumContentsLength(24);
    combo_->installEventFilter(this);
    layout->addWidget(combo_);
    // Picking an entry in the list ends the dialog with it.
    connect(combo_, &QComboBox::activated, this, [this] { accept(); });
    pause_.setSingleShot(true);
    pause_.setInterval(type_ahead_pause_ms);
    connect(&pause_, &QTimer::timeout, this, [this] { typedPrefix_.clear(); });
    fillObjects(diagram);
}

void GoToInDiagram::fillObjects(const opf::object* diagram) {
    const opf::object* subset = diagram != nullptr ? diagram->owner() : nullptr;
    std::vector<opf::object*> attached;
    nbx::NBXModelSubsets::attachedObjects(subset, attached);
    // Each name is read once: a subset may hold thousands of tables.
    std::vector<std::pair<std::string, opf::object*>> named;
    named.reserve(attached.size());
    for (opf::object* o : attached) named.emplace_back(opf::object_name(o), o);
    std::stable_sort(named.begin(), named.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const int notation = diagram != nullptr ? static_cast<int>(nbx::NBXModel::notation(diagram)) : 0;
    for (const auto& [name, o] : named) {
        objects_.push_back(o);
        combo_->addItem(shell::TypeIcon(o->type(), o, notation), QString::fromStdString(name));
    }
    // Nothing is chosen until the user picks or types.
    combo_->setCurrentIndex(-1);
}

int GoToInDiagram::findPrefix(int from) const {
    const int n = static_cast<int>(typedPrefix_.size());
    for (int i = std::max(from, 0); i < combo_->count(); ++i)
        if (matchesPrefixNoCase(typedPrefix_, combo_->itemText(i), n)) return i;
    return -1;
}

void GoToInDiagram::typeAhead(QChar c) {
    pause_.stop();
    typedPrefix_ += c;
    const int from = std::max(combo_->currentIndex(), 0);
    int found = findPrefix(from);
    // Past every match: the search starts again from the top.
    if (found < 0 && from > 0) found = findPrefix(0);
    if (found >= 0) combo_->setCurrentIndex(found);
    pause_.start();
}

bool GoToInDiagram::eventFilter(QObject* watched, QEvent* event) {
    if (watched == combo_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Minus) {
            typeAhead(QLatin1Char('_'));
            return true;
        }
        const QString text = key->text();
        if (text.size() == 1 && text.front().isLetterOrNumber() && text.front().unicode() < 128) {
            typeAhead(text.front().toLower());
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void GoToInDiagram::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void GoToInDiagram::accept() {
    pause_.stop();
    const int index = combo_->currentIndex();
    result_ = index >= 0 && index < static_cast<int>(objects_.size()) ? objects_[static_cast<std::size_t>(index)]
                                                                        : nullptr;
    QDialog::accept();
}

}  // namespace qm::diagram
