#pragma once

#include "app/common/launch_options.h"
#include "platform/engine/engine.h"

namespace ascendo::app {

// Process-wide settings from the options, before the engine exists: data folder, content
// root, random seed and the content types.
void ApplyLaunchOptions(const LaunchOptions& options);

// Reads every content file and prints each fault; the exit code (0 clean, 1 on any fault).
int ValidateContentAndReport();

// Brings a fresh engine to the game's first frame. Both front ends call it, so whatever the
// game does at start-up happens the same way headless and in the window.
void StartGame(platform::Engine& engine, const LaunchOptions& options);

// Ends a run: the quit signal, then teardown with the engine.
void StopGame(platform::Engine& engine);

// The headless runner: start, tick `frames` frames of 1/60 s, stop. The exit code.
int RunHeadless(platform::Engine& engine, const LaunchOptions& options);

}  // namespace ascendo::app
