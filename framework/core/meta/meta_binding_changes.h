#pragma once

// The count of meta-binding changes is public (opf/meta_changes.h): the
// script host keeps the meta type of the object it wraps by it.
#include "opf/meta_changes.h"
