#pragma once
#include "engine/PanelTable.h"  // IWYU pragma: export
