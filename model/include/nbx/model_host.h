#pragma once
// The host's callbacks and preferences are operations of NBXModel.

#include "nbx/model.h"
