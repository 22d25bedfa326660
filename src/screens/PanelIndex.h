#pragma once
// The panel table moved to the engine, which shows and hides panels.
#include "engine/PanelTable.h"
