#pragma once
// The entry of a script class's member: the result starts as the member's
// empty form (Nothing, 0, false or an empty text), and an exception on the
// way (an argument that does not convert, say) answers S_FALSE with that
// empty form, so that a template sees "nothing to answer", never an error of
// the engine's own making.
//
//   .methodWithStatus("Name", Arity(0), guardedMember<TPXMetaObject>(Variant::ofString({}), body))

#include <exception>
#include <utility>

#include "qm/automation/dispatch_object.h"

namespace tpx {

template <class T>
typename qm::automation::ClassBuilder<T>::StatusGetter guardedMember(
    qm::automation::Variant emptyForm, typename qm::automation::ClassBuilder<T>::StatusGetter body) {
    return [emptyForm = std::move(emptyForm), body = std::move(body)](T& self, qm::automation::Arguments arguments,
                                                                      qm::automation::Variant& result) {
        result = emptyForm;
        try {
            return body(self, arguments, result);
        } catch (const std::exception&) {
            result = emptyForm;
            return qm::automation::S_FALSE;
        }
    };
}

}  // namespace tpx
