#pragma once
// The object search behind the Find dialog and the quick-find box: the
// objects of a model of one type (or of every type a user searches for)
// by one property: its value matching a text by equality, substring or a
// regular expression, with or without case; or the property there at all
// (optionally only with a value of the object's own or not, inherited or
// not), or missing; optionally only the objects the active diagram shows.
// It knows no window: the dialog polls it to keep its Stop button live, and
// the benchmarks run it on large models.

#include <QRegularExpression>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace opf {
class model;
class object;
}  // namespace opf

namespace qm::shell {

// The property a search tests when none is chosen: Name.
inline constexpr std::uint32_t kNameProperty = 1;

struct ObjectFindCriteria {
    QString findText;
    bool matchCase = false;
    // The whole value must equal the text (not a word inside it).
    bool wholeWord = false;
    bool regularExpression = false;
    // The meta type searched; 0 for "All Objects".
    std::uint32_t type = 0;
    // The type's display name as the header shows it (empty for "All Objects").
    QString typeName;
    // The property tested, and its name as the header and the dialog show it.
    std::uint32_t propertyId = kNameProperty;
    QString propertyName = "Name";
    // The singleton property holders between an object of the type and the
    // object that carries the property, outermost first; empty when the
    // type carries it itself.
    std::vector<std::uint32_t> holderPath;
    // "Property &Exists" and the "&Not" beside it; neither: a value search.
    bool propertyExists = false;
    bool propertyDoesNotExist = false;
    // With Property Exists: the value is (not) the object's own, (not) inherited; each "not" wins.
    bool explicitlySet = false;
    bool notExplicitlySet = false;
    bool inherited = false;
    bool notInherited = false;
    // "Active Diagram Only".
    bool activeDiagramOnly = false;

    bool valueSearch() const { return !propertyExists && !propertyDoesNotExist; }
    // A search runs for a text, or for the property's presence or absence.
    bool runnable() const { return !valueSearch() || !findText.isEmpty(); }
};

// The value test of one search, made once before its walk.
class ValueMatcher {
public:
    // Null when the criteria's regular expression does not compile; the
    // error then says where and why, as the user is shown it.
    static std::optional<ValueMatcher> make(const ObjectFindCriteria& criteria, QString& error);
    bool matches(const QString& value) const;

private:
    explicit ValueMatcher(const ObjectFindCriteria& criteria) : criteria_(criteria) {}
    ObjectFindCriteria criteria_;
    QRegularExpression pattern_;
};

struct ObjectSearchOutcome {
    // The ids of the objects found, in the model's order, with the tested
    // property's value as text (empty outside a value search).
    std::vector<std::uint32_t> found;
    std::vector<QString> values;
    std::size_t searched = 0;
    bool cancelled = false;
};

// Asked before the first candidate and then every so many: false ends the
// search where it is. The search holds no object while it asks, so the
// question may run the event loop.
using KeepSearching = std::function<bool()>;

// `activeDiagram` is the diagram (model view) of the active diagram window,
// null for none; it matters only with Active Diagram Only.
ObjectSearchOutcome searchObjects(opf::model* model, const ObjectFindCriteria& criteria, const ValueMatcher& matcher,
                                  const KeepSearching& keepSearching = {}, const opf::object* activeDiagram = nullptr);

// Whether the active diagram shows the object, as Active Diagram Only asks:
// true without a diagram or subset; else the first of the subset's attached
// types, then the relation kinds, that is the object's type or an owner's
// decides whether the subset holds that object or owner; true when none is.
bool inActiveDiagram(const opf::object* object, const opf::object* activeDiagram);

struct SearchedProperty {
    QString name;
    std::uint32_t id = 0;
    // The singleton property holder types that carry it for the type,
    // outermost first; empty for the type's own property.
    std::vector<std::uint32_t> holderPath;
};

// The properties a user may search objects of the type by (type 0: those of
// every object), the filter of the model's database applied, sorted by name:
// the type's own, then those its singleton property holders carry (depth
// first, in composition order), each once, under the first place it is found.
std::vector<SearchedProperty> searchedProperties(opf::model* model, std::uint32_t type);

// The types of the objects in the model that a user searches for, in the
// order they first occur.
std::vector<std::uint32_t> searchedTypes(opf::model* model);

// The header line of a search's results: what was looked for, where and how.
QString searchHeader(const ObjectFindCriteria& criteria, const QString& typeText);
// The line after its hits.
QString searchTotals(const ObjectSearchOutcome& outcome);

}  // namespace qm::shell
