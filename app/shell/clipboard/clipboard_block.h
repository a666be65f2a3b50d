#pragma once
// Model objects travel between windows and between programs as one block
// of bytes under the program's own clipboard format: a 32-bit little-endian
// length N, then the N bytes the copier wrote. Nothing follows the stream,
// and no block is made for an empty stream.
//
// A block on the clipboard may come from another program or another
// version, or be cut short: it is outside input, read only through the
// copier's checked reader.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

namespace opf {
class copier;
class model;
class object;
}  // namespace opf

namespace qm::shell {

// The name under which blocks are put on the clipboard.
QString clipboardFormatName();

// A block of the objects (the model root is left out; every object but a
// figure that only shows a model object on a diagram is a root of the copy)
// and the extra ids, copied by the domain's copier of the model. Empty when
// the copier wrote nothing.
QByteArray CopyObjectsToClipboardMemory(const std::vector<opf::object*>& objects,
                                        const std::vector<std::uint32_t>& extraIds, const opf::model* model);

enum class ClipboardRead {
    Read,     // the copier holds the block's objects
    Empty,    // the length field is 0: nothing to read, the copier untouched
    Damaged,  // cut short or refused by the copier (the reason is given)
};

// Lets the copier read the objects of a block.
ClipboardRead ReadCopierFromClipboard(opf::copier& copier, const QByteArray& block, QString* reason = nullptr);

}  // namespace qm::shell
