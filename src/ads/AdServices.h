#pragma once
// The ad room's start: fills its slots of LaterServices (the ad manager at
// start, the return-from-background flag, the H5 pages once the
// configuration check ends or the pack or country changes), installs the ad
// policy behind IAdPolicy and the H5 ad manager behind IAdH5Offer, registers
// the H5 windows, and marks a rewarded return when a text field is selected.
// The application calls this once, before the start sequence runs.

void InstallAdServices();

// The template components of the ad room (the floating web-page button);
// part of InstallAdServices, and on their own for tools that only build templates.
void RegisterAdComponents();
