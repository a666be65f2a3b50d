// The domain library's model file loader (NBXModel::readModel, as the
// program opens a file) on arbitrary bytes, in either form as the first
// bytes tell: it must refuse or accept without a crash, a leak or undefined
// behaviour. What it accepts must give back what was read after undo all
// and redo all, and must save, in both forms, into files that load again
// into a model that saves the same bytes.

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "nbx/model.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "value_fuzz_support.h"

namespace {

// A file in memory that the loader opens by its name.
class memory_file {
public:
    explicit memory_file(std::string_view bytes) : fd_(::memfd_create("model", MFD_CLOEXEC)) {
        if (fd_ < 0) std::abort();
        for (std::size_t done = 0; done < bytes.size();) {
            const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
            if (n <= 0) std::abort();
            done += static_cast<std::size_t>(n);
        }
    }
    ~memory_file() { ::close(fd_); }
    memory_file(const memory_file&) = delete;
    memory_file& operator=(const memory_file&) = delete;
    std::string path() const { return "/proc/self/fd/" + std::to_string(fd_); }

private:
    int fd_;
};

struct closer {
    void operator()(opf::model* m) const { (void)opf::framework::instance().delete_object(m->as_object()); }
};
using model_handle = std::unique_ptr<opf::model, closer>;

[[noreturn]] void refuse(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

std::string saved(opf::model& m, bool xml) {
    std::stringstream stream;
    if (!nbx::NBXModel::save(&m, false, false, stream, xml)) refuse("an accepted model was not saved");
    return stream.str();
}

model_handle load(std::string_view bytes) {
    const memory_file file(bytes);
    return model_handle(nbx::NBXModel::readModel(file.path()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    nbx_test::ensure_domain_framework();
    const nbx_fuzz::opened_models models;
    const model_handle m = load(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!m) return 0;
    const std::string read = saved(*m, false);
    while (m->can_undo()) m->undo();
    while (m->can_redo()) m->redo();
    if (saved(*m, false) != read) refuse("undo all and redo all of an accepted file changed the model");
    for (const bool xml : {false, true}) {
        const model_handle again = load(saved(*m, xml));
        if (!again) refuse(xml ? "the saved XML file was refused" : "the saved binary file was refused");
        if (saved(*again, false) != read) refuse("a saved file loads into another model");
    }
    while (m->can_undo()) m->undo();
    return 0;
}
