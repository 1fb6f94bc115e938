#pragma once
// Small pieces every menu screen shares: showing and hiding the panels that scene data wires
// into a screen's fields, the button click played on a given object's audio source, and a
// start-time report of references the scene left empty.
#include <initializer_list>
#include <string>

#include "platform/component.hpp"
#include "platform/ui.hpp"

namespace qf {

/// Shows or hides the referenced object; an empty reference does nothing.
void setShown(const Ref<GameObject>& object, bool shown);
/// Sets the referenced label's text; an empty reference does nothing.
void setLabel(const Ref<Text>& label, const std::string& text);
/// True when the referenced object is shown in the scene (it and all its parents active).
bool isShown(const Ref<GameObject>& object);
/// Plays `clip` once on the audio source of `cam`. A missing object or source is logged as a
/// warning naming `owner`, and the operation that clicked goes on.
void playClick(const Component& owner, const Ref<GameObject>& cam, const std::string& clip);
/// Logs one warning per object or component field of `owner` that scene data left empty,
/// except the fields named in `skip` (found at run time or optional).
void warnUnsetReferences(const Component& owner, std::initializer_list<const char*> skip = {});

}  // namespace qf
