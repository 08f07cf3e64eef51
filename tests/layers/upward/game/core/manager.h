#pragma once
// A low folder that reaches up: the layer check must refuse it.
#include "game/ui/panel.h"
