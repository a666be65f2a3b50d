#include "results/object_find.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QSignalBlocker>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "application/nubix_singleton.h"
#include "controls/wait_cursor.h"
#include "documents/diagram_document.h"
#include "documents/document_manager.h"
#include "frame/main_frame.h"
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

const opf::object* activeDiagramOf(CMainFrame& frame) {
    const CnubixDoc* document = frame.documents().activeDocument();
    return document != nullptr ? document->modelView() : nullptr;
}

std::optional<int> listObjectsFound(FindOutput& results, const ObjectFindCriteria& criteria,
                                    const opf::object* activeDiagram, const KeepSearching& keepSearching) {
    opf::model* model = nubixSingleton::instance().currentModel();
    if (model == nullptr) {
        results.clearLines();
        return std::nullopt;
    }
    if (!criteria.runnable()) return std::nullopt;
    QString error;
    const std::optional<ValueMatcher> matcher = ValueMatcher::make(criteria, error);
    if (!matcher) {
        showMessage(QMessageBox::Warning, error);
        return std::nullopt;
    }
    lastCriteria() = criteria;
    lastCriteria().typeName = criteria.type == 0 ? QString() : typeName(model, criteria.type);
    // The event loop may run during the search: when the model goes
    // meanwhile, its hits are of no use (and another model may stand at its
    // address).
    bool modelWent = false;
    const QMetaObject::Connection watch = QObject::connect(
        &nubixSingleton::instance(), &nubixSingleton::currentModelChanged, [&modelWent] { modelWent = true; });
    const ObjectSearchOutcome outcome = [&] {
        WaitCursor waiting;
        return searchObjects(model, criteria, *matcher, keepSearching, activeDiagram);
    }();
    QObject::disconnect(watch);
    if (modelWent) return std::nullopt;
    results.startLines(model);
    results.addNote(searchHeader(criteria, criteria.type == 0 ? kAllObjects : lastCriteria().typeName));
    int listed = 0;
    for (std::size_t at = 0; at < outcome.found.size(); ++at) {
        const opf::object* o = model->find_object(outcome.found[at]);
        if (o == nullptr || o->state() != opf::state_normal) continue;  // deleted while searching
        results.addLine({QString::fromStdString(opf::object_full_path_name(o)), typeName(model, o->type()),
                         outcome.values[at]},
                        o);
        ++listed;
    }
    if (outcome.cancelled) results.addNote("Canceled...  ");
    results.addNote(searchTotals(outcome));
    results.linesAdded();
    FindHistory::add(lastCriteria());
    return listed;
}

ObjectFind::ObjectFind(FindOutput& results, CMainFrame& frame) : QDialog(&frame), results_(results), frame_(frame) {
    setObjectName("objectFind");
    setWindowTitle("Find");
    type_ = new QComboBox(this);
    type_->setObjectName("findType");
    property_ = new QComboBox(this);
    property_->setObjectName("findProperty");
    text_ = new QLineEdit(this);
    text_->setObjectName("findText");
    auto box = [this](const char* caption, const char* name) {
        auto* made = new QCheckBox(caption, this);
        made->setObjectName(name);
        return made;
    };
    matchCase_ = box("Match &Case", "matchCase");
    wholeWord_ = box("Match &Whole Word", "wholeWord");
    regularExpression_ = box("Regular &Expression", "regularExpression");
    exists_ = box("Property &Exists", "propertyExists");
    notExists_ = box("&Not", "propertyDoesNotExist");
    activeDiagramOnly_ = box("Active Diagram Only", "activeDiagramOnly");
    explicitlySet_ = box("&Explicitly Set", "explicitlySet");
    notExplicitlySet_ = box("&Not", "notExplicitlySet");
    inherited_ = box("&Inherited", "inherited");
    notInherited_ = box("&Not", "notInherited");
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
    for (QCheckBox* option : {regularExpression_, exists_, notExists_})
        connect(option, &QCheckBox::toggled, this, &ObjectFind::followOptions);
    connect(type_, &QComboBox::currentIndexChanged, this, [this] { fillProperties(property_->currentText()); });

    auto* form = new QFormLayout;
    form->addRow("&Object Type:", type_);
    form->addRow("&Property:", property_);
    form->addRow("&Find:", text_);
    auto* options = new QGridLayout;
    options->addWidget(matchCase_, 0, 0);
    options->addWidget(wholeWord_, 1, 0);
    options->addWidget(regularExpression_, 2, 0);
    options->addWidget(activeDiagramOnly_, 3, 0);
    options->addWidget(exists_, 0, 1);
    options->addWidget(notExists_, 0, 2);
    options->addWidget(explicitlySet_, 1, 1);
    options->addWidget(notExplicitlySet_, 1, 2);
    options->addWidget(inherited_, 2, 1);
    options->addWidget(notInherited_, 2, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(options);
    layout->addWidget(outcome_);
    layout->addWidget(buttons);

    // The last search's criteria come back: its type, property, text and existence options.
    const ObjectFindCriteria& last = lastCriteria();
    exists_->setChecked(last.propertyExists);
    notExists_->setChecked(last.propertyDoesNotExist);
    explicitlySet_->setChecked(last.explicitlySet);
    notExplicitlySet_->setChecked(last.notExplicitlySet);
    inherited_->setChecked(last.inherited);
    notInherited_->setChecked(last.notInherited);
    {
        const QSignalBlocker quiet(type_);
        fillTypes(nubixSingleton::instance().currentModel());
    }
    fillProperties(last.propertyName);
    text_->setText(last.findText);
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

void ObjectFind::fillProperties(const QString& keep) {
    property_->clear();
    properties_ = searchedProperties(nubixSingleton::instance().currentModel(), type_->currentData().toUInt());
    for (std::size_t at = 0; at < properties_.size(); ++at)
        property_->addItem(properties_[at].name, static_cast<int>(at));
    // The property of that name when the type has one, else Name.
    int at = keep.isEmpty() ? -1 : property_->findText(keep, Qt::MatchStartsWith);
    if (at < 0) at = property_->findText("Name", Qt::MatchStartsWith);
    property_->setCurrentIndex(at);
}

void ObjectFind::followOptions() {
    // The two existence boxes exclude each other; the state boxes go with Property Exists.
    if (notExists_->isChecked()) exists_->setChecked(false);
    exists_->setEnabled(!notExists_->isChecked());
    if (exists_->isChecked()) notExists_->setChecked(false);
    notExists_->setEnabled(!exists_->isChecked());
    for (QCheckBox* state : {explicitlySet_, notExplicitlySet_, inherited_, notInherited_}) {
        if (!exists_->isChecked()) state->setChecked(false);
        state->setEnabled(exists_->isChecked());
    }
    // A value search takes a text and its options; a presence search none.
    const bool value = !exists_->isChecked() && !notExists_->isChecked();
    for (QCheckBox* option : {matchCase_, wholeWord_, regularExpression_}) {
        if (!value) option->setChecked(false);
        option->setEnabled(value);
    }
    text_->setEnabled(value);
    // A pattern decides for itself what it matches: the whole value or a part.
    if (regularExpression_->isChecked()) wholeWord_->setChecked(false);
    wholeWord_->setEnabled(value && !regularExpression_->isChecked());
    find_->setEnabled(!searching_ && (!value || !text_->text().isEmpty()));
    stop_->setEnabled(searching_);
}

ObjectFindCriteria ObjectFind::criteriaShown() const {
    ObjectFindCriteria criteria;
    criteria.findText = text_->text();
    criteria.matchCase = matchCase_->isChecked();
    criteria.wholeWord = wholeWord_->isChecked();
    criteria.regularExpression = regularExpression_->isChecked();
    criteria.type = type_->currentData().toUInt();
    criteria.propertyExists = exists_->isChecked();
    criteria.propertyDoesNotExist = notExists_->isChecked();
    criteria.explicitlySet = explicitlySet_->isChecked();
    criteria.notExplicitlySet = notExplicitlySet_->isChecked();
    criteria.inherited = inherited_->isChecked();
    criteria.notInherited = notInherited_->isChecked();
    criteria.activeDiagramOnly = activeDiagramOnly_->isChecked();
    const int chosen = property_->currentIndex() < 0 ? -1 : property_->currentData().toInt();
    if (chosen >= 0 && static_cast<std::size_t>(chosen) < properties_.size()) {
        criteria.propertyId = properties_[chosen].id;
        criteria.holderPath = properties_[chosen].holderPath;
    }
    criteria.propertyName = property_->currentText();
    // Looking for a property that is missing looks for no text.
    if (criteria.propertyDoesNotExist) criteria.findText.clear();
    return criteria;
}

std::optional<int> ObjectFind::runSearch(const QString& text) {
    if (searching_ || property_->currentIndex() < 0) return std::nullopt;
    ObjectFindCriteria criteria = criteriaShown();
    if (criteria.valueSearch()) criteria.findText = text;
    if (!criteria.runnable()) return std::nullopt;
    searching_ = true;
    stopAsked_ = false;
    followOptions();
    // The search asks now and then whether to go on; answering runs the
    // events waiting, the click on Stop among them.
    const std::optional<int> found = listObjectsFound(results_, criteria, activeDiagramOf(frame_), [this] {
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
