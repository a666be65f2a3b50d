#pragma once
// The program's own pictures: one drawing per object type picture and per
// command or tool the window shows, SVG files compiled into the program
// (icons/, drawn by icons/draw_icons.py) and rendered by Qt SVG. The
// pictures of the object types are found by their position in the picture
// strip (GetTypeImageIndex), those of the commands by command id.

#include <QIcon>
#include <QString>
#include <cstdint>
#include <span>

namespace opf {
class object;
}

namespace qm::shell {

// The picture strip position of the plain object, the picture of a type the
// strip draws no picture for.
inline constexpr int kGenericObjectImage = 125;
// The folder of a category of objects, closed and open.
inline constexpr int kFolderImage = 0;
inline constexpr int kOpenFolderImage = 1;
// The key pictures, which the rows of keys and the key marks of columns draw.
inline constexpr int kPrimaryKeyImage = 41;
inline constexpr int kForeignKeyImage = 42;
inline constexpr int kAlternateKeyImage = 43;

// The resource path of a strip position's picture, empty for one without.
QString typeImagePath(int imageIndex);
// The picture of a strip position; a position without one gets the plain
// object's picture. The folder's picture is the closed folder, and the open
// one in its "on" state: a tree shows it while the folder's branch is open.
QIcon TypeImage(int imageIndex);
// The picture the views show for an object of the type (the object, which
// may be null, and the notation refine it as GetTypeImageIndex says).
QIcon TypeIcon(std::uint32_t metaType, const opf::object* object, int notation);
// The strip positions that have a picture of their own.
std::span<const int> typeImageIndexes();

// The resource path of a command's picture, empty for a command without.
QString commandIconPath(int commandId);
// The picture of a command or tool (null for one without).
QIcon CommandIcon(int commandId);

}  // namespace qm::shell
