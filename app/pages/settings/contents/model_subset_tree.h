#pragma once
// The tree of a model subset's contents: one row per object type that can be
// attached, and below an attached type its two options (new objects attached
// automatically, contents defined by filters), its filters and its objects,
// each object with a box that says whether the subset holds it. The tree
// changes nothing itself: a click on a box goes to its host, which changes
// the model, and the rows follow what the model then reports.

#include <cstdint>
#include <vector>

#include "check_tree.h"

namespace opf {
class meta_filter;
class meta_object;
class model;
}  // namespace opf

namespace qm::pages::settings {

// Row kinds of the model subset tree.
namespace subset_row {
inline constexpr int type = 1;
inline constexpr int option = 2;
inline constexpr int filters = 4;
inline constexpr int object = 5;
inline constexpr int filter = 6;
inline constexpr int instances = 7;
}  // namespace subset_row

// What the tree asks of its host.
class IModelSubsetTreeInterface {
public:
    virtual ~IModelSubsetTreeInterface() = default;
    virtual void itemCheckChanged(TreeRow* row) = 0;
    virtual void refreshControls() = 0;
    virtual opf::model* model() const = 0;
    virtual opf::object* subset() const = 0;
    virtual bool hideNonTableTypes() const = 0;
    virtual bool displayTemplates() const = 0;
    virtual bool includeSchemaName() const = 0;
    virtual bool showMembers() const = 0;
    virtual bool showNonMembers() const = 0;
    virtual bool onlyFilterContents() const = 0;
};

// The types a subset of the database type offers: modelling concepts or the
// database's own, never internal or graphics-related ones.
std::unique_ptr<opf::meta_filter> buildSubsetMetaFilter(std::uint32_t databaseType);

class CPPModelSubsetTree : public CheckBoxTree {
    Q_OBJECT
public:
    explicit CPPModelSubsetTree(IModelSubsetTreeInterface& host, QWidget* parent = nullptr);

    void fillTypeRows(TreeRow* parent, const opf::meta_object& meta, const opf::meta_filter* filter);
    void populateTypeRow(TreeRow* row);
    // The object rows of the Attached Type below the folder.
    void fillFilterObjectsTree(const opf::object* attachedType, TreeRow* folder);
    // Sets the state on the row and, recursively, on its rows that are not options.
    static void setCheckState(TreeRow* row, int state, bool recursive);
    // The combined state of the object rows below the folder.
    static int folderCheckState(const TreeRow* folder);
    void refillInstanceFolders();
    void refillInstanceFolder(TreeRow* typeRow);
    TreeRow* insertObjectRow(TreeRow* parent, opf::object* object, int kind);
    void insertFilterRows(const opf::object* owner, TreeRow* folder);
    static void deleteChildRows(TreeRow* row);
    // The objects of the row, the rows after it and all their rows, depth first.
    static void collectRowObjects(const TreeRow* first, std::vector<opf::object*>& out);
    TreeRow* findTypeRow(std::uint32_t type) const;
    static TreeRow* findPropertyRow(const TreeRow* row, std::uint32_t property);
    static TreeRow* childOfKind(const TreeRow* row, int kind);
    static TreeRow* enclosingInstanceFolder(TreeRow* row);

private:
    QString pluralTypeName(std::uint32_t type) const;

    IModelSubsetTreeInterface& host_;
};

}  // namespace qm::pages::settings
