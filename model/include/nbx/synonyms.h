#pragma once
// What the synonym page asks of a synonym (8), a synonym template (341) or
// an alias (249): the objects it may stand for, and the one model object a
// typed name such as "owner.object" names.

#include <string>
#include <vector>

namespace opf {
class object;
}  // namespace opf

namespace nbx {

class NBXSynonyms {
public:
    NBXSynonyms() = delete;

    static bool isSynonym(const opf::object* o);
    // The one table, view, materialized view, type, procedure, function or
    // (but on DB2 for z/OS) synonym of the names, ignoring case; an empty
    // owner matches any schema; never the synonym itself; null when none or
    // several match.
    static opf::object* refObject(const opf::object* synonym, const std::string& ownerName,
                                  const std::string& objectName);
    // The same for a typed text: the part after its last "." is the object's
    // name, the part before it the owner's; a text without a dot is a name in
    // any schema.
    static opf::object* refObjectOfText(const opf::object* synonym, const std::string& text);
    // The objects the synonym may stand for, by type name and then by name.
    static std::vector<opf::object*> allPossibleRefObjects(const opf::object* synonym);
};

}  // namespace nbx
