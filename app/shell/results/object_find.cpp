#include "results/object_find.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "application/nubix_singleton.h"
#include "controls/wait_cursor.h"
#include "host/modal_runner.h"
#include "nbx/model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "results/find_history.h"
#include "results/find_output.h"

namespace qm::shell {
namespace {

const QString kAllObjects = "All Objects";

QString typeName(opf::model* model, std::uint32_t type) {
    return QString::fromStdString(nbx::NBXModel::metaNameObj(model, type, nbx::NBXModel::databaseType(model)));
}

}  // namespace

ObjectFindCriteria& lastCriteria() {
    static ObjectFindCriteria criteria;
    return criteria;
}

std::optional<int> listObjectsFound(FindOutput& results, const ObjectFindCriteria& criteria,
                                    const KeepSearching& keepSearching) {
    opf::model* model = nubixSingleton::instance().currentModel();
    if (model == nullptr) {
        results.clearLines();
        return std::nullopt;
    }
    if (criteria.findText.isEmpty()) return std::nullopt;
    QString error;
    const std::optional<ValueMatcher> matcher = ValueMatcher::make(criteria, error);
    if (!matcher) {
        showMessage(QMessageBox::Warning, error);
        return std::nullopt;
    }
    lastCriteria() = criteria;
    // The event loop may run during the search: when the model goes
    // meanwhile, its hits are of no use (and another model may stand at its
    // address).
    bool modelWent = false;
    const QMetaObject::Connection watch = QObject::connect(
        &nubixSingleton::instance(), &nubixSingleton::currentModelChanged, [&modelWent] { modelWent = true; });
    const ObjectSearchOutcome outcome = [&] {
        WaitCursor waiting;
        return searchObjects(model, criteria, *matcher, keepSearching);
    }();
    QObject::disconnect(watch);
    if (modelWent) return std::nullopt;
    results.startLines(model);
    results.addNote(searchHeader(criteria, criteria.type == 0 ? kAllObjects : typeName(model, criteria.type)));
    int listed = 0;
    for (std::uint32_t id : outcome.found) {
        const opf::object* o = model->find_object(id);
        if (o == nullptr || o->state() != opf::state_normal) continue;  // deleted while searching
        results.addLine({QString::fromStdString(opf::object_full_path_name(o)), typeName(model, o->type())}, o);
        ++listed;
    }
    if (outcome.cancelled) results.addNote("Canceled...  ");
    results.addNote(searchTotals(outcome));
    results.linesAdded();
    FindHistory::add(criteria.findText);
    return listed;
}

ObjectFind::ObjectFind(FindOutput& results, QWidget* parent) : QDialog(parent), results_(results) {
    setObjectName("objectFind");
    setWindowTitle("Find");
    type_ = new QComboBox(this);
    type_->setObjectName("findType");
    text_ = new QLineEdit(this);
    text_->setObjectName("findText");
    matchCase_ = new QCheckBox("Match &Case", this);
    matchCase_->setObjectName("matchCase");
    wholeWord_ = new QCheckBox("Match &Whole Word", this);
    wholeWord_->setObjectName("wholeWord");
    regularExpression_ = new QCheckBox("Regular &Expression", this);
    regularExpression_->setObjectName("regularExpression");
    outcome_ = new QLabel(this);
    outcome_->setObjectName("findOutcome");
    auto* buttons = new QDialogButtonBox(this);
    find_ = buttons->addButton("Fin&d", QDialogButtonBox::AcceptRole);
    find_->setObjectName("findButton");
    find_->setDefault(true);
    stop_ = buttons->addButton("&Stop", QDialogButtonBox::ActionRole);
    stop_->setObjectName("stopButton");
    stop_->setEnabled(false);
    QPushButton* close = buttons->addButton("Cl&ose", QDialogButtonBox::RejectRole);
    close->setObjectName("closeButton");
    // Find keeps the dialog open for the next search; Close ends it.
    connect(find_, &QPushButton::clicked, this, [this] { runSearch(text_->text()); });
    connect(stop_, &QPushButton::clicked, this, &ObjectFind::stop);
    connect(close, &QPushButton::clicked, this, &ObjectFind::reject);
    connect(text_, &QLineEdit::textChanged, this, &ObjectFind::followOptions);
    connect(regularExpression_, &QCheckBox::toggled, this, &ObjectFind::followOptions);

    auto* form = new QFormLayout;
    form->addRow("&Object Type:", type_);
    form->addRow("&Find:", text_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(matchCase_);
    layout->addWidget(wholeWord_);
    layout->addWidget(regularExpression_);
    layout->addWidget(outcome_);
    layout->addWidget(buttons);

    fillTypes(nubixSingleton::instance().currentModel());
    text_->setText(lastCriteria().findText);
    followOptions();
}

void ObjectFind::fillTypes(opf::model* model) {
    type_->addItem(kAllObjects, 0u);
    if (model == nullptr) return;
    std::vector<std::pair<QString, std::uint32_t>> types;
    for (std::uint32_t type : searchedTypes(model)) types.emplace_back(typeName(model, type), type);
    std::sort(types.begin(), types.end());
    for (const auto& [name, type] : types) type_->addItem(name, type);
    const int last = type_->findData(lastCriteria().type);
    type_->setCurrentIndex(last < 0 ? 0 : last);
}

void ObjectFind::followOptions() {
    // A pattern decides for itself what it matches: the whole name or a part.
    if (regularExpression_->isChecked()) wholeWord_->setChecked(false);
    wholeWord_->setEnabled(!regularExpression_->isChecked());
    find_->setEnabled(!searching_ && !text_->text().isEmpty());
    stop_->setEnabled(searching_);
}

std::optional<int> ObjectFind::runSearch(const QString& text) {
    if (searching_) return std::nullopt;
    ObjectFindCriteria criteria;
    criteria.findText = text;
    criteria.matchCase = matchCase_->isChecked();
    criteria.wholeWord = wholeWord_->isChecked();
    criteria.regularExpression = regularExpression_->isChecked();
    criteria.type = type_->currentData().toUInt();
    searching_ = true;
    stopAsked_ = false;
    followOptions();
    // The search asks now and then whether to go on; answering runs the
    // events waiting, the click on Stop among them.
    const std::optional<int> found = listObjectsFound(results_, criteria, [this] {
        QCoreApplication::processEvents();
        return !stopAsked_;
    });
    searching_ = false;
    followOptions();
    if (found) {
        outcome_->setText(*found == 0 ? QString("No object found.")
                                      : QString("%1 found.").arg(*found == 1 ? "1 object"
                                                                              : QString("%1 objects").arg(*found)));
        emit searched();
    }
    if (closeWhenStopped_) close();
    return found;
}

void ObjectFind::reject() {
    // A running search is on the stack of this dialog: it stops first, and
    // the dialog closes once it has.
    if (searching_) {
        stop();
        closeWhenStopped_ = true;
        return;
    }
    QDialog::reject();
}

void ObjectFind::closeEvent(QCloseEvent* event) {
    if (searching_) {
        stop();
        closeWhenStopped_ = true;
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

}  // namespace qm::shell
