#pragma once
// The model as report XML: the document an XSL report file formats. One
// element per object, nested as the model owns them, each with the object's
// type, id and name, and one "property" element per property the report
// chose. What goes in is chosen by a tree of types and properties, and can be
// narrowed to the local values, to the tables and views of a model subset and
// to the objects selected. Written in UTF-8 with its encoding declared; every
// text passes process_data, so the document is well-formed whatever the
// model holds. A secret (a password, an authentication string) is never
// written, whatever the choice. No Qt here: the program's report builder
// calls it.
//
// <?xml version="1.0" encoding="UTF-8"?>
// <?xml-stylesheet type="text/xsl" href="file:///.../tables.xsl"?>
// <model type="Model" id="1" name="orders" xsl="/.../tables.xsl">
//   <property name="Name">orders</property>
//   <object type="Table" id="12" name="customer">
//     <property name="Name">customer</property>
//     <object type="Column" id="13" name="customer_id">...</object>
//   </object>
// </model>

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "opf/meta_types_filter.h"

namespace opf {
class model;
class object;
}  // namespace opf

namespace eif {

class xml {
public:
    // The report of the model goes to the file at `path` (whatever its
    // ending: the commands run on the file the user chose).
    xml(opf::model* model, std::string path);
    xml(const xml&) = delete;
    xml& operator=(const xml&) = delete;
    ~xml() = default;

    // Writes the report (into a file beside it first, which then takes the
    // report's place, so a failed write leaves an older report whole). A
    // null or empty selection reports the model element alone. `subset`
    // (may be null) keeps only the tables and views it holds; `selected`
    // (may be null) keeps only the tables and views among those objects.
    // False, with error() saying why, when the file could not be written.
    bool generate(const std::string& xslFile, const opf::meta_types_filter::filter_item* selection,
                  bool localPropertiesOnly, const opf::object* subset, const std::vector<opf::object*>* selected);

    const std::string& path() const { return path_; }
    const std::string& error() const { return error_; }

    // Makes a text fit to stand inside a double-quoted attribute value or a
    // text node, in place: markup characters become entities, line breaks
    // and tabs character references, characters XML cannot hold are dropped
    // and a byte that is no part of a UTF-8 character becomes U+FFFD.
    static std::string& process_data(std::string& text);

private:
    class Sink;
    struct Choice {
        bool localOnly = false;
        const opf::object* subset = nullptr;
        std::unordered_set<const opf::object*> selected;
        bool selectedOnly = false;
    };
    bool kept(const opf::object& o, const Choice& choice) const;
    void writeObject(Sink& sink, const opf::object& o, const opf::meta_types_filter::filter_item& item,
                     const Choice& choice, int depth, const std::string& rootAttributes) const;

    opf::model* model_;
    std::string path_;
    std::string error_;
};

}  // namespace eif
