#pragma once
// The ad room's start: fills its slots of LaterServices (the ad manager at
// start, the return-from-background flag), installs the ad policy behind
// IAdPolicy, and marks a rewarded return when a text field is selected.
// The application calls this once, before the start sequence runs.

void InstallAdServices();
