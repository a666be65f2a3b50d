#pragma once
// Object filters and their owners. A filter owner (an Attached Type of a
// model subset, or a level of an explorer list) names an object type and
// keeps the list of the objects of that type that pass its filters, its
// Filter children taken in child order and joined strictly left to right
// by their Combine Op. Filters and owners are model objects: their lists
// change inside the edit that caused the change and are undone with it.
// Their hooks keep the lists current by observing the owner, the candidates
// and the object the candidates come from.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace opf {
class abstract_property;
class meta_object;
class meta_property;
class object;
}  // namespace opf

namespace nbx {

class NBXObjectFilter {
public:
    NBXObjectFilter() = delete;

    // What a value-type filter tests instead of an equality (its "Value Type").
    enum VALUE_TYPE : std::int16_t {
        Defined = 0,
        Inherited = 1,
        DefaultOrCalculated = 2,
        LocallyDefined = 3,
        CreateForEachValue = 4,
    };
    // How a filter joins the result of the filters before it ("Combine Op").
    enum COMBINE_OP : std::int16_t { Or = 0, And = 1 };

    static bool isObjectFilter(std::uint32_t type);
    static bool isObjectFilter(const opf::object* o);
    // Property Value and Value Type only once a property to test is chosen;
    // Combine Op only on a filter after the first; Not only with a value or
    // a value type; every other property always.
    static bool allowsPropToBeSet(const opf::object* f, std::uint32_t property_id);
    // The text the filter shows: "All Tables", "No Indexes",
    // "And Datatype is not VARCHAR2"; empty while the owner has no type.
    static std::string defaultName(const opf::object* f);
    // The owner's Object Type; 0 when unset.
    static std::uint32_t objectType(const opf::object* f);
    // The tested property ("Property Type"); 0 when unset.
    static std::uint32_t propType(const opf::object* f);
    // The owner's object type in the model's meta model, and the tested
    // property of it; null when unknown.
    static opf::meta_object* metaObj(const opf::object* f);
    static opf::meta_property* metaProp(const opf::object* f);
    // The filter tests where a value comes from rather than the value.
    static bool isSpecialCaseValue(const opf::object* f);
    [[nodiscard]] static bool setObjectType(opf::object* f, std::uint32_t type);
    // The filter an owner makes for itself, which passes every object.
    static bool isAllObjsFilter(const opf::object* f);
    // A filter that tests a property but has no value or value type yet (or
    // has no property to test at all).
    static bool isIncomplete(const opf::object* f);
    // Replaces the first compared value, or gives the filter its first.
    [[nodiscard]] static bool setFilterPropertyValue(opf::object* f, const opf::abstract_property& value);
    // A copy of the first compared value; null when none.
    static std::unique_ptr<opf::abstract_property> filterFirstValue(const opf::object* f);
    // Whether the object passes this filter alone.
    static bool filterMatches(const opf::object* f, const opf::object* x);
};

class NBXObjectFilterOwner {
public:
    NBXObjectFilterOwner() = delete;

    // An Attached Type or an Explorer List Object Type.
    static bool isObjectFilterOwner(const opf::object* o);
    // "Object Type"; 0 when unset.
    static std::uint32_t objType(const opf::object* w);
    // The object joins the filtered objects unless it is listed already.
    [[nodiscard]] static bool addObject(opf::object* w, opf::object* o);
    // The object leaves the filtered objects; the list goes when it empties.
    [[nodiscard]] static bool removeObject(opf::object* w, const opf::object* o);
    // Position in the filtered objects; -1 when absent.
    static std::int32_t objectPosition(const opf::object* w, const opf::object* o);
    static void objs(const opf::object* w, std::vector<opf::object*>& out);
    static bool containsObject(const opf::object* w, const opf::object* o);
    static bool empty(const opf::object* w);
    // Whether the object passes the owner's filters; true without filters.
    static bool evalObject(const opf::object* w, const opf::object* x);
    // The object itself when it is an owner, else its nearest owner that is; null when none.
    static opf::object* filterOwnerObject(const opf::object* o);
    // The owner's only filter is the all-objects filter.
    static bool isAllObjs(const opf::object* w);
};

// A filter is complete unless it tests a property without a value or value
// type. An incomplete one appends its sentence to `text` (after a line feed
// when the text is not empty); a null text only asks.
bool filterComplete(const opf::object* f, std::string* text);

}  // namespace nbx
