#pragma once
// The kinds that bind a model source's page to actions: choosing the model
// file of the source (property 1251 File Location) and opening it in a new
// process of the program, which asks the user first (the path comes from
// the model, whose file may come from anyone); and the shared setter of a
// long value over a selection.

#include <QString>
#include <cstdint>
#include <functional>

#include "nbx/selection.h"
#include "prop_vis.h"

namespace qm::pages {

// The "Browse..." button 2214 with its label 2211 and the text 2213 that
// shows the file.
class CPPPropVis_LibraryFile : public CPPPropVis {
public:
    CPPPropVis_LibraryFile() : CPPPropVis(1251, 2214) {}
    void refresh(CPPPropVisHandler& handler, PropVisRefreshContext& context) override;
    // Asks for the file; Cancel changes nothing and is no refusal.
    bool apply(CPPPropVisHandler& handler, bool fromNotify, PropVisNotify notifyCode) override;
    void hide(CPPPropVisHandler& handler) override;
};

// The "&Open..." button 2222: enabled while the source's file exists.
class CPPPropVis_OpenModelSource : public CPPPropVis {
public:
    CPPPropVis_OpenModelSource() : CPPPropVis(0, 2222) {}
    void refresh(CPPPropVisHandler& handler, PropVisRefreshContext& context) override;
    bool apply(CPPPropVisHandler& handler, bool fromNotify, PropVisNotify notifyCode) override;
};

// Opens a model file in a new process of the program; the page framework
// sets it when it installs the property browser. False when it did not start.
void setModelFileOpener(std::function<bool(const QString& path)> opener);

// Whether the source records a file that exists.
bool canLoadModelSource(const opf::object* source);

// Sets the long value on every object whose value (or `assumed` where it
// has none) differs, in one transaction "Change " and the property's name,
// committed only when something changed; false when one object refused.
bool setLongPropOnAll(const nbx::selection& objects, std::uint32_t propertyId, std::int32_t value,
                      std::int32_t assumed);

}  // namespace qm::pages
