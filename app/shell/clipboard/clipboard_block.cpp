#include "clipboard/clipboard_block.h"

#include <array>
#include <memory>

#include "nbx/copier.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/binary_io.h"
#include "opf/copier.h"
#include "opf/object.h"

namespace qm::shell {
namespace {

constexpr int kBlockLengthSize = 4;

// The figures that show a model object on a diagram: they travel with the
// object they show, never as roots of a copy of their own.
bool showsAModelObjectOnADiagram(std::uint32_t type) {
    namespace t = nbx::meta_type;
    static constexpr std::array<std::uint32_t, 14> kFigures{
        t::table_graphics,
        t::column_graphics,
        t::view_graphics,
        t::view_column_graphics,
        t::mview_graphics,
        t::mview_column_graphics,
        t::child_graphics,
        t::relation_graphics,
        t::view_relation_graphics,
        t::ref_relation_graphics,
        t::select_from_relation_graphics,
        t::object_graphics,
        t::subcat_parent_graphics,
        325,  // Subcat Symbol Graphics
    };
    for (std::uint32_t figure : kFigures)
        if (figure == type) return true;
    return false;
}

}  // namespace

QString clipboardFormatName() { return QStringLiteral("Quillmarsh 4.1 - ClipboardFormat"); }

QByteArray CopyObjectsToClipboardMemory(const std::vector<opf::object*>& objects,
                                        const std::vector<std::uint32_t>& extraIds, const opf::model* model) {
    if (model == nullptr) return {};
    const std::shared_ptr<opf::copier> copier = nbx::NBXCopier::createCopier(model);
    if (!copier) return {};
    bool anything = !extraIds.empty();
    for (opf::object* o : objects) {
        if (o == nullptr || nbx::NBXModel::isModel(o)) continue;
        anything = true;
        if (!copier->copy(o, !showsAModelObjectOnADiagram(o->type()))) {
            // Already in the copy (a child of an object copied before): nothing to add.
        }
    }
    // The stream of an empty copy holds its header only: no block for it.
    if (!anything) return {};
    for (std::uint32_t id : extraIds)
        if (!copier->add_user_value(id)) {
            // The copier keeps each id once.
        }
    opf::binary_output stream;
    if (!copier->write(stream) || stream.size() == 0) return {};
    const std::string& bytes = stream.bytes();
    const auto length = static_cast<std::uint32_t>(bytes.size());
    QByteArray block;
    block.reserve(kBlockLengthSize + qsizetype(bytes.size()));
    for (int shift = 0; shift < 32; shift += 8) block.append(static_cast<char>((length >> shift) & 0xffu));
    block.append(bytes.data(), qsizetype(bytes.size()));
    return block;
}

ClipboardRead ReadCopierFromClipboard(opf::copier& copier, const QByteArray& block, QString* reason) {
    opf::binary_input header(block.constData(), std::size_t(block.size()));
    std::uint32_t length = 0;
    if (!header.read_uint32(length)) {
        if (reason != nullptr) *reason = QStringLiteral("the block is shorter than its length field");
        return ClipboardRead::Damaged;
    }
    if (length == 0) return ClipboardRead::Empty;
    if (length > header.remaining()) {
        if (reason != nullptr)
            *reason = QStringLiteral("the block holds %1 bytes of the %2 its length field names")
                          .arg(header.remaining())
                          .arg(length);
        return ClipboardRead::Damaged;
    }
    opf::binary_input stream(block.constData() + kBlockLengthSize, length);
    std::string why;
    if (!copier.read(stream, &why)) {
        if (reason != nullptr) *reason = QString::fromStdString(why);
        return ClipboardRead::Damaged;
    }
    return ClipboardRead::Read;
}

}  // namespace qm::shell
