#pragma once
// How many objects of each type a model holds: the objects directly under
// the model and their children (a table's columns count, an index's members
// do not), built-in objects, the model itself and Select objects left out.
// The list shows one row per type that the filter accepts, sorted by the
// type's label for the model's database.

#include <QTreeWidget>
#include <cstdint>
#include <vector>

namespace opf {
class meta_filter;
class model;
}  // namespace opf

namespace qm::explorer {

struct ObjectTypeCount {
    std::uint32_t type = 0;
    QString label;  // the type's name for the model's database
    int count = 0;
};

// Ascending by type id; types the filter rejects (null: none) and singleton
// property holders have no entry.
std::vector<ObjectTypeCount> countObjectTypes(opf::model* model, const opf::meta_filter* filter);

class ObjectTypeCountList : public QTreeWidget {
    Q_OBJECT
public:
    explicit ObjectTypeCountList(QWidget* parent = nullptr);

    // "Object Type" and the count column's caption.
    void setColumns(const QString& countCaption);
    void fillTypeCounts(opf::model* model, const opf::meta_filter* filter);
};

}  // namespace qm::explorer
