// The two control units on the floor. Each sets, for 2,700 frames after its
// dialog is confirmed, how often each material kind comes out of one feeder:
// unit 0 feeder A (kinds 0..3), unit 1 feeder B (kinds 4..7).
#pragma once

// Frames the confirmed settings of a unit hold before they return to 5.
constexpr int CONTROLLER_HOLD_FRAMES = 2700;
// Highest setting of a kind.
constexpr int CONTROLLER_SETTING_MAX = 10;

// The units' timers, where the worker stands, and the dialog, for one frame.
int UpdateControllers();
// Draws the units and the open dialog (part of the floor drawing).
int DrawControllers();
