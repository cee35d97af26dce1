#include "base/dev/dev.h"
#include "mid/mid.h"
#include "base/base.h"
