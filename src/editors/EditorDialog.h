#pragma once
// The base of every dialog lives with the main window, so that the windows
// of the main window's own commands share it with the editors.
#include "windows/EditorDialog.h"
