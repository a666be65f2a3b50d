// The reads of a selection: the common value of a property when every
// object agrees, and whether they disagree. Nothing here changes the model.

#include <charconv>

#include "nbx/object.h"
#include "nbx/property_access.h"
#include "nbx/selection.h"
#include "nbx/util.h"
#include "opf/object.h"
#include "opf/property.h"
#include "services/object_facts.h"

namespace nbx {
namespace {

void clear(bool* flag) {
    if (flag != nullptr) *flag = false;
}
void raise(bool* flag) {
    if (flag != nullptr) *flag = true;
}

std::string selectionQueriesFourDigits(double v) {
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, 4);
    return error == std::errc() ? std::string(buffer, end) : std::string();
}

// One object's number and whether it has one, read by the property's datatype.
struct number_read {
    bool has = false;
    std::int64_t integer = 0;
    double real = 0;
    bool operator==(const number_read&) const = default;
};

number_read readNumber(const opf::object* o, std::uint32_t property_id, std::uint32_t datatype) {
    number_read r;
    switch (datatype) {
    case opf::datatype::short_int: {
        std::int16_t v = 0;
        r.has = getPropValue(o, property_id, v);
        r.integer = v;
        break;
    }
    case opf::datatype::integer: {
        std::int32_t v = 0;
        r.has = getPropValue(o, property_id, v);
        r.integer = v;
        break;
    }
    case opf::datatype::long_int: {
        opf::long_int v;
        r.has = getPropValue(o, property_id, v);
        r.integer = v.v;
        break;
    }
    case opf::datatype::long_long: r.has = getPropValue(o, property_id, r.integer); break;
    case opf::datatype::real: r.has = getPropValue(o, property_id, r.real); break;
    default: break;
    }
    return r;
}

}  // namespace

opf::object* NBXObjects::firstObj(const selection& objs) { return objs.empty() ? nullptr : objs.front(); }

bool NBXObjects::multipleObjectTypes(const selection& objs) {
    for (const opf::object* o : objs)
        if (o->type() != objs.front()->type()) return true;
    return false;
}

opf::object* NBXObjects::domain(const selection& objs, bool* differs) {
    clear(differs);
    if (objs.empty()) return nullptr;
    opf::object* first = objs.front()->inherits_from_at(0);
    for (const opf::object* o : objs)
        if (o->inherits_from_at(0) != first) {
            raise(differs);
            return nullptr;
        }
    return first;
}

opf::object* NBXObjects::referenceProp(const selection& objs, std::uint32_t property_id, bool* differs) {
    clear(differs);
    if (objs.empty()) return nullptr;
    opf::object* first = opf::value_of<opf::object*>(*objs.front(), property_id, nullptr);
    for (const opf::object* o : objs)
        if (opf::value_of<opf::object*>(*o, property_id, nullptr) != first) {
            raise(differs);
            return nullptr;
        }
    return first;
}

bool NBXObjects::usesReferenceProp(const selection& objs, std::uint32_t property_id, const opf::object* target,
                                   bool& mixed) {
    mixed = false;
    if (objs.empty()) return false;
    const bool first = opf::value_of<opf::object*>(*objs.front(), property_id, nullptr) == target;
    for (const opf::object* o : objs)
        if ((opf::value_of<opf::object*>(*o, property_id, nullptr) == target) != first) {
            mixed = true;
            break;
        }
    return first;
}

bool NBXObjects::boolProp(const selection& objs, std::uint32_t property_id, bool& differs, bool* hasValue) {
    differs = false;
    clear(hasValue);
    bool found = false;
    bool answer = false;
    for (const opf::object* o : objs) {
        bool value = false;
        if (!getBoolPropValue(o, property_id, value)) continue;
        if (!found) {
            found = true;
            answer = value;
            raise(hasValue);
        } else if (value != answer) {
            differs = true;
            break;
        }
    }
    return answer;
}

std::int16_t NBXObjects::shortProp(const selection& objs, std::uint32_t property_id, std::int16_t defaultValue,
                                   bool& differs) {
    differs = false;
    std::int16_t common = defaultValue;
    for (std::size_t i = 0; i < objs.size(); ++i) {
        const std::int16_t value = opf::value_of<std::int16_t>(*objs[i], property_id, defaultValue);
        if (i > 0 && value != common) {
            differs = true;
            return defaultValue;
        }
        common = value;
    }
    return common;
}

std::int32_t NBXObjects::longProp(const selection& objs, std::uint32_t property_id, bool& differs, bool& hasValue) {
    differs = false;
    hasValue = false;
    if (objs.empty()) return -1;
    // The 4-byte datatypes: Integer or Long, as the type declares it.
    std::uint32_t datatype = services::propertyDatatype(objs.front(), objs.front()->type(), property_id);
    if (datatype != opf::datatype::long_int) datatype = opf::datatype::integer;
    const number_read first = readNumber(objs.front(), property_id, datatype);
    hasValue = first.has;
    for (const opf::object* o : objs)
        if (!(readNumber(o, property_id, datatype) == first)) {
            differs = true;
            break;
        }
    return first.has ? static_cast<std::int32_t>(first.integer) : -1;
}

std::string NBXObjects::stringProp(const selection& objs, std::uint32_t property_id, bool* differs) {
    clear(differs);
    if (objs.empty()) return std::string();
    const std::string first = opf::value_of<std::string>(*objs.front(), property_id);
    for (const opf::object* o : objs)
        if (opf::value_of<std::string>(*o, property_id) != first) {
            raise(differs);
            return std::string();
        }
    return first;
}

std::string NBXObjects::propertyAsString(const selection& objs, std::uint32_t property_id, bool* differs) {
    clear(differs);
    if (objs.empty()) return std::string();
    std::string first;
    objs.front()->read_property_as_string(property_id, first);
    for (const opf::object* o : objs) {
        std::string text;
        o->read_property_as_string(property_id, text);
        if (text != first) {
            raise(differs);
            return std::string();
        }
    }
    return first;
}

std::string NBXObjects::propAsString(const selection& objs, std::uint32_t property_id, bool* differs) {
    clear(differs);
    std::string collected;
    for (const opf::object* o : objs) {
        std::string text;
        if (!o->read_property_as_string(property_id, text)) continue;  // no text form: passed over
        if (collected.empty()) {
            collected = text;
        } else if (text != collected) {
            raise(differs);
            return std::string();
        }
    }
    return collected;
}

std::string NBXObjects::numericPropString(const selection& objs, std::uint32_t property_id, bool& differs,
                                          bool& hasValue, bool useModifier) {
    if (objs.empty()) return std::string();
    differs = false;
    hasValue = false;
    const std::uint32_t datatype = services::propertyDatatype(objs.front(), objs.front()->type(), property_id);
    if (datatype == opf::datatype::string) return opf::value_of<std::string>(*objs.front(), property_id);
    const number_read first = readNumber(objs.front(), property_id, datatype);
    hasValue = first.has;
    for (const opf::object* o : objs)
        if (!(readNumber(o, property_id, datatype) == first)) {
            differs = true;
            break;
        }
    if (!first.has) return std::string();
    if (datatype == opf::datatype::real) {
        if (useModifier) return NBXUtil::modifiedNumberBestDisplayString(static_cast<std::int64_t>(first.real), "KMGT");
        return selectionQueriesFourDigits(first.real);
    }
    if (useModifier) return NBXUtil::modifiedNumberBestDisplayString(first.integer, "KMGT");
    return std::to_string(first.integer);
}

bool NBXObjects::hasLocalProperty(const selection& objs, std::uint32_t property_id) {
    for (const opf::object* o : objs)
        if (o->has_local_property(property_id)) return true;
    return false;
}

bool NBXObjects::hasInheritedProperty(const selection& objs, std::uint32_t property_id, bool deep) {
    for (const opf::object* o : objs)
        if (o->has_inherited_property(property_id, deep)) return true;
    return false;
}

bool NBXObjects::hasProperty(const selection& objs, std::uint32_t property_id) {
    for (const opf::object* o : objs)
        if (o->has_property(property_id)) return true;
    return false;
}

bool NBXObjects::propertyNotInheritable(const selection& objs, std::uint32_t property_id) {
    for (const opf::object* o : objs)
        if (o->is_not_inheritable(property_id)) return true;
    return false;
}

bool NBXObjects::propertyIsResettable(const selection& objs, std::uint32_t property_id) {
    for (const opf::object* o : objs)
        if (NBXObject::propertyIsResettable(o, property_id)) return true;
    return false;
}

selection NBXObjects::onlyResettableObjs(const selection& objs, std::uint32_t property_id) {
    selection resettable;
    for (opf::object* o : objs)
        if (NBXObject::propertyIsResettable(o, property_id)) resettable.push_back(o);
    return resettable;
}

}  // namespace nbx
