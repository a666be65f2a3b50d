#include "results/object_search.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "nbx/display_choices.h"
#include "nbx/drawables.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "nbx/object_filters.h"
#include "nbx/singleton_holders.h"
#include "opf/framework.h"
#include "opf/meta_filter.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"

namespace qm::shell {
namespace {

// Candidates tested between two questions whether to go on: often enough
// for Stop to answer at once, seldom enough to cost nothing.
constexpr std::size_t kCandidatesPerPoll = 512;
// The meta type whose properties "All Objects" offers: the Generic Object.
constexpr std::uint32_t kGenericObjectType = 3;
// The relation kinds Active Diagram Only asks the subset about after its
// attached types: Relation, View Relation, Select From, REF Relation.
constexpr std::uint32_t kRelationKinds[] = {12, 76, 43, 77};

struct Candidate {
    std::uint32_t id;
    // A value search: the value as text, when there is one (and the object
    // may be a hit). Else whether the property's presence or absence makes
    // the object a hit.
    std::optional<QString> value;
    bool present = false;
};

// The test of the property's presence: there, perhaps with a value of the
// object's own or not, inherited or not; or missing.
bool presenceHit(const opf::object* o, const ObjectFindCriteria& c) {
    const bool has = o->has_property(c.propertyId);
    if (c.propertyDoesNotExist) return !has;
    if (!has) return false;
    if ((c.notExplicitlySet || c.explicitlySet) && o->has_local_property(c.propertyId) == c.notExplicitlySet)
        return false;
    if ((c.notInherited || c.inherited) && o->has_inherited_property(c.propertyId, true) == c.notInherited)
        return false;
    return true;
}

std::optional<QString> valueOf(const opf::object* o, std::uint32_t property) {
    if (property == kNameProperty) return QString::fromStdString(opf::object_name(o));
    std::string text;
    if (!o->get_property_as_string(property, text)) return std::nullopt;
    return QString::fromStdString(text);
}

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

// The object that carries the property for the candidate: the candidate
// itself, or the first child of each holder type of the path in turn.
const opf::object* heldBy(const opf::object* candidate, const std::vector<std::uint32_t>& holderPath) {
    const opf::object* at = candidate;
    for (std::uint32_t holder : holderPath) {
        if (at->num_children_of_type(holder) == 0) return nullptr;
        at = at->child_at(holder, 0);
        if (at == nullptr) return nullptr;
    }
    return at;
}

// Every candidate read before the first question whether to go on, so that
// whatever the event loop runs meanwhile (an edit, a deletion) cannot pull
// an object from under the walk; the hits are looked up again by their ids.
std::vector<Candidate> candidatesOf(opf::model* model, const ObjectFindCriteria& criteria,
                                    const opf::object* activeDiagram) {
    Searchable searchable(model);
    std::vector<opf::object*> all;
    model->all_objects(all);
    std::vector<Candidate> candidates;
    const bool values = criteria.valueSearch();
    for (opf::object* o : all) {
        if ((criteria.type != 0 && o->type() != criteria.type) || !searchable(o)) continue;
        Candidate candidate{o->id(), std::nullopt, false};
        // The property may live on a singleton holder below the candidate:
        // without that holder the candidate is searched but no hit.
        const opf::object* tested = heldBy(o, criteria.holderPath);
        if (tested == nullptr) {
            candidates.push_back(std::move(candidate));
            continue;
        }
        if (values)
            candidate.value = valueOf(tested, criteria.propertyId);
        else
            candidate.present = presenceHit(tested, criteria);
        // Only a possible hit needs the diagram's answer.
        if (criteria.activeDiagramOnly && (values ? candidate.value.has_value() : candidate.present) &&
            !inActiveDiagram(tested, activeDiagram)) {
            candidate.value.reset();
            candidate.present = false;
        }
        candidates.push_back(std::move(candidate));
    }
    return candidates;
}

}  // namespace

bool inActiveDiagram(const opf::object* object, const opf::object* activeDiagram) {
    const opf::object* subset = activeDiagram != nullptr ? activeDiagram->owner(0) : nullptr;
    if (object == nullptr || subset == nullptr || subset->type() != nbx::meta_type::model_subset) return true;
    std::vector<std::uint32_t> types;
    std::vector<opf::object*> attached;
    opf::children_by_type(subset, attached, nbx::meta_type::attached_type);
    for (const opf::object* list : attached)
        if (const std::uint32_t type = nbx::NBXObjectFilterOwner::objType(list); type != 0) types.push_back(type);
    types.insert(types.end(), std::begin(kRelationKinds), std::end(kRelationKinds));
    for (std::uint32_t type : types) {
        const opf::object* deciding = object->type() == type ? object : object->owner(type);
        if (deciding != nullptr) return nbx::NBXModel::modelSubsetContainsObject(subset, deciding);
    }
    return true;
}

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

namespace {

// The properties of the holder types below `meta` not listed yet, each with
// the path of holders to it; `path` is the path to `meta` itself.
void addHolderProperties(const opf::meta_object& meta, const opf::meta_filter_ptr& filter,
                         std::vector<std::uint32_t>& path, std::unordered_set<std::uint32_t>& seen,
                         std::vector<SearchedProperty>& properties) {
    for (const opf::meta_composition* composition : meta.all_compositions()) {
        const std::uint32_t child = composition != nullptr ? composition->id() : 0;
        if (child == 0 || (filter != nullptr && !filter->evaluate(*composition)) ||
            !nbx::isSingletonPropertyHolderType(child))
            continue;
        // A meta model whose holder types hold each other is walked once round.
        if (std::find(path.begin(), path.end(), child) != path.end()) continue;
        const opf::meta_object* holder = opf::framework::instance().meta_model().meta_object(child);
        if (holder == nullptr) continue;
        path.push_back(child);
        for (const opf::meta_property* property : holder->all_properties())
            if (property != nullptr && (filter == nullptr || filter->evaluate(*property)) &&
                seen.insert(property->id()).second)
                properties.push_back({QString::fromStdString(property->name()), property->id(), path});
        addHolderProperties(*holder, filter, path, seen, properties);
        path.pop_back();
    }
}

}  // namespace

std::vector<SearchedProperty> searchedProperties(opf::model* model, std::uint32_t type) {
    std::vector<SearchedProperty> properties;
    if (model == nullptr) return properties;
    const opf::meta_object* meta = nbx::NBXModel::metaObject(model, type == 0 ? kGenericObjectType : type);
    if (meta == nullptr) return properties;
    const opf::meta_filter_ptr filter =
        nbx::NBXModel::database(model) != nullptr ? nbx::NBXModel::objectFindFilter(model) : nullptr;
    std::unordered_set<std::uint32_t> seen;
    for (const opf::meta_property* property : meta->all_properties()) {
        if (property == nullptr || (filter != nullptr && !filter->evaluate(*property))) continue;
        if (seen.insert(property->id()).second)
            properties.push_back({QString::fromStdString(property->name()), property->id(), {}});
    }
    std::vector<std::uint32_t> path;
    addHolderProperties(*meta, filter, path, seen, properties);
    std::stable_sort(properties.begin(), properties.end(),
                     [](const SearchedProperty& a, const SearchedProperty& b) { return a.name < b.name; });
    return properties;
}

std::optional<ValueMatcher> ValueMatcher::make(const ObjectFindCriteria& criteria, QString& error) {
    ValueMatcher matcher(criteria);
    if (criteria.regularExpression && criteria.valueSearch()) {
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
                                  const KeepSearching& keepSearching, const opf::object* activeDiagram) {
    ObjectSearchOutcome outcome;
    if (model == nullptr || !criteria.runnable()) return outcome;
    const std::vector<Candidate> candidates = candidatesOf(model, criteria, activeDiagram);
    const bool values = criteria.valueSearch();
    for (const Candidate& candidate : candidates) {
        if (outcome.searched % kCandidatesPerPoll == 0 && keepSearching && !keepSearching()) {
            outcome.cancelled = true;
            break;
        }
        ++outcome.searched;
        if (values ? (candidate.value && matcher.matches(*candidate.value)) : candidate.present) {
            outcome.found.push_back(candidate.id);
            outcome.values.push_back(values ? *candidate.value : QString());
        }
    }
    return outcome;
}

QString searchHeader(const ObjectFindCriteria& criteria, const QString& typeText) {
    QString subject = criteria.propertyExists         ? QString("Property Exists")
                      : criteria.propertyDoesNotExist ? QString("Property Does Not Exist")
                                                      : criteria.findText;
    if (criteria.propertyExists) {
        if (criteria.notInherited)
            subject += " and is not inherited";
        else if (criteria.inherited)
            subject += " and is inherited";
        if (criteria.notExplicitlySet)
            subject += " and is not explicitly set";
        else if (criteria.explicitlySet)
            subject += " and is explicitly set";
    }
    QString header = QString("Find \"%1\", Look in \"%2\", Match \"%3\"").arg(subject, typeText, criteria.propertyName);
    if (criteria.matchCase) header += ", Match case";
    if (criteria.wholeWord) header += ", Whole word";
    if (criteria.regularExpression) header += ", Regular Expression";
    if (criteria.activeDiagramOnly) header += ", Only Current Diagram";
    return header;
}

QString searchTotals(const ObjectSearchOutcome& outcome) {
    return QString("Total found: %1    Total objects searched: %2").arg(outcome.found.size()).arg(outcome.searched);
}

}  // namespace qm::shell
