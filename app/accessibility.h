#pragma once

// What a screen reader is told beyond Qt's own interfaces: the main window as a
// window, and counters whose value reads whole. Installing twice is harmless.
namespace accessibility {

void installInterfaces();

} // namespace accessibility
