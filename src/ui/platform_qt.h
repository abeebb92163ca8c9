#pragma once

namespace ui {
// Puts the real platform behind the seams: the browser for the "Open" verb, which hands it
// web pages only (platform::WebPageUrl).
void InstallRealPlatform();
// What is logged for developers stays off the user's terminal: the web engine's context dump at
// its first view, and what web pages write to their consoles ("js"). The user's own
// QT_LOGGING_RULES or QT_LOGGING_CONF still decide.
// Called before the application object is made.
void InstallLogRules();
}  // namespace ui
