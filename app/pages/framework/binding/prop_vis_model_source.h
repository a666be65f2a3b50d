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

// The "&Sync..." button 2221: compares the model with the source's file
// ("Compare with Model Source"); enabled while the file exists and the
// program has a sheet for it.
class CPPPropVis_SyncModelSource : public CPPPropVis {
public:
    CPPPropVis_SyncModelSource() : CPPPropVis(0, 2221) {}
    void refresh(CPPPropVisHandler& handler, PropVisRefreshContext& context) override;
    bool apply(CPPPropVisHandler& handler, bool fromNotify, PropVisNotify notifyCode) override;
};

// The "&Refresh..." (2479) and "&Update..." (2480) buttons: the source's
// changes replayed into the model, or the model's into the source's file,
// through the program's refresh dialog. Always shown; Refresh is enabled
// only while the file exists and the source records where the last
// synchronisation ended, Update while the file exists.
class CPPPropVis_RefreshModelSource : public CPPPropVis {
public:
    CPPPropVis_RefreshModelSource() : CPPPropVis(0, 2479) {}
    void refresh(CPPPropVisHandler& handler, PropVisRefreshContext& context) override;
    bool apply(CPPPropVisHandler& handler, bool fromNotify, PropVisNotify notifyCode) override;

protected:
    CPPPropVis_RefreshModelSource(int controlId, bool update) : CPPPropVis(0, controlId), update_(update) {}

private:
    bool update_ = false;
};

class CPPPropVis_UpdateModelSource : public CPPPropVis_RefreshModelSource {
public:
    CPPPropVis_UpdateModelSource() : CPPPropVis_RefreshModelSource(2480, true) {}
};

// Opens a model file in a new process of the program; the page framework
// sets it when it installs the property browser. False when it did not start.
void setModelFileOpener(std::function<bool(const QString& path)> opener);

// Runs the compare of the source's model with its file; set by the
// program's wizards, empty while there is none (Sync stays disabled).
void setModelSourceComparer(std::function<void(opf::object* source)> comparer);

// Whether the source records where its last synchronisation ended (property
// 1345), which a refresh replays from.
bool canRefreshModelSource(const opf::object* source);

// Whether the source records a file that exists.
bool canLoadModelSource(const opf::object* source);

// Sets the long value on every object whose value (or `assumed` where it
// has none) differs, in one transaction "Change " and the property's name,
// committed only when something changed; false when one object refused.
bool setLongPropOnAll(const nbx::selection& objects, std::uint32_t propertyId, std::int32_t value,
                      std::int32_t assumed);

}  // namespace qm::pages
