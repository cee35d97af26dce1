#include "kit/kit.h"
#include "top/top.h"
#include "base/dev/dev.h"
#include "mid/mid_local.h"
