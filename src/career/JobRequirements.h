#pragma once
// The requirement grammar is read by the month engine too, so it lives there.
#include "engine/JobRequirements.h"
