// A subfolder of a library shares the library's private headers: no finding.
#include "mid/mid.h"
#include "mid/mid_local.h"
