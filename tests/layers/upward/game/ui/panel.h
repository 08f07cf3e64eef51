#pragma once
#include "game/core/manager.h"
