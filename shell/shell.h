// The shell: the services every folder stands on. The debug log, the settings, the device and the
// input devices have headers of their own, for the folders that need only one of them.
#pragma once

#include "shell/chat_line.h"
#include "shell/debug_log.h"
#include "shell/device.h"
#include "shell/frame_flags.h"
#include "shell/input_devices.h"
#include "shell/settings.h"
