#pragma once

#include <functional>

#include "game/app/LaunchOptions.h"

namespace qv {

/// Sets the device and the build up as the options say and asks for the first scene. The engine must be up.
void launch(const LaunchOptions& options);

/// A program's `main`: parses the options and calls `run`. A failure becomes one line and a non-zero exit status.
int runProgram(LaunchOptions::Program program, int argumentCount, const char* const* arguments,
               const std::function<void(const LaunchOptions&)>& run);

}  // namespace qv
