#pragma once
// The one place that maps a meta type to its pictures and to the child
// categories the explorers show under an object: the image of the type in
// the small picture strip, the larger bitmap of grids and diagrams, the
// picture file of tool tips, the command that creates a child of the type,
// and whether a constraint type is supported by an object's database.
// Every view draws the same type the same way through these lookups.

#include <QString>
#include <cstdint>

#include "opf/filter.h"

namespace opf {
class object;
}

namespace qm::shell {

// The notation of the current diagrams: 0 IDEF1X, non-zero IE, Barker, UML.
// Relations and their kin are drawn by notation.
int GetTypeImageIndex(std::uint32_t metaType, int defaultIndex, const opf::object* object, int notation);
int GetTypeBitmapId(std::uint32_t metaType, int notation);
// The grid cell markup that shows a bitmap: "#BMP(<id>)".
QString BitmapCellText(int bitmapId);
// The tool-tip picture of a type ("TABLE.GIF"), or null.
const char* GetTypeImageFileName(std::uint32_t metaType);
// The command that creates a child of the type (115 to 119), or 0.
int GetCreateChildCommandId(std::uint32_t metaType);
// A Default or a Not Null Constraint is supported only where the object's
// database supports that kind of constraint; every other type is.
bool IsConstraintTypeSupported(const opf::object* object);

// Whether objects of the child type belong in the explorers under the owner
// (a null owner: yes). Partitions stand only under partitioned objects, LOB
// storage and reference relations only where the owner has some, a
// column's nested children only while it has them; `excluded` (an object
// being deleted, or null) does not count as a child.
bool IsShownUnderOwner(const opf::object* owner, std::uint32_t childType, const opf::object* excluded);

// Keeps the displayed objects of one meta type whose constraint type the
// database supports.
class ObjectsByDisplayedAndType : public opf::filter {
public:
    explicit ObjectsByDisplayedAndType(std::uint32_t metaType) : metaType_(metaType) {}
    // True (leave out) unless the object is of the type, displayed and supported.
    bool leaveOut(const opf::object* object) const;
    bool do_it(const opf::object* object) const override { return leaveOut(object); }

private:
    std::uint32_t metaType_;
};

}  // namespace qm::shell
