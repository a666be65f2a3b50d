#include "clipboard/clipboard_paste.h"

#include <QApplication>
#include <algorithm>

#include "nbx/copier.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "opf/copier.h"
#include "opf/meta_filter.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/transaction_object.h"

namespace qm::shell {
namespace {

struct CachedDropRules {
    QByteArray block;
    opf::model* model = nullptr;
    std::unique_ptr<ClipboardDropRules> rules;
};

CachedDropRules& dropRulesCache() {
    static CachedDropRules cache;
    return cache;
}

// Converts pasted objects from the source database to the target's; false at
// the first refusal.
bool convertPastedObjects(const std::vector<opf::object*>& created, std::uint32_t to, std::uint32_t from) {
    if (created.empty() || to == from) return true;
    const opf::meta_filter_ptr filter = nbx::NBXModel::shouldBeInModelFilter(to);
    if (!filter) return false;
    nbx::NBXObject::conversion_messages messages;
    for (opf::object* o : created)
        if (!nbx::NBXObject::onDatabaseChangedPass1(o, to, from, *filter, messages)) return false;
    for (opf::object* o : created)
        if (!nbx::NBXObject::onDatabaseChangedPass2(o, to, from, *filter, messages)) return false;
    return true;
}

QString leftOutText(const opf::paste_report& report) {
    QStringList parts;
    if (!report.records_without_owner.empty())
        parts << QString("%1 object(s) had no place in the target").arg(report.records_without_owner.size());
    if (!report.records_left_deferred.empty())
        parts << QString("%1 object(s) could not be completed").arg(report.records_left_deferred.size());
    if (!report.removed_incomplete.empty())
        parts << QString("%1 object(s) lost a reference they need and were left out")
                     .arg(report.removed_incomplete.size());
    return parts.join("; ");
}

}  // namespace

ClipboardDropRules::ClipboardDropRules(const QByteArray& block, opf::model* model)
    : block_(block), model_(model), read_(ClipboardRead::Damaged) {
    if (model_ == nullptr) {
        reason_ = QStringLiteral("no model is open");
        return;
    }
    copier_ = nbx::NBXCopier::createCopier(model_);
    if (!copier_) {
        reason_ = QStringLiteral("the model cannot take pasted objects");
        return;
    }
    read_ = ReadCopierFromClipboard(*copier_, block, &reason_);
    if (read_ == ClipboardRead::Empty) reason_ = QStringLiteral("the clipboard's block holds no objects");
}

ClipboardDropRules::~ClipboardDropRules() = default;

QString ClipboardDropRules::problem() const { return readable() ? QString() : reason_; }

bool ClipboardDropRules::canDropOn(const opf::object* target) const {
    if (!readable() || target == nullptr || target->model() != model_) return false;
    // Every copied root must have its place on the target; what the copy
    // pulled in with them (their types, their domains) finds its own.
    std::vector<opf::selected_object> roots;
    copier_->selected_objects(roots);
    if (roots.empty()) return copier_->can_paste_into(target);
    const opf::meta_object* meta = opf::meta_type_of(target);
    if (meta == nullptr) return false;
    return std::all_of(roots.begin(), roots.end(),
                       [meta](const opf::selected_object& root) { return meta->has_composition(root.first); });
}

ClipboardDropRules::Outcome ClipboardDropRules::paste(opf::object* target) {
    Outcome outcome;
    if (!readable()) {
        outcome.problem = reason_;
        return outcome;
    }
    opf::object* root = model_->as_object();
    std::vector<opf::object*> owners{root};
    if (target != nullptr && target != root) owners.push_back(target);

    // Each paste reads the block into a copier of its own.
    const std::shared_ptr<opf::copier> copier = nbx::NBXCopier::createCopier(model_);
    if (!copier || ReadCopierFromClipboard(*copier, block_, &outcome.problem) != ClipboardRead::Read) return outcome;

    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    opf::transaction_object transaction(model_, "Paste Objects");
    const nbx::NBXModel::MODEL_STATE before = nbx::NBXModel::setModelState(model_, nbx::NBXModel::DragDropOrPaste);
    opf::paste_report report;
    const bool pasted = copier->paste(model_, owners, &outcome.created, &report);
    nbx::NBXModel::setModelState(model_, before);
    const std::uint32_t to = nbx::NBXModel::databaseType(model_);
    if (!pasted) {
        outcome.problem = QStringLiteral("the objects cannot be pasted here");
    } else if (!convertPastedObjects(outcome.created, to, copier->database_type())) {
        outcome.problem = QStringLiteral("the objects cannot be converted to the model's database");
    } else if (!transaction.commit()) {
        outcome.problem = QStringLiteral("the paste was refused");
    } else {
        outcome.pasted = true;
        outcome.problem = leftOutText(report);
    }
    if (!outcome.pasted) outcome.created.clear();  // rolled back with the transaction
    QGuiApplication::restoreOverrideCursor();
    return outcome;
}

ClipboardDropRules* GetClipboardDropRules(const QByteArray& block, opf::model* model) {
    CachedDropRules& cache = dropRulesCache();
    if (block.isEmpty() || model == nullptr) {
        cache = {};
        return nullptr;
    }
    if (cache.rules && cache.model == model && cache.block == block) return cache.rules.get();
    cache.rules.reset();
    cache.block = block;
    cache.model = model;
    cache.rules = std::make_unique<ClipboardDropRules>(block, model);
    return cache.rules.get();
}

bool clipboardDropRulesCached() { return dropRulesCache().rules != nullptr; }

}  // namespace qm::shell
