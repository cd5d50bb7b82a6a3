#pragma once

// What a screen reader is told beyond Qt's own interfaces: the main window as a
// window, counters whose value reads whole and a spin control that tells it is
// editable. Installing twice is harmless.
namespace accessibility {

void installInterfaces();

} // namespace accessibility
