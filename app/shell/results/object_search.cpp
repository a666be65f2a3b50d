#include "results/object_search.h"

#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "nbx/drawables.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "opf/meta_filter.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"

namespace qm::shell {
namespace {

// Candidates tested between two questions whether to go on: often enough
// for Stop to answer at once, seldom enough to cost nothing.
constexpr std::size_t kCandidatesPerPoll = 512;

struct Candidate {
    std::uint32_t id;
    QString name;
};

// Whether an object is one a user searches for: of a type neither internal
// nor marked unsearchable by the model's database (asked once per type),
// no diagram placement, nothing the program supplies itself.
class Searchable {
public:
    explicit Searchable(opf::model* model)
        : model_(model),
          types_(nbx::NBXModel::database(model) != nullptr ? nbx::NBXModel::objectFindFilter(model) : nullptr) {}
    bool operator()(opf::object* o) {
        return o->state() == opf::state_normal && typeSearched(o->type()) &&
               !nbx::diagrams::NBXDrawableTypes::isDrawable(o) && !nbx::NBXObject::builtin(o);
    }

private:
    bool typeSearched(std::uint32_t type) {
        auto [at, added] = searched_.try_emplace(type, true);
        if (added && types_ != nullptr) {
            const opf::meta_object* meta = nbx::NBXModel::metaObject(model_, type);
            at->second = meta != nullptr && types_->evaluate(*meta);
        }
        return at->second;
    }
    opf::model* model_;
    opf::meta_filter_ptr types_;
    std::unordered_map<std::uint32_t, bool> searched_;
};

std::vector<Candidate> candidatesOf(opf::model* model, std::uint32_t type) {
    Searchable searchable(model);
    std::vector<opf::object*> all;
    model->all_objects(all);
    std::vector<Candidate> candidates;
    for (opf::object* o : all)
        if ((type == 0 || o->type() == type) && searchable(o))
            candidates.push_back({o->id(), QString::fromStdString(opf::object_name(o))});
    return candidates;
}

}  // namespace

std::vector<std::uint32_t> searchedTypes(opf::model* model) {
    std::vector<std::uint32_t> types;
    if (model == nullptr) return types;
    Searchable searchable(model);
    std::unordered_set<std::uint32_t> seen;
    std::vector<opf::object*> all;
    model->all_objects(all);
    for (opf::object* o : all)
        if (!seen.contains(o->type()) && searchable(o)) {
            seen.insert(o->type());
            types.push_back(o->type());
        }
    return types;
}

std::optional<ValueMatcher> ValueMatcher::make(const ObjectFindCriteria& criteria, QString& error) {
    ValueMatcher matcher(criteria);
    if (criteria.regularExpression) {
        // The pattern is compiled whole, whatever its length.
        matcher.pattern_.setPattern(criteria.findText);
        if (!criteria.matchCase) matcher.pattern_.setPatternOptions(QRegularExpression::CaseInsensitiveOption);
        if (!matcher.pattern_.isValid()) {
            error = QString("Error parsing regular expression at position %1: %2")
                        .arg(matcher.pattern_.patternErrorOffset())
                        .arg(matcher.pattern_.errorString());
            return std::nullopt;
        }
    }
    error.clear();
    return matcher;
}

bool ValueMatcher::matches(const QString& value) const {
    if (criteria_.regularExpression) return pattern_.match(value).hasMatch();
    const Qt::CaseSensitivity sensitivity = criteria_.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    if (criteria_.wholeWord) return value.compare(criteria_.findText, sensitivity) == 0;
    return value.contains(criteria_.findText, sensitivity);
}

ObjectSearchOutcome searchObjects(opf::model* model, const ObjectFindCriteria& criteria, const ValueMatcher& matcher,
                                  const KeepSearching& keepSearching) {
    ObjectSearchOutcome outcome;
    if (model == nullptr || criteria.findText.isEmpty()) return outcome;
    // The names are read before the first question, so that whatever the
    // event loop runs meanwhile (an edit, a deletion) cannot pull an object
    // from under the walk; the hits are looked up again by their ids.
    const std::vector<Candidate> candidates = candidatesOf(model, criteria.type);
    for (const Candidate& candidate : candidates) {
        if (outcome.searched % kCandidatesPerPoll == 0 && keepSearching && !keepSearching()) {
            outcome.cancelled = true;
            break;
        }
        ++outcome.searched;
        if (matcher.matches(candidate.name)) outcome.found.push_back(candidate.id);
    }
    return outcome;
}

QString searchHeader(const ObjectFindCriteria& criteria, const QString& typeText) {
    QString header = QString("Find \"%1\", Look in \"%2\", Match \"Name\"").arg(criteria.findText, typeText);
    if (criteria.matchCase) header += ", Match case";
    if (criteria.wholeWord) header += ", Whole word";
    if (criteria.regularExpression) header += ", Regular Expression";
    return header;
}

QString searchTotals(const ObjectSearchOutcome& outcome) {
    return QString("Total found: %1    Total objects searched: %2").arg(outcome.found.size()).arg(outcome.searched);
}

}  // namespace qm::shell
