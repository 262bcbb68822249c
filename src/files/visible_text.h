#pragma once
// Moved to common/untrusted_text.h, the one escaper of untrusted text; this
// name stays only until the files that still include it are settled.
#include "common/untrusted_text.h"
