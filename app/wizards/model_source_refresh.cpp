#include "model_source_refresh.h"

#include <QFile>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <optional>
#include <string>

#include "frame/main_frame.h"
#include "history_replay.h"
#include "host/modal_runner.h"
#include "model_sources/model_source_compare.h"
#include "nbx/model.h"
#include "nbx/model_compare_filter.h"
#include "opf/compare.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/meta_types_filter.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/value_read.h"
#include "run_context.h"

namespace qm::wizards {
namespace {

using shell::ModelSourceDirection;

namespace source_value {
constexpr std::uint32_t file_location = 1251;
constexpr std::uint32_t id_map = 1274;
constexpr std::uint32_t reverse_id_map = 1275;
constexpr std::uint32_t last_target_trans = 1345;
constexpr std::uint32_t last_source_trans = 1346;
}  // namespace source_value
constexpr std::uint32_t kModelCompareFilter = 183;

// The filter a source is refreshed with: its first Model Compare Filter.
opf::object* defaultCompareFilter(const opf::object& source) {
    std::vector<opf::object*> filters;
    opf::children_by_type(&source, filters, kModelCompareFilter);
    return filters.empty() ? nullptr : filters.front();
}

QString namesOf(const std::vector<const opf::object*>& sources) {
    QStringList names;
    for (const opf::object* s : sources) names << QString::fromStdString(opf::object_name(s));
    return names.join(", ");
}

QString refreshTransactionName(const std::vector<const opf::object*>& sources) {
    return QString("Refresh from Model Source%1 %2").arg(sources.size() > 1 ? "s" : "", namesOf(sources));
}

// Where the replay starts: the first transaction begun after the recorded
// one ended. The ids of the transactions nested in the recorded one follow
// its own, so the next id may well be one of them, already in step.
std::optional<std::uint32_t> firstTransactionAfter(const opf::model& m, std::uint32_t recorded) {
    std::uint32_t at = 0;
    if (m.find_transaction(recorded, &at) == nullptr) {
        // The recorded transaction is no longer kept: the next one is where to go on.
        std::uint32_t next = 0;
        if (m.find_transaction(recorded + 1, &next) == nullptr) return std::nullopt;
        return next;
    }
    const std::uint32_t size = m.history_size();
    for (int depth = 0; at < size; ++at) {
        const std::uint32_t kind = m.history_message_kind(at);
        if (kind == opf::message_kind::tran_begin) ++depth;
        if (kind == opf::message_kind::tran_end && --depth == 0) break;
    }
    for (++at; at < size; ++at)
        if (m.history_message_kind(at) == opf::message_kind::tran_begin) return at;
    return std::nullopt;
}

}  // namespace

struct RefreshModelSourceProgressPage::Loaded {
    std::uint32_t sourceId = 0;
    QString path;
    opf::model* model = nullptr;  // owned until released
    ModelSourceIdMap idMap;
    ModelSourceIdMap reverseIdMap;
    nbx::NBXCompare::InstanceSelection instances;
    std::shared_ptr<opf::compare> compare;
};

RefreshModelSourceProgressPage::RefreshModelSourceProgressPage(opf::model* home,
                                                               const std::vector<opf::object*>& sources,
                                                               ModelSourceDirection direction, QWidget* parent)
    : QDialog(parent), home_(home), direction_(direction) {
    setObjectName("refreshModelSource");
    setWindowTitle("Refresh Model Source ...");
    for (const opf::object* s : sources)
        if (s != nullptr) sourceIds_.push_back(s->id());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(15, 15, 15, 15);
    bar_ = new QProgressBar(this);
    bar_->setRange(0, 1);
    bar_->setValue(0);
    log_ = new QPlainTextEdit(this);
    log_->setObjectName("refreshLog");
    log_->setReadOnly(true);
    layout->addWidget(bar_);
    layout->addWidget(log_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    ok_ = new QPushButton("OK", this);
    cancel_ = new QPushButton("Cancel", this);
    ok_->setObjectName("refreshOk");
    cancel_->setObjectName("refreshCancel");
    ok_->setEnabled(false);
    ok_->setAutoDefault(false);
    cancel_->setAutoDefault(false);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    layout->addLayout(buttons);
    connect(ok_, &QPushButton::clicked, this, &RefreshModelSourceProgressPage::accept);
    connect(cancel_, &QPushButton::clicked, this, &RefreshModelSourceProgressPage::reject);
    resize(560, 380);
    // The run starts from a message of its own, once the dialog is on screen.
    QTimer::singleShot(0, this, [this] { run(); });
}

RefreshModelSourceProgressPage::~RefreshModelSourceProgressPage() {
    // Closed without OK: nothing the run did stays.
    if (refreshTransaction_ != nullptr && home_->current_transaction() == refreshTransaction_)
        home_->rollback_transaction();
    for (const std::unique_ptr<Loaded>& loaded : pending_) release(*loaded);
}

QString RefreshModelSourceProgressPage::updateTransactionName(const std::vector<const opf::object*>& sources) {
    return QString("Update from  Model Source%1 %2").arg(sources.size() > 1 ? "s" : "", namesOf(sources));
}

void RefreshModelSourceProgressPage::appendLine(const QString& text) {
    log_->appendPlainText(text);
    log_->verticalScrollBar()->setValue(log_->verticalScrollBar()->maximum());
    pumpMessages();
}

void RefreshModelSourceProgressPage::release(Loaded& loaded) {
    loaded.compare.reset();
    if (loaded.model != nullptr && !opf::framework::instance().delete_object(loaded.model->as_object())) {
        // A model's root is always deleted; only a refusing hook says no.
    }
    loaded.model = nullptr;
}

void RefreshModelSourceProgressPage::run() {
    running_ = true;
    pumpMessages();
    std::vector<const opf::object*> sources;
    for (const std::uint32_t id : sourceIds_)
        if (const opf::object* s = home_->find_object(id)) sources.push_back(s);
    if (direction_ == ModelSourceDirection::refresh && !sources.empty())
        refreshTransaction_ = home_->begin_transaction(refreshTransactionName(sources).toStdString());
    updateName_ = updateTransactionName(sources).toStdString();
    for (const std::uint32_t id : sourceIds_) {
        if (cancelRequested_) break;
        runSource(id);
    }
    running_ = false;
    finished_ = true;
    if (cancelRequested_)
        appendLine("CANCELED...");
    else if (refreshed_ > 0)
        ok_->setEnabled(true);
}

bool RefreshModelSourceProgressPage::validateSourceInfo(const opf::object& source, opf::model& changed) {
    const std::uint32_t recorded = direction_ == ModelSourceDirection::refresh ? source_value::last_target_trans
                                                                              : source_value::last_source_trans;
    if (!source.read_property(recorded)) return false;
    const auto last = static_cast<std::uint32_t>(opf::value_of<opf::long_int>(source, recorded).v);
    const std::optional<std::uint32_t> index = firstTransactionAfter(changed, last);
    if (!index) return false;
    replayFrom_ = *index;
    bar_->setRange(0, static_cast<int>(changed.history_size() - *index));
    bar_->setValue(0);
    return true;
}

void RefreshModelSourceProgressPage::runSource(std::uint32_t sourceId) {
    opf::object* source = home_->find_object(sourceId);
    if (source == nullptr) return;
    const QString path =
        QString::fromStdString(opf::value_of<std::string>(*source, source_value::file_location, std::string()));
    if (path.isEmpty()) return;
    appendLine("Loading Model Source file - " + path);
    auto loaded = std::make_unique<Loaded>();
    loaded->sourceId = sourceId;
    loaded->path = path;
    // The library tells the user why a file cannot be read.
    loaded->model = nbx::NBXModel::load(QFile::encodeName(path).constData());
    if (loaded->model == nullptr) {
        appendLine("Unable to load Model Source file - " + path);
        return;
    }
    const bool refresh = direction_ == ModelSourceDirection::refresh;
    opf::model& sourceModel = *loaded->model;
    opf::model& changed = refresh ? sourceModel : *home_;
    opf::model& appliedTo = refresh ? *home_ : sourceModel;
    auto done = [&] { release(*loaded); };
    if (!validateSourceInfo(*source, changed)) {
        appendLine("Unable to validate Model Source info");
        return done();
    }
    const opf::object* filter = defaultCompareFilter(*source);
    if (filter == nullptr) {
        appendLine("No default Model Compare Filter");
        return done();
    }
    const opf::meta_types_filter::filter_item item = nbx::NBXModelCompareFilter::metaTypes(filter);
    const opf::meta_types_filter types = item.type != 0 ? opf::meta_types_filter(item) : opf::meta_types_filter();
    loaded->idMap = shell::storedIdMap(source, source_value::id_map);
    loaded->reverseIdMap = shell::storedIdMap(source, source_value::reverse_id_map);
    if (cancelRequested_) return done();
    appendLine("Creating Internal Compare Structures");
    loaded->instances = nbx::NBXModelCompareFilter::idMap(filter);
    // The changed model on the right, paired through the maps keyed by each side.
    ModelSourceIdMap& appliedKeyed = refresh ? loaded->idMap : loaded->reverseIdMap;
    ModelSourceIdMap& changedKeyed = refresh ? loaded->reverseIdMap : loaded->idMap;
    loaded->compare = shell::CreateModelSourceCompare(&appliedTo, &changed, nullptr, appliedKeyed, changedKeyed, false,
                                                      false, true, false, types, true, &loaded->instances);
    if (loaded->compare == nullptr) {
        appendLine("Unable to execute all target Model Source actions");
        return done();
    }
    if (cancelRequested_) return done();
    if (!refresh && sourceModel.begin_transaction(updateName_) == nullptr)
        return done();
    HistoryReplay replay(*loaded->compare, appliedTo, changed, appliedKeyed, changedKeyed);
    HistoryReplay::Hooks hooks;
    hooks.log = [this](const QString& line) { appendLine(line); };
    hooks.step = [this] {
        bar_->setValue(bar_->value() + 1);
        pumpMessages();
    };
    hooks.cancelRequested = [this] { return cancelRequested_; };
    if (!replay.run(replayFrom_, hooks)) {
        appendLine("Unable to execute all target Model Source actions");
        return done();
    }
    if (!refresh && sourceModel.end_transaction() == nullptr) {
        appendLine("Unable to execute all target Model Source actions");
        return done();
    }
    if (cancelRequested_) return done();
    // Recorded as in step only when the user keeps what the run did.
    pending_.push_back(std::move(loaded));
    ++refreshed_;
}

void RefreshModelSourceProgressPage::keepPendingSources(bool refreshCommitted) {
    const bool refresh = direction_ == ModelSourceDirection::refresh;
    for (const std::unique_ptr<Loaded>& loaded : pending_) {
        opf::object* source = home_->find_object(loaded->sourceId);
        opf::model* sourceModel = loaded->model;
        // An update's file is written first; the save tells the user why it
        // failed, and the source then stays where it was, so that the next
        // update replays these changes again.
        const bool kept = source != nullptr && sourceModel != nullptr &&
                          (refresh ? refreshCommitted
                                   : shell::CMainFrame::canSaveModel(loaded->path, sourceModel) &&
                                         nbx::NBXModel::saveFile(
                                             sourceModel, QFile::encodeName(loaded->path).toStdString(), false, true));
        if (kept) {
            appendLine("Commiting Model Source Compare Info");
            if (!shell::SaveModelSourceCompareInfo(*loaded->compare, source, nullptr, sourceModel, !refresh)) {
                appendLine("Unable to commit Model Source Compare Info");
                shell::showMessage(QMessageBox::Warning, "Unable to commit Model Source Compare Info");
            }
        }
        release(*loaded);
    }
    pending_.clear();
}

void RefreshModelSourceProgressPage::accept() {
    if (running_ || !ok_->isEnabled()) return;
    // The refresh's changes first: the compare information records the home
    // model as it stands after them (its snapshot is taken outside any change).
    bool committed = false;
    if (refreshTransaction_ != nullptr && home_->current_transaction() == refreshTransaction_)
        committed = home_->end_transaction() != nullptr;  // a refusing hook rolls it all back
    refreshTransaction_ = nullptr;
    keepPendingSources(committed);
    QDialog::accept();
}

void RefreshModelSourceProgressPage::reject() {
    if (running_) {
        // The run stops at its next step; the second Cancel closes.
        if (!cancelRequested_) {
            cancelRequested_ = true;
            appendLine("CANCELING....");
        }
        return;
    }
    if (refreshTransaction_ != nullptr && home_->current_transaction() == refreshTransaction_)
        home_->rollback_transaction();
    refreshTransaction_ = nullptr;
    for (const std::unique_ptr<Loaded>& loaded : pending_) release(*loaded);
    pending_.clear();
    QDialog::reject();
}

void installModelSourceRefresh() {
    shell::registerModelSourceRefresher(
        [](opf::model* home, const std::vector<opf::object*>& sources, ModelSourceDirection direction) {
            if (home == nullptr || sources.empty()) return;
            RefreshModelSourceProgressPage dialog(home, sources, direction, shell::dialogParent());
            shell::runModal(dialog);
        });
}

}  // namespace qm::wizards
